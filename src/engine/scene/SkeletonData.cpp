/*
 * Builds a SkeletonData from a Spine JSON export and its texture atlas. Loading resolves the two
 * paths, reads the atlas, then the bones, slots, default skin and animations. That order matters,
 * because each step looks up names stored by earlier ones and turns them into indices or pointers.
 * The first failure stops the reading, logs one message and yields null, so callers do not receive
 * a half-filled skeleton. Curves are sampled once while loading and later evaluated by
 * interpolating between the samples.
 */
#include "engine/scene/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace engine {

// ---------------------------------------------------------------- curves

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2)
{
    // The curve runs from (0, 0) to (1, 1) with two control points between. The start contributes
    // nothing and the end contributes w3 to both axes. At s = 0.5 the weights are 0.375, 0.375 and
    // 0.125, so control points at x 0.25 and 0.75 give x = 0.5. Both end points are left out of
    // the samples; apply supplies them.
    Curve curve;
    curve.type = Type::Bezier;
    for (int k = 1; k < kSegments; ++k) {
        const float s = static_cast<float>(k) / kSegments, u = 1 - s;
        const float w1 = 3 * u * u * s, w2 = 3 * u * s * s, w3 = s * s * s;
        curve.samples[k - 1] = {w1 * cx1 + w2 * cx2 + w3, w1 * cy1 + w2 * cy2 + w3};
    }
    return curve;
}

float Curve::apply(float fraction) const
{
    switch (type) {
    case Type::Linear: return fraction;
    // A stepped curve gives 0 for any fraction, so progress stays at the start of the segment.
    case Type::Stepped: return 0;
    case Type::Bezier: break;
    }
    Vec2 previous{0, 0};
    for (const Vec2& sample : samples) {
        // The first sample at or beyond the fraction closes the segment to interpolate in. Between
        // (0.2, 0.1) and (0.4, 0.5), a fraction of 0.3 gives 0.1 + 0.4 * 0.1 / 0.2 = 0.3. Two
        // points with the same x would divide by zero, so then the sample's own y is used.
        if (sample.x >= fraction) {
            const float span = sample.x - previous.x;
            return span <= 0 ? sample.y : previous.y + (sample.y - previous.y) * (fraction - previous.x) / span;
        }
        previous = sample;
    }
    // Past the last sample, the segment runs to the end point (1, 1), which is not stored.
    const float span = 1 - previous.x;
    return span <= 0 ? 1 : previous.y + (1 - previous.y) * (fraction - previous.x) / span;
}

// ---------------------------------------------------------------- lookups

