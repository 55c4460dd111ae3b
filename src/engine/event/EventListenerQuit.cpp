/*
 * Builds quit listeners, and clones them by way of create() with the callback and enabled flag
 * carried over.
 */
#include "engine/event/EventListenerQuit.h"

namespace engine {

EventListenerQuit* EventListenerQuit::create(Callback onQuitRequested)
{
    // The inherited init() returns true, so no null check is needed.
    auto* listener = createAutoreleased<EventListenerQuit>();
    listener->onQuitRequested = std::move(onQuitRequested);
    return listener;
}

EventListenerQuit* EventListenerQuit::clone() const
{
    auto* copy = create(onQuitRequested);
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
