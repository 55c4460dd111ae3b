/*
 * Moves a node to a fresh random position on every update, between saving its position at the
 * start and restoring it at the stop.
 */
#include "objects/ScreenShake.h"

#include "objects/RandomUnit.h"

#include "engine/scene/Node.h"

ScreenShake* ScreenShake::actionWithDuration(float duration, float horizontal, float vertical)
{
    auto* shake = new ScreenShake();
    shake->initWithDuration(duration, horizontal, vertical);
    shake->autorelease();
    return shake;
}

ScreenShake* ScreenShake::actionWithDuration(float duration, float strength)
{
    return actionWithDuration(duration, 0, strength);
}

bool ScreenShake::initWithDuration(float duration, float horizontal, float vertical)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    _seconds = duration;
    _horizontal = horizontal;
    _vertical = vertical;
    return true;
}

float ScreenShake::fgRangeRand(float min, float max)
{
    return randomUnit() * (max - min) + min;
}

ScreenShake* ScreenShake::clone() const
{
    // The copy gets the duration and strengths but no start position, which is taken in
    // startWithTarget.
    return actionWithDuration(_seconds, _horizontal, _vertical);
}

ScreenShake* ScreenShake::reverse() const
{
    return clone();
}

void ScreenShake::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void ScreenShake::stop()
{
    if (_target) _target->setPosition(_startPosition);
    ActionInterval::stop();
}

void ScreenShake::update(float)
{
    // Progress is ignored, so the shake keeps its full strength to the end. With horizontal
    // strength 0 the draw is u * 0 + 0, which holds x at 0.
    _target->setPosition(fgRangeRand(-_horizontal, _horizontal), fgRangeRand(-_vertical, _vertical));
}
