#pragma once

#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

// The back key (Escape on the desktop, the phone's back key) for what is on top. Bound to a
// node, the listener is offered the key only while the node is running and shown (it and every
// ancestor visible); the front-most listener is offered it first, and the first one that takes
// it (onBack returns true) ends its way: the dialog or panel on top closes, and only that one.
// A key taken this way does not reach the keyboard listeners as a released KEY_BACK. The key
// counts when it comes up.
class EventListenerBack : public EventListener {
public:
    using Callback = std::function<bool()>;

    static EventListenerBack* create(Callback onBack);
    EventListenerBack() : EventListener(Type::BACK) {}

    Callback onBack;

    bool checkAvailable() const override { return static_cast<bool>(onBack); }
    EventListenerBack* clone() const override;

protected:
    ~EventListenerBack() override = default;
};

} // namespace engine
