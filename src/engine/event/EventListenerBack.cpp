/*
 * Builds back-key listeners; a clone goes through create() with the same callback, then takes over
 * the enabled flag but no registration.
 */
#include "engine/event/EventListenerBack.h"

namespace engine {

EventListenerBack* EventListenerBack::create(Callback onBack)
{
    auto* listener = createAutoreleased<EventListenerBack>();
    listener->onBack = std::move(onBack);
    return listener;
}

EventListenerBack* EventListenerBack::clone() const
{
    auto* copy = create(onBack);
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
