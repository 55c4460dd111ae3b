/*
 * Builds and copies one-finger touch listeners, and answers for the list of claimed fingers by
 * comparing Touch addresses.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    // The claimed fingers are not copied: the clone starts with none, even while the original is
    // following a touch.
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->onMouseScroll = onMouseScroll;
    copy->_swallowTouches = _swallowTouches;
    copy->setEnabled(isEnabled());
    return copy;
}

bool EventListenerTouchOneByOne::claims(const Touch* touch) const
{
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::forget(const Touch* touch)
{
    // Does nothing when the finger was not claimed.
    std::erase(_claimedTouches, touch);
}

} // namespace engine
