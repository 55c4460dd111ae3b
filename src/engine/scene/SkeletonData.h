#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A skeleton as exported by the Spine editor (JSON 3.8, also the 3.7 skin and curve forms)
// with its text atlas, read once and shared by every SkeletonAnimation that plays it.
// Lengths are skeleton units times the loading scale, angles degrees counter-clockwise,
// times seconds. Only what our effects need is read: bones, slots, region attachments of the
// default skin, and rotate/translate/scale/shear, attachment and colour timelines.

struct AtlasRegion {
    std::string name;
    RefPtr<Texture2D> texture;
    // Texture coordinates of the picture's corners (v = 0 at the top of the page).
    Vec2 uvTopLeft, uvBottomLeft, uvTopRight, uvBottomRight;
    float packedWidth = 0, packedHeight = 0;     // pixels, unrotated
    float offsetX = 0, offsetY = 0;              // whitespace trimmed off the left and bottom
    float originalWidth = 0, originalHeight = 0; // before trimming
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1; // index into the bones, always before this one
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct RegionAttachment {
    std::string name;
    const AtlasRegion* region = nullptr;
    Color4F color;
    // The quad's corners in the bone's space: top-left, bottom-left, top-right, bottom-right.
    std::array<Vec2, 4> corners;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment; // set up with this one; empty for none
    SlotBlend blend = SlotBlend::Normal;
};

// How a timeline moves from one key to the next.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    static constexpr int kSegments = 10;
    Type type = Type::Linear;
    // Bezier: the curve sampled at kSegments - 1 inner points, as (time fraction, value fraction).
    std::array<Vec2, kSegments - 1> samples;
    // The fraction of the value change reached at `fraction` of the segment's time.
    float apply(float fraction) const;
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
};

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale, Shear };
    Property property = Property::Rotate;
    int bone = 0;
    std::vector<float> times;
    std::vector<Vec2> values; // rotate uses x only
    std::vector<Curve> curves; // curves[i] runs from key i to key i + 1
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names; // empty hides the slot
};

struct AnimationData {
    std::string name;
    float duration = 0; // the time of the latest key
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
};

class SkeletonData : public Ref {
public:
    // Reads both files (names go through FileUtils; the atlas pages are found beside the atlas).
    // Lengths are multiplied by `scale`. A missing or malformed file logs one line naming it
    // and gives nullptr.
    static SkeletonData* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // The same from text already in memory; `atlasFolder` is where the page images are.
    static SkeletonData* createFromText(const std::string& json, const std::string& atlas,
                                        const std::string& atlasFolder, float scale, const std::string& nameForLog);

    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<AnimationData>& getAnimations() const { return _animations; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    // The attachment named `name` in `slot`'s entries of the default skin, or nullptr.
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;

    SkeletonData() = default;

private:
    friend class SkeletonJsonReader;
    std::vector<AtlasRegion> _regions;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::map<std::pair<int, std::string>, RegionAttachment> _attachments; // (slot, name)
    std::vector<AnimationData> _animations;
};

} // namespace engine
