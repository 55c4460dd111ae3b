/*
 * Translates SDL events into calls on the director, its event dispatcher, the text input and the
 * application delegate. handle() sorts events by type and passes window and finger events on to
 * their own handlers. The held button and the finger map record which touches have begun, so that
 * moves and ends are sent only for those. Going to the background cancels and forgets them all,
 * and a flag pairs each departure with one return.
 */
#include "engine/WindowEventPump.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/event/Touch.h"
#include "engine/platform/GLWindow.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"

#include <SDL.h>

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

KeyCode keyCodeFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    default: break;
    }
    // SDL numbers letter keys by their lower-case characters, so SDLK_c becomes 'C'; the casts
    // need KeyCode to use the character values of digits and capitals. Keys outside the table give
    // KEY_NONE, which handle() drops.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('A' + (key - SDLK_a));
    return KeyCode::KEY_NONE;
}

} // namespace

void fitViewToWindow(GLWindow& window)
{
    Director* director = Director::getInstance();
    const Size pixels = window.getDrawableSize();
    // The frame size goes in first because the visible size follows from it: with a 640 x 480
    // design, a 1280 x 720 window shows 640 x 360 points, and the viewport needs that new value.
    director->setFrameSize(pixels);
    director->getRenderer().setViewport(pixels, director->getVisibleSize());
}

void WindowEventPump::handle(const SDL_Event& event)
{
    Director* director = Director::getInstance();
    EventDispatcher& dispatcher = director->getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT: director->end(); break;
    case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Fingers come as finger events as well; their copies as mouse events are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // A release or move counts only after a press seen here. One that arrives after the touch
        // was cancelled is ignored.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            _mouseDown = true;
            dispatcher.handleTouchesBegin({kMouseTouchId}, {fromWindow(event.button.x, event.button.y)});
        } else if (_mouseDown) {
            _mouseDown = false;
            dispatcher.handleTouchesEnd({kMouseTouchId}, {fromWindow(event.button.x, event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown)
            dispatcher.handleTouchesMove({kMouseTouchId}, {fromWindow(event.motion.x, event.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger, dispatcher); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats key-down while a key is held; listeners hear only the first.
        if (event.key.repeat) break;
        const KeyCode code = keyCodeFor(event.key.keysym.sym);
        if (code != KeyCode::KEY_NONE) dispatcher.handleKey(code, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT: TextInput::deliver(event.text.text); break;
    default: break;
    }
}

void WindowEventPump::handleWindow(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: toBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: toForeground(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: fitViewToWindow(_window); break;
    default: break; // focus changes leave the game running
    }
}

void WindowEventPump::handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& dispatcher)
{
    // Finger positions come normalised to the window, 0..1 from the top left.
    const Size visible = Director::getInstance()->getVisibleSize();
    // The y axis is flipped: (0.25, 0.25) in a 640 x 480 view becomes (160, 360).
    const Vec2 point{event.x * visible.width, (1 - event.y) * visible.height};
    auto found = _fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (found != _fingers.end()) return;
        // The counter is not reset when fingers lift, so a finger put down again gets a new touch
        // id.
        const int id = _nextFingerId++;
        _fingers.emplace(event.fingerId, id);
        dispatcher.handleTouchesBegin({id}, {point});
        return;
    }
    // Fingers that were cancelled or never came down have no entry, and their events are dropped.
    if (found == _fingers.end()) return;
    const int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        dispatcher.handleTouchesMove({id}, {point});
    } else {
        // The finger is forgotten before the listeners run; its id was copied earlier because
        // erasing invalidates the iterator.
        _fingers.erase(found);
        dispatcher.handleTouchesEnd({id}, {point});
    }
}

Vec2 WindowEventPump::fromWindow(int x, int y) const
{
    // SDL gives mouse positions in window units, which can differ from drawable pixels on dense
    // displays, hence getWindowSize(). In a 1280 x 720 window showing 640 x 360 points, (320, 180)
    // becomes (160, 270).
    const Size window = _window.getWindowSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    if (window.width <= 0 || window.height <= 0) return Vec2::ZERO;
    return Vec2{x * visible.width / window.width, (window.height - y) * visible.height / window.height};
}

void WindowEventPump::toBackground()
{
    if (_inBackground) return;
    _inBackground = true;
    cancelTouches();
    _delegate.applicationDidEnterBackground();
}

void WindowEventPump::toForeground()
{
    // A window shown for the first time also lands here, with no departure before it, and the
    // delegate hears nothing.
    if (!_inBackground) return;
    _inBackground = false;
    _delegate.applicationWillEnterForeground();
}

// A finger or button held while the window goes away never comes up.
void WindowEventPump::cancelTouches()
{
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    auto cancel = [&dispatcher](int id) {
        // The touch is cancelled where the dispatcher last had it, or at the origin if it knows no
        // such touch.
        const Touch* touch = dispatcher.getTouch(id);
        dispatcher.handleTouchesCancel({id}, {touch ? touch->getLocation() : Vec2::ZERO});
    };
    if (_mouseDown) cancel(kMouseTouchId);
    for (const auto& [finger, id] : _fingers) cancel(id);
    _mouseDown = false;
    _fingers.clear();
}

} // namespace engine
