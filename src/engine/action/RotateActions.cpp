/*
 * Turns a node to an angle or by an angle, starting from the rotation it has when the action
 * starts. startWithTarget must run before update, because it reads that rotation and, for the
 * absolute version, chooses the direction of the turn.
 */
#include "engine/action/RotateActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    _end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough. From 350
    // to 10, -340 becomes 20; from 0 to 270, 270 becomes -90. A turn of exactly 180 either way is
    // kept.
    float turn = std::fmod(_end - _start, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    _turn = turn;
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // The last step lands on the requested angle, which may differ from start + turn by whole turns.
    _target->setRotation(t == 1 ? _end : _start + _turn * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    _angle = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    // The angle is not reduced, so 720 makes two full turns.
    if (_target) _target->setRotation(_start + _angle * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _angle); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_angle); }

} // namespace engine
