#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"

#include <vector>

namespace engine {

// Plays a frame animation on a sprite: each frame shows from the moment its start is reached
// until the next one's, for every loop of the animation. When the animation asks for it, the
// sprite's earlier frame comes back when the action stops, finished or not. The timing is
// taken from the animation when the action is created. Targets that are not sprites are left
// alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in the opposite order, with the same timing.
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation.get(); }

private:
    RefPtr<Animation> _animation;
    std::vector<float> _frameStarts; // seconds from the start of a loop
    float _loopDuration = 0;
    int _shownFrame = -1;
    RefPtr<SpriteFrame> _originalFrame;
};

} // namespace engine
