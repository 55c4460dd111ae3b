/*
 * Keeps the target and the progress of actions: an instant action calls update(1) once, an
 * interval action turns summed time into a fraction. startWithTarget() resets that progress, so an
 * action can be run again.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    _originalTarget = _target = target;
}

void Action::stop() { _target = nullptr; }

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    if (_done) return;
    _done = true;
    update(1);
}

bool ActionInterval::initWithDuration(float seconds)
{
    _duration = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    // A zero duration goes straight to 1, which also avoids dividing by zero.
    const float t =
        _duration <= 0 || _elapsed + kTimeEpsilon >= _duration ? 1.0f : static_cast<float>(_elapsed / _duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

} // namespace engine
