/*
 * Builds and copies the listener: init() stores the name and callback given to create(), and
 * clone() goes through create() again, then carries over the enabled state.
 */
#include "engine/event/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback)
{
    _eventName = eventName;
    _callback = std::move(callback);
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const
{
    auto* copy = create(_eventName, _callback);
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
