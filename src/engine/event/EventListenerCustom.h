/*
 * Declares a listener that pairs an event name with one callback.
 */
#pragma once

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }

    // An empty std::function counts as unavailable, so a listener created without a callback
    // reports false here.
    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    EventListenerCustom* clone() const override;

protected:
    ~EventListenerCustom() override = default;

private:
    // The name has a public getter but the callback has none; friendship is what lets the
    // dispatcher reach _callback.
    friend class EventDispatcher;

    std::string _eventName;
    Callback _callback;
};

} // namespace engine
