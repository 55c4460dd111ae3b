/*
 * Creates and copies the key listener; a clone gets both callbacks and the enabled state, so a new
 * callback member must be added to clone() too.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
