#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/Event.h"

namespace engine {

// The mouse wheel turned over a point. It goes where a finger landing there would go: to the
// touch listeners that take the wheel (EventListenerTouchOneByOne::onMouseScroll), front-most
// first, until one takes it.
class EventMouse : public Event {
public:
    // `scroll` in notches of the wheel: y > 0 turned away from the player (up), x > 0 to the
    // right; fractions come from touchpads.
    EventMouse(const Vec2& location, const Vec2& scroll) : Event(Type::MOUSE), _location(location), _scroll(scroll) {}

    // In world design points.
    const Vec2& getLocation() const { return _location; }
    const Vec2& getScroll() const { return _scroll; }

private:
    Vec2 _location;
    Vec2 _scroll;
};

} // namespace engine
