/*
 * Creates and copies the listener for whole groups of fingers; clone() copies the four callbacks
 * and the enabled state one by one, so a member added later must be added there as well.
 */
#include "engine/event/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const
{
    auto* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
