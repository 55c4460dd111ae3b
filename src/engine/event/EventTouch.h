#pragma once

#include "engine/event/Event.h"

#include <vector>

namespace engine {

class Touch;

// One phase of one or more fingers: all fingers that went down (or moved, or were lifted) in
// the same platform event travel together.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches))
    {
    }

    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

} // namespace engine
