#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class EventMouse;
class Touch;

// Takes fingers one at a time. onTouchBegan decides whether the listener claims the finger;
// only a claimer hears of that finger again (moved, then ended or cancelled). A swallowing
// claimer hides the finger from every listener after it.
//
// The mouse wheel goes where a finger would: a listener with onMouseScroll is offered the
// wheel turned over a point, in the order a new finger there would be offered, and one that
// takes it (returns true) hides it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    std::function<bool(EventMouse*)> onMouseScroll;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // The fingers this listener claimed that are still down.
    const std::vector<Touch*>& getClaimedTouches() const { return _claimedTouches; }

protected:
    ~EventListenerTouchOneByOne() override = default;

private:
    friend class EventDispatcher;

    bool claims(const Touch* touch) const;
    void forget(const Touch* touch);

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches; // alive while down: the dispatcher holds them
};

} // namespace engine
