#pragma once

#include "engine/scene/SkeletonData.h"

#include <vector>

namespace engine {

// One bone's local values and the world transform worked out from them (in the skeleton's
// space, y up): a point (x, y) of the bone maps to (a*x + b*y + worldX, c*x + d*y + worldY).
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    Vec2 toWorld(Vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
};

struct SlotPose {
    Color4F color;
    const RegionAttachment* attachment = nullptr; // null draws nothing
};

// The changing state of one skeleton: where its bones are and what its slots show.
// It refers to its SkeletonData, which must outlive it.
class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);

    void setToSetupPose();
    // Poses the keyed bones and slots at `time` seconds of `animation` (already wrapped or
    // clamped by the caller). Before a timeline's first key its values are the setup pose's.
    void apply(const AnimationData& animation, float time);
    // Works out every bone's world transform from the local values, parents first.
    void updateWorldTransforms();

    const std::vector<BonePose>& getBones() const { return _bones; }
    const std::vector<SlotPose>& getSlots() const { return _slots; }

private:
    void applyBone(const BoneTimeline& timeline, float time);
    void applyColor(const ColorTimeline& timeline, float time);
    void applyAttachment(const AttachmentTimeline& timeline, float time);

    const SkeletonData& _data;
    std::vector<BonePose> _bones;
    std::vector<SlotPose> _slots;
};

} // namespace engine
