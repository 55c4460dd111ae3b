/*
 * Moves a node along a line or a cubic curve, either to a given point or by an offset from where
 * it stands when the action starts. startWithTarget must run before update, because it records the
 * position that the path is measured from. The relative moves also remember the position they last
 * wrote, which lets the next update see how far something else has moved the node.
 */
#include "engine/action/MoveActions.h"

#include "engine/action/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    // Writes an absolute position, so a change made by other code since the last step is
    // overwritten.
    if (_target) _target->setPosition(interpolate(_start, _end, t));
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!_target) return;
    // Whatever else moved the target since the last step shifts the path by as much.
    _start += _target->getPosition() - _previous;
    // Along one axis with start 0 and delta 100, t = 0.5 writes 50. If other code then puts the
    // node at 60, the next update raises _start to 10, and t = 0.6 writes 70.
    _previous = _start + _delta * t;
    _target->setPosition(_previous);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

namespace {
// Cubic Bézier from 0 through control points a and b to c, at t.
float bezierAt(float a, float b, float c, float t)
{
    // The term for the first point is left out because that point is 0. At t = 0 the result is 0,
    // and at t = 1 only c remains.
    const float u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * c;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t)
{
    if (!_target) return;
    const Vec2 offset{bezierAt(_config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t),
                      bezierAt(_config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t)};
    // As in MoveBy, a shift from outside moves the whole remaining curve, its end point included.
    _start += _target->getPosition() - _previous;
    _previous = _start + offset;
    _target->setPosition(_previous);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const
{
    // Seen from the end point, the control points swap and every offset flips.
    const Vec2 back = -_config.endPosition;
    // With x values 10, 40 and 100 for the two control points and the end, the reverse gets -60,
    // -90 and -100.
    return create(_duration, BezierConfig{_config.controlPoint2 + back, _config.controlPoint1 + back, back});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    // Kept apart from _config, which each start overwrites with offsets; a later start can then
    // convert the same points again.
    _absolute = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // Has to follow the base call, which sets _start. An end at 100 with the node at 30 becomes an
    // offset of 70.
    _config = BezierConfig{_absolute.controlPoint1 - _start, _absolute.controlPoint2 - _start,
                           _absolute.endPosition - _start};
}

// Passes on the absolute points, as _config may already hold offsets from this run's start.
BezierTo* BezierTo::clone() const { return create(_duration, _absolute); }

} // namespace engine
