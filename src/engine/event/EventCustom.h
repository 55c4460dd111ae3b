#pragma once

#include "engine/event/Event.h"

#include <string>

namespace engine {

// A notification by name ("enter_foreground", ...) with an optional pointer that the sender
// and the listeners agree on; the event does not own it.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData)
    {
    }

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _eventName;
    void* _userData;
};

} // namespace engine
