#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// Takes every finger of a phase together (pinches, ripples under several fingers). It sees the
// fingers that no one-by-one claimer before it swallowed; it cannot claim or swallow.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    bool checkAvailable() const override
    {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }
    EventListenerTouchAllAtOnce* clone() const override;

protected:
    ~EventListenerTouchAllAtOnce() override = default;
};

} // namespace engine
