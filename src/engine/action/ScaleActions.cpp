/*
 * Animates the scale of both axes from the values at the start to end values. The relative version
 * shares the absolute one's update and differs in startWithTarget, where it turns its factors into
 * end values.
 */
#include "engine/action/ScaleActions.h"

#include "engine/action/Interpolate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (_target) _target->setScale(interpolate(_startX, _endX, t), interpolate(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    _factorX = factorX;
    _factorY = factorY;
    // The end values set by this call do not last: startWithTarget replaces them once the target's
    // scale is known.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Relies on the base call having read _startX and _startY. A scale of 2 with factor 1.5 ends
    // at 3, and a second run starts from there and ends at 4.5.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// Copies the factors, not the end values, which belong to the target's scale at the last start.
ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

// A zero factor cannot be undone; it reverses to a zero factor rather than to infinity.
ScaleBy* ScaleBy::reverse() const
{
    // Factors 2 and 0.5 reverse to 0.5 and 2.
    return create(_duration, _factorX != 0 ? 1 / _factorX : 0, _factorY != 0 ? 1 / _factorY : 0);
}

} // namespace engine
