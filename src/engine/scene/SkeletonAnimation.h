#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SkeletonData.h"
#include "engine/scene/SkeletonPose.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A node that plays a Spine skeleton. The skeleton's origin sits at the node's origin and its
// units are design points, so the node's position, rotation, scale, colour and opacity apply
// to it like to any node; the content size stays zero unless set.
//
// Animations play on numbered tracks, applied in track order every frame: a later track
// overrides what an earlier one keys. A looping animation wraps its time; a finished one
// holds its last pose until it is replaced or the tracks are cleared. Time advances only
// while the node is in a running scene.
class SkeletonAnimation : public Node {
public:
    // Called when an animation on `track` reaches its end: once for a non-looping one, at the
    // end of every loop for a looping one. `loopCount` counts the completions so far (1, 2, ...).
    using CompleteListener = std::function<void(int track, int loopCount)>;

    // Reads the skeleton and its atlas, with lengths times `scale`. A missing or malformed
    // file logs one line and gives an empty node that draws nothing.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    // A node over data already loaded (shared, kept alive by the node). Null gives an empty node.
    static SkeletonAnimation* createWithData(SkeletonData* data);

    using Node::init;
    bool init(SkeletonData* data);

    // Null when loading failed.
    const SkeletonData* getSkeletonData() const { return _data.get(); }

    // Replaces whatever plays on `track` (and its queue) by the named animation from its
    // start. False, with a log line, when the skeleton has no such animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation after the last one on `track`: it starts `delay` seconds after the
    // previous one started, or, with a delay of 0 or less, when the previous one ends (for a
    // looping one, at the end of the loop in progress). On an empty track it starts after
    // `delay` seconds.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // The name of what plays on `track` now, or empty.
    std::string getCurrentAnimation(int track = 0) const;
    // Stops every track; the pose stays as it is.
    void clearTracks();
    void clearTrack(int track);
    // Bones and slots back to the skeleton's setup pose.
    void setToSetupPose();
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }

    // The current pose, for tests and effects that follow a bone. Null for an unknown name.
    const BonePose* findBone(const std::string& name) const;
    const SlotPose* findSlot(const std::string& name) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    struct TrackEntry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        double time = 0;  // seconds played; negative while waiting for its start
        double delay = 0; // for queued entries: seconds after the previous entry's start
        int completions = 0;
    };
    struct Track {
        std::vector<TrackEntry> entries; // the first one plays, the rest are queued
    };

    const AnimationData* animationNamed(const std::string& name) const;
    Track& track(int index);
    void applyTracks();

    RefPtr<SkeletonData> _data;
    std::unique_ptr<SkeletonPose> _pose;
    std::vector<Track> _tracks;
    CompleteListener _completeListener;
    std::vector<Quad> _quads; // rebuilt every draw, kept to avoid reallocating
};

} // namespace engine
