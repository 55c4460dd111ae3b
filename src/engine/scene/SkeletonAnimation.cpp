/*
 * Plays skeleton animations on tracks and draws the resulting pose as textured quads. Each track
 * is a queue whose first entry plays; update advances its time, moves on to queued entries, then
 * has applyTracks write the pose, and draw only reads that pose. Completions are gathered during
 * the update and reported last, when tracks and pose are consistent again. A node without data has
 * no pose, and the methods check for that.
 */
#include "engine/scene/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

BlendFunc blendFor(SlotBlend blend)
{
    // Colours and textures are premultiplied.
    switch (blend) {
    case SlotBlend::Normal: break;
    // The source factor is One because alpha is already multiplied into the colour; a source-alpha
    // factor would apply it twice.
    case SlotBlend::Additive: return {BlendFactor::One, BlendFactor::One};
    case SlotBlend::Multiply: return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    case SlotBlend::Screen: return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    }
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

unsigned char toByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale)
{
    return createWithData(SkeletonData::create(jsonFile, atlasFile, scale));
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data)
{
    return createAutoreleased<SkeletonAnimation>(data);
}

bool SkeletonAnimation::init(SkeletonData* data)
{
    _data = data;
    if (data) _pose = std::make_unique<SkeletonPose>(*data);
    scheduleUpdate(); // held paused until the node enters a running scene
    return true;
}

const AnimationData* SkeletonAnimation::animationNamed(const std::string& name) const
{
    const AnimationData* animation = _data ? _data->findAnimation(name) : nullptr;
    // An empty node returns null without a log line. A pointer that is found points into _data,
    // which this node keeps alive for as long as its track entries use it.
    if (!animation && _data) logWarning("skeleton has no animation \"" + name + "\"");
    return animation;
}

SkeletonAnimation::Track& SkeletonAnimation::track(int index)
{
    // Callers rule out negative indices first. Asking for track 3 on an empty list creates tracks
    // 0 to 3, and growing the list invalidates references to tracks taken earlier.
    if (static_cast<int>(_tracks.size()) <= index) _tracks.resize(index + 1);
    return _tracks[index];
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    const AnimationData* animation = animationNamed(name);
    if (!animation || trackIndex < 0) return false;
    track(trackIndex).entries = {TrackEntry{animation, loop}};
    // Posing at time 0 right away lets findBone and draw see the new animation before the next
    // update.
    applyTracks();
    return true;
}

bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay)
{
    const AnimationData* animation = animationNamed(name);
    if (!animation || trackIndex < 0) return false;
    auto& entries = track(trackIndex).entries;
    if (entries.empty()) {
        // The wait is stored as negative time: a delay of 0.5 starts at -0.5, and update counts it
        // up to 0, where the animation begins.
        entries.push_back(TrackEntry{animation, loop, -std::max(0.0, static_cast<double>(delay))});
        return true;
    }
    TrackEntry next{animation, loop, 0, delay};
    if (delay <= 0) {
        const TrackEntry& previous = entries.back();
        const double duration = previous.animation->duration;
        const double played = std::max(0.0, previous.time);
        // The next entry starts at the end of the loop in progress. With a duration of 2 and 5
        // seconds played, two loops are done and the delay becomes 2 * (1 + 2) = 6, counted from
        // the previous entry's start. A still queued entry has played 0, which gives one full
        // duration.
        if (previous.loop && duration > 0) next.delay = duration * (1 + std::floor(played / duration));
        else next.delay = std::max(duration, played);
    }
    entries.push_back(next);
    return true;
}

std::string SkeletonAnimation::getCurrentAnimation(int trackIndex) const
{
    if (trackIndex < 0 || trackIndex >= static_cast<int>(_tracks.size())) return {};
    const auto& entries = _tracks[trackIndex].entries;
    return entries.empty() || entries.front().time < 0 ? std::string() : entries.front().animation->name;
}

void SkeletonAnimation::clearTracks() { _tracks.clear(); }

void SkeletonAnimation::clearTrack(int trackIndex)
{
    if (trackIndex >= 0 && trackIndex < static_cast<int>(_tracks.size())) _tracks[trackIndex].entries.clear();
}

void SkeletonAnimation::setToSetupPose()
{
    if (_pose) _pose->setToSetupPose();
}

const BonePose* SkeletonAnimation::findBone(const std::string& name) const
{
    const int index = _data ? _data->findBone(name) : -1;
    return index < 0 ? nullptr : &_pose->getBones()[index];
}

