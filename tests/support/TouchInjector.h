#pragma once

#include "engine/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine::testing {

// Feeds fingers and keys to the running director's dispatcher the way a platform backend
// does, in design points. Finger ids default to 0, so single-finger tests need not name one.
class TouchInjector {
public:
    void down(const Vec2& point, int id = 0) { dispatcher().handleTouchesBegin({id}, {point}); }
    void move(const Vec2& point, int id = 0) { dispatcher().handleTouchesMove({id}, {point}); }
    void up(const Vec2& point, int id = 0) { dispatcher().handleTouchesEnd({id}, {point}); }
    // Cancels the finger where it is, as the system does when it takes the screen away.
    void cancel(int id = 0)
    {
        if (Touch* touch = dispatcher().getTouch(id)) dispatcher().handleTouchesCancel({id}, {touch->getLocation()});
    }

    void tap(const Vec2& point, int id = 0)
    {
        down(point, id);
        up(point, id);
    }

    // Down at `from`, `steps` moves along the straight line, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 0)
    {
        down(from, id);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), id);
        up(to, id);
    }

    // `modifiers`: EventKeyboard::Modifier bits held with the key (Ctrl+V, Shift+Tab).
    void pressKey(EventKeyboard::KeyCode key, unsigned modifiers = 0)
    {
        dispatcher().handleKey(key, true, modifiers);
        dispatcher().handleKey(key, false, modifiers);
    }

private:
    static EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }
};

} // namespace engine::testing
