/*
 * Scales time for one wrapped action, which receives the start, stop and reverse calls made on the
 * wrapper.
 */
#include "engine/action/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) { return createAutoreleased<Speed>(action, speed); }

bool Speed::init(Action* action, float speed)
{
    if (!action) return false;
    _inner = action;
    _speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const
{
    // An inner action without a reverse, such as TintTo, gives nullptr, and so does this one.
    Action* back = _inner->reverse();
    return back ? create(back, _speed) : nullptr;
}

} // namespace engine
