/*
 * Computes where a skeleton's bones are and what its slots show at a given time. apply() works
 * from the setup data and the timeline keys, not from the current pose, so applying the same time
 * twice gives the same local values. It leaves the world transforms alone: updateWorldTransforms()
 * has to run afterwards, before they are read. Bones and slots without a timeline keep what they
 * had, so leftovers of an earlier animation stay until setToSetupPose().
 */
#include "engine/scene/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

// The key in effect at `time`: the last one at or before it (keys are in time order).
// Returns -1 before the first key.
int keyAt(const std::vector<float>& times, float time)
{
    // With keys at 0, 0.5 and 1, time 0.5 gives key 1, because upper_bound finds the first key
    // strictly later. Of several keys at the same time the last one wins.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

// How far `time` is from key `i` towards key i + 1, after the curve of key `i`.
float segmentFraction(const std::vector<float>& times, const std::vector<Curve>& curves, int i, float time)
{
    // Key i + 1 must exist, so callers deal with the last key before coming here. A span of zero
    // counts as finished instead of dividing by zero.
    const float span = times[i + 1] - times[i];
    const float linear = span > 0 ? std::clamp((time - times[i]) / span, 0.0f, 1.0f) : 1.0f;
    return curves[i].apply(linear);
}

// The difference between two angles, taken the shorter way round (-180..180].
float shortestTurn(float degrees)
{
    // fmod keeps the sign, leaving a value between -360 and 360, so one correction is enough: 350
    // becomes -10 and -270 becomes 90.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    else if (degrees <= -180) degrees += 360;
    return degrees;
}

} // namespace

// Bones and slots share their indices with the data's vectors. Both are sized here, since the
// setup pose is assigned by index.
SkeletonPose::SkeletonPose(const SkeletonData& data)
    : _data(data), _bones(data.getBones().size()), _slots(data.getSlots().size())
{
    setToSetupPose();
}

void SkeletonPose::setToSetupPose()
{
    const auto& bones = _data.getBones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        _bones[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY};
    }
    const auto& slots = _data.getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        _slots[i] = SlotPose{slots[i].color, _data.findAttachment(static_cast<int>(i), slots[i].attachment)};
    updateWorldTransforms();
}

void SkeletonPose::apply(const AnimationData& animation, float time)
{
    for (const BoneTimeline& timeline : animation.bones) applyBone(timeline, time);
    for (const ColorTimeline& timeline : animation.colors) applyColor(timeline, time);
    for (const AttachmentTimeline& timeline : animation.attachments) applyAttachment(timeline, time);
}

void SkeletonPose::applyBone(const BoneTimeline& timeline, float time)
{
    const BoneData& setup = _data.getBones()[timeline.bone];
    BonePose& bone = _bones[timeline.bone];
    const int i = keyAt(timeline.times, time);
    Vec2 value; // relative to the setup pose: added, or multiplied for scale
    if (i < 0) {
        value = timeline.property == BoneTimeline::Property::Scale ? Vec2{1, 1} : Vec2{0, 0};
    } else if (i + 1 == static_cast<int>(timeline.times.size())) {
        // The last key's value holds from then on; there is no next key to blend with.
        value = timeline.values[i];
    } else {
        const float f = segmentFraction(timeline.times, timeline.curves, i, time);
        const Vec2 from = timeline.values[i], to = timeline.values[i + 1];
        // From 170 to -170 the difference of -340 becomes a turn of 20, so halfway the bone is at
        // 180 instead of swinging back through 0.
        if (timeline.property == BoneTimeline::Property::Rotate) value = {from.x + shortestTurn(to.x - from.x) * f, 0};
        else value = from + (to - from) * f;
    }
    switch (timeline.property) {
    case BoneTimeline::Property::Rotate: bone.rotation = setup.rotation + value.x; break;
    case BoneTimeline::Property::Translate: bone.x = setup.x + value.x, bone.y = setup.y + value.y; break;
    case BoneTimeline::Property::Scale: bone.scaleX = setup.scaleX * value.x, bone.scaleY = setup.scaleY * value.y; break;
    case BoneTimeline::Property::Shear: bone.shearX = setup.shearX + value.x, bone.shearY = setup.shearY + value.y; break;
    }
}

void SkeletonPose::applyColor(const ColorTimeline& timeline, float time)
{
    SlotPose& slot = _slots[timeline.slot];
    const int i = keyAt(timeline.times, time);
    if (i < 0) {
        slot.color = _data.getSlots()[timeline.slot].color;
    } else if (i + 1 == static_cast<int>(timeline.times.size())) {
        // Colour keys replace the setup colour, unlike bone keys, which are relative to the setup
        // pose.
        slot.color = timeline.colors[i];
    } else {
        const float f = segmentFraction(timeline.times, timeline.curves, i, time);
        const Color4F& a = timeline.colors[i];
        const Color4F& b = timeline.colors[i + 1];
        slot.color = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
    }
}

void SkeletonPose::applyAttachment(const AttachmentTimeline& timeline, float time)
{
    const int i = keyAt(timeline.times, time);
    // Attachments switch at their keys without blending.
    const std::string& name = i < 0 ? _data.getSlots()[timeline.slot].attachment : timeline.names[i];
    _slots[timeline.slot].attachment = name.empty() ? nullptr : _data.findAttachment(timeline.slot, name);
}

void SkeletonPose::updateWorldTransforms()
{
    const auto& bones = _data.getBones();
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        BonePose& bone = _bones[i];
        // The bone's x and y axes get separate angles, 90 degrees apart unless sheared. Their
        // scaled directions are the matrix columns (a, c) and (b, d).
        const float rx = (bone.rotation + bone.shearX) * kRadians, ry = (bone.rotation + 90 + bone.shearY) * kRadians;
        const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        const int parentIndex = bones[i].parent;
        if (parentIndex < 0) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = bone.x, bone.worldY = bone.y;
            continue;
        }
        // Parents come earlier in the list, so this one already holds its transform from the
        // current pass.
        const BonePose& p = _bones[parentIndex];
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        // Parent matrix times local matrix, in that order, so the child inherits the parent's
        // rotation, scale and shear.
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

} // namespace engine
