/*
 * Turns the action's progress into a frame of the animation through a table of start times. init()
 * builds the table for one loop and sets the duration to cover every loop. While running, update()
 * finds the loop and the frame within it, and changes the sprite only when the frame differs from
 * the last one shown.
 */
#include "engine/action/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    _animation = animation;
    float start = 0;
    for (const AnimationFrame& frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units at 0.1 s give starts of 0, 0.1 and 0.3 and a loop of 0.4 s.
        _frameStarts.push_back(start);
        start += frame.delayUnits * animation->getDelayPerUnit();
    }
    _loopDuration = start;
    return initWithDuration(_loopDuration * float(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update always sets the sprite, even on a second run.
    _shownFrame = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = sprite && _animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop()
{
    if (_originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame);
    // With the reference dropped, a repeated stop() restores nothing.
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || _frameStarts.empty()) return;

    const float time = std::clamp(t, 0.0f, 1.0f) * _duration;
    float inLoop = time;
    if (_loopDuration > 0) {
        // Capping the loop keeps the end on the last frame: two loops of 0.4 s end at 0.8 s, which
        // would otherwise count as the start of a third loop and show the first frame.
        const float lastLoop = float(_animation->getLoops() - 1);
        const float loop = std::min(std::floor((time + kTimeEpsilon) / _loopDuration), lastLoop);
        inLoop = time - loop * _loopDuration;
    }
    // The last frame whose start has been reached.
    const auto reached = std::upper_bound(_frameStarts.begin(), _frameStarts.end(), inLoop + kTimeEpsilon);
    const int frame = int(reached - _frameStarts.begin()) - 1;
    if (frame == _shownFrame) return;
    _shownFrame = frame;
    sprite->setSpriteFrame(_animation->getFrames()[std::size_t(frame)].spriteFrame);
}

Animate* Animate::clone() const { return create(_animation); }

Animate* Animate::reverse() const
{
    const std::vector<AnimationFrame>& frames = _animation->getFrames();
    // Each delay moves with its frame, and create() then works out new start times.
    Animation* backwards = Animation::create(std::vector<AnimationFrame>(frames.rbegin(), frames.rend()),
                                             _animation->getDelayPerUnit(), _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace engine