int SkeletonData::findBone(const std::string& name) const
{
    // The result is the position in _bones, which slots, timelines and child bones store in place
    // of the name. With duplicate names the first one wins.
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const
{
    // The pointer leads into _animations, so it lasts no longer than this object and would not
    // survive adding animations.
    for (const AnimationData& animation : _animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const
{
    // The slot index is part of the key, so two slots can each have an attachment of the same name
    // with different placement.
    auto it = _attachments.find({slot, name});
    return it == _attachments.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- reading

namespace {

std::string trim(const std::string& text)
{
    // Carriage returns count as blanks because getline splits at the newline and leaves them on
    // lines with Windows endings. Text made only of blanks returns early, as substr would throw
    // for a start of npos.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> splitValues(const std::string& text)
{
    std::vector<std::string> values;
    std::stringstream stream(text);
    // Blanks around items are dropped, so " 2, 4" gives "2" and "4". Empty text gives no items at
    // all, which toFloat later reads as zeros.
    for (std::string item; std::getline(stream, item, ',');) values.push_back(trim(item));
    return values;
}

float toFloat(const std::vector<std::string>& values, std::size_t i)
{
    // A missing item and one that does not start with a number both read as 0, so a short or
    // damaged atlas line does not stop the load here.
    return i < values.size() ? std::strtof(values[i].c_str(), nullptr) : 0;
}

// "RRGGBBAA" or "RRGGBB"; anything unreadable is white.
Color4F parseColor(const std::string& hex)
{
    // The digits are checked before converting, because stoi throws on text that holds no number.
    if ((hex.size() != 8 && hex.size() != 6) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return Color4F::WHITE;
    auto channel = [&](std::size_t i) {
        // Six digits leave no pair at position 6, so alpha becomes 1: "ff8000" gives red 1, green
        // 128 / 255, blue 0 and alpha 1.
        return i + 2 <= hex.size() ? std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f : 1.0f;
    };
    return {channel(0), channel(2), channel(4), channel(6)};
}

using Json = rapidjson::Value;

float number(const Json& object, const char* key, float fallback)
{
    // A value of the wrong type counts as missing. The caller must pass a JSON object, since
    // FindMember may not be used on other values.
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback = "")
{
    auto it = object.FindMember(key);
    // A JSON null is not a string, so it also gives the fallback.
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

const Json* member(const Json& object, const char* key)
{
    // The pointer leads into the parsed document and is valid only while that lives. The type is
    // not checked here, so callers test it before use.
    auto it = object.FindMember(key);
    return it != object.MemberEnd() ? &it->value : nullptr;
}

Curve readCurve(const Json& key)
{
    const Json* curve = member(key, "curve");
    if (!curve) return {};
    if (curve->IsString() && std::string(curve->GetString()) == "stepped") return Curve{Curve::Type::Stepped, {}};
    // Left-out values fall back to control points (cx1, 0) and (1, 1): a key with just "curve":
    // 0.25 becomes bezier(0.25, 0, 1, 1).
    if (curve->IsNumber()) // 3.8: cx1 in "curve", then c2 = cy1, c3 = cx2, c4 = cy2
        return Curve::bezier(curve->GetFloat(), number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
    if (curve->IsArray() && curve->Size() == 4 && (*curve)[0].IsNumber()) // 3.7 and earlier
        return Curve::bezier((*curve)[0].GetFloat(), (*curve)[1].GetFloat(), (*curve)[2].GetFloat(),
                             (*curve)[3].GetFloat());
    return {};
}

} // namespace

// Fills a SkeletonData from the two texts; every failure is one message in `error`.
class SkeletonJsonReader {
public:
    // The reader keeps a reference to the data and fills it in place, so it must not outlive it.
    SkeletonJsonReader(SkeletonData& data, float scale) : _data(data), _scale(scale) {}

    // Must run before readJson, because attachments are tied to the atlas regions by name while
    // the skin is read.
    bool readAtlas(const std::string& atlas, const std::string& folder);
    bool readJson(const std::string& json);
    std::string error;

private:
    // Returning false lets a reader record its message and stop in a single return statement.
    bool fail(const std::string& message)
    {
        error = message;
        return false;
    }
    bool readBones(const Json& bones);
    bool readSlots(const Json& slots);
    bool readSkin(const Json& attachments);
    bool readAnimation(const std::string& name, const Json& animation);
    const AtlasRegion* findRegion(const std::string& name) const;

    SkeletonData& _data;
    float _scale;
};

bool SkeletonJsonReader::readAtlas(const std::string& atlas, const std::string& folder)
{
    // The size divides pixel positions into texture coordinates. It starts as the loaded texture's
    // size, and a "size" line in the page header replaces it, so the positions stay right when the
    // image was loaded at another size than the atlas was written for.
    struct Page {
        RefPtr<Texture2D> texture;
        float width = 0, height = 0;
    };
    // Holds what a region's lines say until the whole atlas is read. Its keys may come in any
    // order, and the texture coordinates need position, size, rotation and page size together.
    struct PendingRegion {
        AtlasRegion region;
        float x = 0, y = 0;
        bool rotated = false;
        bool hasOriginal = false;
        Page page;
    };
    std::vector<PendingRegion> pending;
    // These two flags tell what a line means: outside a page it names an image, and inside one it
    // is a page key, a region name or a region key.
    bool inPage = false, inRegion = false;
    Page page;

    std::stringstream lines(atlas);
    for (std::string raw; std::getline(lines, raw);) {
        const std::string line = trim(raw);
        if (line.empty()) {
            inPage = false; // a blank line ends the page
            continue;
        }
        const auto colon = line.find(':');
        if (!inPage) {
            const std::string path = folder + line;
            // The file is looked for first, so a missing image does not reach the texture cache.
            Texture2D* texture = FileUtils::getInstance()->isFileExist(path) ? TextureCache::getInstance()->addImage(path)
                                                                             : nullptr;
            if (!texture) return fail("atlas page image \"" + path + "\" cannot be loaded");
            page = Page{texture, texture->getContentSize().width, texture->getContentSize().height};
            inPage = true;
            // Without this reset, the header keys of a second page would be written into the last
            // region of the first.
            inRegion = false;
            continue;
        }
        // Inside a page, a line without a colon is a region's name, and the key lines after it
        // belong to that region.
        if (colon == std::string::npos) {
            pending.push_back({});
            pending.back().region.name = line;
            pending.back().page = page;
            inRegion = true;
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        const auto values = splitValues(line.substr(colon + 1));
        if (!inRegion) {
            // A width that is zero or unreadable is ignored, which keeps the texture's own width
            // as the divisor.
            if (key == "size" && toFloat(values, 0) > 0) page.width = toFloat(values, 0), page.height = toFloat(values, 1);
            continue; // other page keys (format, filter, repeat, pma) do not change how we draw
        }
        // The list cannot be empty here, since inRegion is set only after a region has been added.
        PendingRegion& r = pending.back();
        AtlasRegion& region = r.region;
        if (key == "xy") r.x = toFloat(values, 0), r.y = toFloat(values, 1);
        else if (key == "size") region.packedWidth = toFloat(values, 0), region.packedHeight = toFloat(values, 1);
        else if (key == "bounds") {
            r.x = toFloat(values, 0), r.y = toFloat(values, 1);
            region.packedWidth = toFloat(values, 2), region.packedHeight = toFloat(values, 3);
        } else if (key == "orig") {
            // The original size is that of the picture before its transparent border was trimmed;
            // readSkin needs it to put the trimmed part back in place.
            region.originalWidth = toFloat(values, 0), region.originalHeight = toFloat(values, 1);
            r.hasOriginal = true;
        } else if (key == "offset") region.offsetX = toFloat(values, 0), region.offsetY = toFloat(values, 1);
        else if (key == "offsets") {
            region.offsetX = toFloat(values, 0), region.offsetY = toFloat(values, 1);
            region.originalWidth = toFloat(values, 2), region.originalHeight = toFloat(values, 3);
            r.hasOriginal = true;
        } else if (key == "rotate") {
            const std::string& v = values.empty() ? std::string() : values[0];
            // Only a quarter turn can be expressed by the flag, so other angles, and a "rotate"
            // line without a value, fail the whole atlas.
            if (v == "true" || v == "90") r.rotated = true;
            else if (v != "false" && v != "0") return fail("region \"" + region.name + "\" has an unsupported rotation " + v);
        }
    }

    for (PendingRegion& r : pending) {
        AtlasRegion& region = r.region;
        region.texture = r.page.texture;
        // Without an original size the picture counts as untrimmed, so the packed size stands for
        // both.
        if (!r.hasOriginal) region.originalWidth = region.packedWidth, region.originalHeight = region.packedHeight;
        const float w = region.packedWidth, h = region.packedHeight, pw = r.page.width, ph = r.page.height;
        auto uv = [&](float px, float py) { return Vec2{px / pw, py / ph}; };
        if (r.rotated) { // stored turned 90 degrees counter-clockwise: h wide and w tall on the page
            // The picture's top edge runs up the left side of the stored rectangle. With x 10, y
            // 20, w 30, h 8 on a 100 by 100 page, the top left corner is (0.1, 0.5), the top right
            // (0.1, 0.2) and the bottom left (0.18, 0.5).
            region.uvTopLeft = uv(r.x, r.y + w);
            region.uvTopRight = uv(r.x, r.y);
            region.uvBottomLeft = uv(r.x + h, r.y + w);
            region.uvBottomRight = uv(r.x + h, r.y);
        } else {
            region.uvTopLeft = uv(r.x, r.y);
            region.uvTopRight = uv(r.x + w, r.y);
            region.uvBottomLeft = uv(r.x, r.y + h);
            region.uvBottomRight = uv(r.x + w, r.y + h);
        }
        _data._regions.push_back(std::move(region));
    }
    if (_data._regions.empty()) return fail("the atlas has no regions");
    return true;
}

const AtlasRegion* SkeletonJsonReader::findRegion(const std::string& name) const
{
    // The pointer is stored in attachments, so no region may be added or removed once the skin is
    // read.
    for (const AtlasRegion& region : _data._regions)
        if (region.name == name) return &region;
    return nullptr;
}

bool SkeletonJsonReader::readJson(const std::string& json)
{
    // The document ends with this method, so whatever the skeleton keeps must be copied out of it.
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError())
        return fail(std::string("JSON error at offset ") + std::to_string(document.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsObject()) return fail("the JSON root is not an object");
    if (const Json* skeleton = member(document, "skeleton"); skeleton && skeleton->IsObject()) {
        const std::string version = text(*skeleton, "spine");
        // Only the first character is compared: "3.8.99" passes and "4.1" is refused. A file that
        // states no version is read as well.
        if (!version.empty() && version[0] >= '4')
            return fail("Spine " + version + " exports are not supported (export as 3.8)");
    }
    const Json* bones = member(document, "bones");
    if (!bones || !bones->IsArray() || bones->Empty()) return fail("no bones");
    if (!readBones(*bones)) return false;
    const Json* slots = member(document, "slots");
    // readSlots leaves its own message when it fails. An empty error therefore means that the
    // value was not an array, and the message is set here.
    if (slots && (!slots->IsArray() || !readSlots(*slots))) return error.empty() ? fail("\"slots\" is not an array") : false;

    if (const Json* skins = member(document, "skins")) {
        // Only the skin called "default" is used. A file without one still loads, but its slots
        // have no attachments to show.
        const Json* attachments = nullptr;
        if (skins->IsArray()) { // 3.8: [{name, attachments}]
            for (const Json& skin : skins->GetArray())
                if (skin.IsObject() && text(skin, "name") == "default") attachments = member(skin, "attachments");
        } else if (skins->IsObject()) { // 3.7 and earlier: {name: attachments}
            attachments = member(*skins, "default");
        }
        // Comes after the slots, because the skin names them and stores their indices.
        if (attachments && attachments->IsObject() && !readSkin(*attachments)) return false;
    }

    if (const Json* animations = member(document, "animations"); animations && animations->IsObject())
        for (const auto& entry : animations->GetObject())
            if (entry.value.IsObject() && !readAnimation(entry.name.GetString(), entry.value)) return false;
    return true;
}

bool SkeletonJsonReader::readBones(const Json& bones)
{
    for (const Json& entry : bones.GetArray()) {
        if (!entry.IsObject()) return fail("a bone is not an object");
        BoneData bone;
        bone.name = text(entry, "name");
        if (bone.name.empty()) return fail("a bone has no name");
        const std::string parent = text(entry, "parent");
        if (!parent.empty()) {
            // Only bones already read are searched, so a parent must be listed before its
            // children. A parent's index is thus lower than its child's, and a loop of parents
            // cannot arise.
            bone.parent = _data.findBone(parent);
            if (bone.parent < 0) return fail("bone \"" + bone.name + "\" names an unknown parent \"" + parent + "\"");
        }
        // Lengths and positions take the load scale, while angles, scales and shears are free of
        // units and stay as they are. With a scale of 0.5, an x of 100 becomes 50.
        bone.length = number(entry, "length", 0) * _scale;
        bone.x = number(entry, "x", 0) * _scale;
        bone.y = number(entry, "y", 0) * _scale;
        bone.rotation = number(entry, "rotation", 0);
        bone.scaleX = number(entry, "scaleX", 1);
        bone.scaleY = number(entry, "scaleY", 1);
        bone.shearX = number(entry, "shearX", 0);
        bone.shearY = number(entry, "shearY", 0);
        const std::string transform = text(entry, "transform", "normal");
        if (transform != "normal")
            logWarning("skeleton bone \"" + bone.name + "\": transform \"" + transform + "\" is treated as normal");
        _data._bones.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJsonReader::readSlots(const Json& slots)
{
    static const std::pair<const char*, SlotBlend> kBlends[] = {
        {"normal", SlotBlend::Normal}, {"additive", SlotBlend::Additive},
        {"multiply", SlotBlend::Multiply}, {"screen", SlotBlend::Screen}};
    for (const Json& entry : slots.GetArray()) {
        if (!entry.IsObject()) return fail("a slot is not an object");
        SlotData slot;
        slot.name = text(entry, "name");
        const std::string bone = text(entry, "bone");
        slot.bone = _data.findBone(bone);
        // A slot without a name ends here too, with the same message.
        if (slot.name.empty() || slot.bone < 0) return fail("slot \"" + slot.name + "\" names an unknown bone \"" + bone + "\"");
        slot.color = parseColor(text(entry, "color", "ffffffff"));
        slot.attachment = text(entry, "attachment");
        const std::string blend = text(entry, "blend", "normal");
        // A blend name that is not in the table leaves the slot's default blend.
        for (const auto& [blendName, value] : kBlends)
            if (blend == blendName) slot.blend = value;
        // The file's slot order is kept, because SkeletonAnimation::draw paints the slots in that
        // order.
        _data._slots.push_back(std::move(slot));
    }
    return true;
}

bool SkeletonJsonReader::readSkin(const Json& attachments)
{
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    for (const auto& slotEntry : attachments.GetObject()) {
        const int slot = _data.findSlot(slotEntry.name.GetString());
        if (slot < 0) return fail(std::string("the skin names an unknown slot \"") + slotEntry.name.GetString() + "\"");
        if (!slotEntry.value.IsObject()) continue;
        for (const auto& entry : slotEntry.value.GetObject()) {
            const Json& a = entry.value;
            const std::string key = entry.name.GetString();
            // An attachment without a type counts as a region. The others are skipped without
            // failing the load.
            if (!a.IsObject() || text(a, "type", "region") != "region") continue; // meshes and the rest are not drawn
            // The atlas region comes from "path", else from "name", else from the attachment's
            // key, so several keys can share one picture.
            const std::string path = text(a, "path", text(a, "name", key));
            const AtlasRegion* region = findRegion(path);
            if (!region) return fail("attachment \"" + key + "\" needs the atlas region \"" + path + "\", which is missing");

            RegionAttachment attachment;
            attachment.name = key;
            attachment.region = region;
            attachment.color = parseColor(text(a, "color", "ffffffff"));
            const float width = number(a, "width", 0) * _scale, height = number(a, "height", 0) * _scale;
            // The attachment's size covers the untrimmed picture, so this is the length of one
            // original pixel. A region with no original size gets 0, which shrinks the quad to
            // nothing instead of dividing by zero.
            const float sx = region->originalWidth > 0 ? width / region->originalWidth : 0;
            const float sy = region->originalHeight > 0 ? height / region->originalHeight : 0;
            // The full picture is centred on the origin and the trimmed part placed inside it.
            // With width 50, original width 100, offset 10 and packed width 60, sx is 0.5, left is
            // -25 + 5 = -20 and right is -20 + 30 = 10.
            const float left = -width / 2 + region->offsetX * sx, bottom = -height / 2 + region->offsetY * sy;
            const float right = left + region->packedWidth * sx, top = bottom + region->packedHeight * sy;
            const float scaleX = number(a, "scaleX", 1), scaleY = number(a, "scaleY", 1);
            const float rotation = number(a, "rotation", 0) * kRadians;
            const Vec2 offset{number(a, "x", 0) * _scale, number(a, "y", 0) * _scale};
            // The order is top left, bottom left, top right, bottom right. SkeletonAnimation::draw
            // pairs these indices with texture coordinates, so both places must change together.
            const Vec2 corners[4] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
            // Scaling comes before turning, so it acts along the picture's own axes, and the
            // offset comes last, so it is neither scaled nor turned. The result is in the bone's
            // space and needs no more work per frame than the bone's transform.
            for (int i = 0; i < 4; ++i)
                attachment.corners[i] = Vec2{corners[i].x * scaleX, corners[i].y * scaleY}.rotateByAngle(rotation) + offset;
            // Stored under the key and not the region's path, since the key is the name that
            // findAttachment takes.
            _data._attachments[{slot, key}] = std::move(attachment);
        }
    }
    return true;
}

bool SkeletonJsonReader::readAnimation(const std::string& name, const Json& animation)
{
    AnimationData data;
    data.name = name;
    // Reading a key's time also stretches the duration, so the animation ends at its latest key on
    // any timeline: keys at 0, 0.5 and 1.2 give 1.2. A key without a time sits at 0.
    auto keyTime = [&](const Json& key) {
        const float time = number(key, "time", 0);
        data.duration = std::max(data.duration, time);
        return time;
    };

    if (const Json* bones = member(animation, "bones"); bones && bones->IsObject()) {
        static const std::pair<const char*, BoneTimeline::Property> kProperties[] = {
            {"rotate", BoneTimeline::Property::Rotate}, {"translate", BoneTimeline::Property::Translate},
            {"scale", BoneTimeline::Property::Scale}, {"shear", BoneTimeline::Property::Shear}};
        for (const auto& boneEntry : bones->GetObject()) {
            const int bone = _data.findBone(boneEntry.name.GetString());
            if (bone < 0) return fail("animation \"" + name + "\" names an unknown bone \"" + boneEntry.name.GetString() + "\"");
            if (!boneEntry.value.IsObject()) continue;
            for (const auto& [propertyName, property] : kProperties) {
                const Json* keys = member(boneEntry.value, propertyName);
                if (!keys || !keys->IsArray() || keys->Empty()) continue;
                BoneTimeline timeline;
                timeline.property = property;
                timeline.bone = bone;
                // An axis left out of a scale key means unchanged size, so it must read as 1; a 0
                // would flatten the bone.
                const float defaultValue = property == BoneTimeline::Property::Scale ? 1 : 0;
                // Only translations are lengths, so they alone follow the load scale, as the bone
                // positions do.
                const float lengthScale = property == BoneTimeline::Property::Translate ? _scale : 1;
                for (const Json& key : keys->GetArray()) {
                    if (!key.IsObject()) continue;
                    // Time, value and curve are added together for each key, so one index finds
                    // all three. Entries that are not objects are skipped before any of them is
                    // added, which keeps the lists in step.
                    timeline.times.push_back(keyTime(key));
                    // The angle uses the first component and leaves the second at 0.
                    if (property == BoneTimeline::Property::Rotate) timeline.values.push_back({number(key, "angle", 0), 0});
                    else
                        timeline.values.push_back({number(key, "x", defaultValue) * lengthScale,
                                                   number(key, "y", defaultValue) * lengthScale});
                    timeline.curves.push_back(readCurve(key));
                }
                data.bones.push_back(std::move(timeline));
            }
        }
    }

    if (const Json* slots = member(animation, "slots"); slots && slots->IsObject()) {
        for (const auto& slotEntry : slots->GetObject()) {
            const int slot = _data.findSlot(slotEntry.name.GetString());
            if (slot < 0) return fail("animation \"" + name + "\" names an unknown slot \"" + slotEntry.name.GetString() + "\"");
            if (!slotEntry.value.IsObject()) continue;
            if (const Json* keys = member(slotEntry.value, "attachment"); keys && keys->IsArray() && !keys->Empty()) {
                // This timeline has no curves, because a picture is switched at a key and not
                // blended.
                AttachmentTimeline timeline;
                timeline.slot = slot;
                for (const Json& key : keys->GetArray()) {
                    if (!key.IsObject()) continue;
                    timeline.times.push_back(keyTime(key));
                    timeline.names.push_back(text(key, "name")); // null hides
                }
                data.attachments.push_back(std::move(timeline));
            }
            if (const Json* keys = member(slotEntry.value, "color"); keys && keys->IsArray() && !keys->Empty()) {
                ColorTimeline timeline;
                timeline.slot = slot;
                for (const Json& key : keys->GetArray()) {
                    if (!key.IsObject()) continue;
                    timeline.times.push_back(keyTime(key));
                    // A key without a colour, or with an unreadable one, counts as opaque white.
                    timeline.colors.push_back(parseColor(text(key, "color", "ffffffff")));
                    timeline.curves.push_back(readCurve(key));
                }
                data.colors.push_back(std::move(timeline));
            }
        }
    }
    // Reached only when all names were resolved, so an animation that fails is not stored.
    _data._animations.push_back(std::move(data));
    return true;
}

// ---------------------------------------------------------------- creation

SkeletonData* SkeletonData::createFromText(const std::string& json, const std::string& atlas,
                                           const std::string& atlasFolder, float scale, const std::string& nameForLog)
{
    RefPtr<SkeletonData> data = new SkeletonData();
    data->release(); // the RefPtr holds the only reference
    SkeletonJsonReader reader(*data, scale);
    // The atlas comes first, and if it fails the JSON is not read. On either failure the RefPtr
    // frees the partly filled data on return.
    if (!reader.readAtlas(atlas, atlasFolder) || !reader.readJson(json)) {
        logError("skeleton \"" + nameForLog + "\": " + reader.error);
        return nullptr;
    }
    // This extra reference keeps the data alive when the RefPtr lets go at the return, and
    // autorelease gives it back later. A caller that wants to keep the skeleton must therefore
    // hold its own reference.
    data->retain();
    data->autorelease();
    return data.get();
}

SkeletonData* SkeletonData::create(const std::string& jsonFile, const std::string& atlasFile, float scale)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string jsonPath = files->fullPathForFilename(jsonFile);
    const std::string atlasPath = files->fullPathForFilename(atlasFile);
    if (jsonPath.empty() || atlasPath.empty()) {
        // When both files are missing, the JSON file is the one named.
        logError("skeleton \"" + jsonFile + "\": file \"" + (jsonPath.empty() ? jsonFile : atlasFile) + "\" not found");
        return nullptr;
    }
    const auto slash = atlasPath.find_last_of('/');
    // The slash is kept because readAtlas joins folder and image name directly: "res/hero.atlas"
    // gives "res/". A path without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash + 1);
    return createFromText(files->getStringFromFile(jsonPath), files->getStringFromFile(atlasPath), folder, scale,
                          jsonFile);
}

} // namespace engine
