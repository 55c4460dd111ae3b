#pragma once

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

// Hears keys going down and coming up, the back key among them.
class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    Callback onKeyPressed;
    Callback onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

protected:
    ~EventListenerKeyboard() override = default;
};

} // namespace engine