const SlotPose* SkeletonAnimation::findSlot(const std::string& name) const
{
    const int index = _data ? _data->findSlot(name) : -1;
    return index < 0 ? nullptr : &_pose->getSlots()[index];
}

void SkeletonAnimation::applyTracks()
{
    if (!_pose) return;
    for (const Track& t : _tracks) {
        if (t.entries.empty() || t.entries.front().time < 0) continue;
        const TrackEntry& entry = t.entries.front();
        const double duration = entry.animation->duration;
        // A looping time wraps, so 5 seconds into a 2 second animation shows second 1, while a
        // finished one stays at its last moment. The duration check keeps fmod from dividing by
        // zero.
        const double time = entry.loop && duration > 0 ? std::fmod(entry.time, duration) : std::min(entry.time, duration);
        _pose->apply(*entry.animation, static_cast<float>(time));
    }
    _pose->updateWorldTransforms();
}

void SkeletonAnimation::update(float dt)
{
    std::vector<std::pair<int, int>> completed; // (track, loop count), reported after posing
    for (int index = 0; index < static_cast<int>(_tracks.size()); ++index) {
        auto& entries = _tracks[index].entries;
        if (entries.empty()) continue;
        TrackEntry& current = entries.front();
        current.time += dt;
        if (current.time >= 0) {
            const double duration = current.animation->duration;
            int done = current.time >= duration ? 1 : 0;
            // A long frame can finish several loops at once: reaching 5 seconds with a duration of
            // 2 and nothing reported yet queues counts 1 and 2. A non-looping entry stops at 1, so
            // it is reported once.
            if (current.loop && duration > 0) done = static_cast<int>(std::floor(current.time / duration));
            while (current.completions < done) completed.emplace_back(index, ++current.completions);
        }
        // Runs after the completions are counted, so the leaving animation still reports its end.
        // The overshoot carries over: at 2.1 with a delay of 2 the next entry starts at 0.1. After
        // the erase, the reference named current must not be used as the old entry.
        while (entries.size() > 1 && entries.front().time >= entries[1].delay) {
            const double over = entries.front().time - entries[1].delay;
            entries.erase(entries.begin());
            entries.front().time = over;
        }
    }
    applyTracks();
    if (completed.empty() || !_completeListener) return;
    RefPtr<SkeletonAnimation> keepAlive(this); // the listener may remove this node
    // The copy keeps the running function alive if the listener sets another listener from inside
    // its own call.
    const CompleteListener listener = _completeListener;
    for (const auto& [index, loops] : completed) listener(index, loops);
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform)
{
    Node::draw(renderer, transform);
    if (!_pose) return;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const auto& slots = _data->getSlots();
    const auto& poses = _pose->getSlots();
    const auto& bones = _pose->getBones();

    _quads.clear();
    Texture2D* runTexture = nullptr;
    BlendFunc runBlend;
    auto flush = [&] {
        if (!_quads.empty()) renderer.drawQuads(runTexture, nullptr, runBlend, _quads.data(), _quads.size());
        _quads.clear();
    };
    for (std::size_t i = 0; i < slots.size(); ++i) { // slots are in draw order, back to front
        const RegionAttachment* attachment = poses[i].attachment;
        if (!attachment) continue;
        const Color4F& s = poses[i].color;
        const Color4F& a = attachment->color;
        const float alpha = s.a * a.a * opacity;
        // Red, green and blue are multiplied by alpha to match the premultiplied textures: plain
        // white at alpha 0.5 becomes 128 in all four channels.
        const Color4B color{toByte(s.r * a.r * tint.r / 255 * alpha), toByte(s.g * a.g * tint.g / 255 * alpha),
                            toByte(s.b * a.b * tint.b / 255 * alpha), toByte(alpha)};
        const BonePose& bone = bones[slots[i].bone];
        const AtlasRegion& region = *attachment->region;
        auto vertex = [&](int corner, Vec2 uv) {
            return Vertex{transform.apply(bone.toWorld(attachment->corners[corner])), color, uv.x, uv.y};
        };
        const BlendFunc blend = blendFor(slots[i].blend);
        // Neighbouring slots that share a texture and blend go out in one call. Slots are not
        // regrouped, since that would change which one covers which.
        if (region.texture.get() != runTexture || !(blend == runBlend)) {
            flush();
            runTexture = region.texture.get();
            runBlend = blend;
        }
        _quads.push_back(Quad{vertex(0, region.uvTopLeft), vertex(1, region.uvBottomLeft), vertex(2, region.uvTopRight),
                              vertex(3, region.uvBottomRight)});
    }
    flush();
}

} // namespace engine
