/*
 * Sorts SDL events by type and passes them to the director, the event dispatcher, the text input
 * or the delegate. Mouse and finger events are first turned into design points, then become steps
 * that either go straight to the dispatcher or wait in a queue. The queue is emptied as far as
 * possible by beginFrame(), which therefore has to run before the frame's handle() calls. The set
 * of touches that are down links delivery with cancelling, so whatever was begun can be cancelled
 * when the window goes away.
 */
#include "engine/WindowEventPump.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/event/Touch.h"
#include "engine/platform/GLWindow.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/EventDispatcher.h"

#include <SDL.h>

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

// Digits and letters map to their ASCII values, letters in upper case: SDLK_c is 2 past SDLK_a and
// gives 'A' + 2, 'C'. Keys without a mapping give KEY_NONE, which handleKey() drops.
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
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('A' + (key - SDLK_a));
    return KeyCode::KEY_NONE;
}

// Each KMOD mask used here covers the left and the right key, so either side sets the flag.
unsigned modifiersOf(Uint16 held)
{
    unsigned modifiers = 0;
    if (held & KMOD_SHIFT) modifiers |= EventKeyboard::SHIFT;
    if (held & KMOD_CTRL) modifiers |= EventKeyboard::CTRL;
    if (held & KMOD_ALT) modifiers |= EventKeyboard::ALT;
    return modifiers;
}

EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

} // namespace

void WindowEventPump::beginFrame()
{
    _downThisFrame.clear();
    while (!_heldBack.empty()) {
        const TouchStep step = _heldBack.front();
        // A replayed press counts as down in this frame, so its release has to wait once more.
        // With END, BEGIN, END of the mouse queued, the first two go out now and the last END
        // stays for the next frame.
        if (step.kind == TouchStep::END && _downThisFrame.contains(step.id)) break;
        _heldBack.pop_front();
        deliver(step);
    }
}

void WindowEventPump::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: Director::getInstance()->requestQuit(QuitReason::PLAYER); break;
    case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Fingers come as finger events as well; their copies as mouse events are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 point = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            _mouseDown = true;
            touch({TouchStep::BEGIN, kMouseTouchId, point});
        } else if (_mouseDown) {
            // A release counts only after a press seen here. Once cancelTouches() has cleared the
            // flag, the late release of that press is ignored and the dispatcher gets no second
            // ending.
            _mouseDown = false;
            touch({TouchStep::END, kMouseTouchId, point});
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown)
            touch({TouchStep::MOVE, kMouseTouchId,
                   fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        break;
    case SDL_MOUSEWHEEL: handleWheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    case SDL_TEXTINPUT: TextInput::deliver(event.text.text); break;
    case SDL_TEXTEDITING: TextInput::compose(event.edit.text); break;
    default: break;
    }
}

void WindowEventPump::handleWindow(const SDL_WindowEvent& event)
{
    Director* director = Director::getInstance();
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        cancelTouches();
        director->setDrawing(false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: director->setDrawing(true); break;
    // The size is asked of the window because setFrameSize() takes pixels, while SDL's event
    // carries window coordinates.
    case SDL_WINDOWEVENT_SIZE_CHANGED: director->setFrameSize(_window.getDrawableSize()); break;
    default: break; // focus changes leave the game running
    }
}

void WindowEventPump::handleKey(const SDL_KeyboardEvent& event)
{
    const SDL_Keycode key = event.keysym.sym;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // Only the first key-down toggles, so holding F11 switches once. The return lies outside
        // this test, which keeps F11's repeats and release from reaching the dispatcher too.
        if (event.type == SDL_KEYDOWN && !event.repeat) _window.setFullscreen(!_window.isFullscreen());
        return;
    }
    if (event.repeat && key != SDLK_BACKSPACE) return;
    const KeyCode code = keyCodeFor(key);
    if (code != KeyCode::KEY_NONE) dispatcher().handleKey(code, event.type == SDL_KEYDOWN, modifiersOf(event.keysym.mod));
}

void WindowEventPump::handleWheel(const SDL_MouseWheelEvent& event)
{
    // Natural scrolling reports the fingers' direction; the content moves the same way either way.
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    const Vec2 scroll{event.preciseX * sign, event.preciseY * sign};
    if (scroll == Vec2::ZERO) return;
    dispatcher().handleMouseScroll(fromWindow(static_cast<float>(event.mouseX), static_cast<float>(event.mouseY)),
                                   scroll);
}

void WindowEventPump::handleFinger(const SDL_TouchFingerEvent& event)
{
    // Finger positions come normalised to the window, 0..1 from the top left.
    const Size window = _window.getWindowSize();
    // In a window 800 wide, an x of 0.5 becomes 400 before the conversion to design points.
    const Vec2 point = fromWindow(event.x * window.width, event.y * window.height);
    auto found = _fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (found != _fingers.end()) return;
        // The counter is never set back, not even by cancelTouches(), so a new touch cannot be
        // mistaken for an earlier finger's.
        const int id = _nextFingerId++;
        _fingers.emplace(event.fingerId, id);
        touch({TouchStep::BEGIN, id, point});
        return;
    }
    // Motion or release of a finger that is not tracked, such as one dropped by cancelTouches(),
    // is ignored.
    if (found == _fingers.end()) return;
    const int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        touch({TouchStep::MOVE, id, point});
    } else {
        // The finger is forgotten at once even if its END is held back; pressing again in the same
        // frame starts a touch with a new id.
        _fingers.erase(found);
        touch({TouchStep::END, id, point});
    }
}

Vec2 WindowEventPump::fromWindow(float x, float y) const
{
    // Window coordinates and drawable pixels differ on high-density displays.
    const Size window = _window.getWindowSize();
    const Size pixels = _window.getDrawableSize();
    // Avoids dividing by a zero size. Otherwise the point is scaled to pixels: with a window 800
    // wide and a drawable 1600 wide, x = 100 becomes 200.
    if (window.width <= 0 || window.height <= 0) return Vec2::ZERO;
    return Director::getInstance()->convertToDesign(Vec2{x * pixels.width / window.width, y * pixels.height / window.height});
}

void WindowEventPump::touch(TouchStep step)
{
    const bool endsTooSoon = step.kind == TouchStep::END && _downThisFrame.contains(step.id);
    // Once one step waits, all later ones queue behind it, other touches' included, so nothing
    // overtakes a held release. For a press, release and press within one frame, the first BEGIN
    // is delivered and the END and second BEGIN wait.
    if (endsTooSoon || !_heldBack.empty()) {
        _heldBack.push_back(step);
        return;
    }
    deliver(step);
}

void WindowEventPump::deliver(const TouchStep& step)
{
    switch (step.kind) {
    case TouchStep::BEGIN:
        // Both sets are filled at delivery, not at queueing: a BEGIN still waiting is unknown to
        // the dispatcher and needs no cancel.
        _down.insert(step.id);
        _downThisFrame.insert(step.id);
        dispatcher().handleTouchesBegin({step.id}, {step.point});
        break;
    case TouchStep::MOVE: dispatcher().handleTouchesMove({step.id}, {step.point}); break;
    case TouchStep::END:
        _down.erase(step.id);
        dispatcher().handleTouchesEnd({step.id}, {step.point});
        break;
    }
}

void WindowEventPump::toBackground()
{
    // The flag pairs the two delegate calls: a repeated background event does nothing, and
    // toForeground() acts only after a background one.
    if (_inBackground) return;
    _inBackground = true;
    cancelTouches();
    _delegate.applicationDidEnterBackground();
}

void WindowEventPump::toForeground()
{
    if (!_inBackground) return;
    _inBackground = false;
    _delegate.applicationWillEnterForeground();
}

// A finger or button held while the window goes away never comes up.
void WindowEventPump::cancelTouches()
{
    EventDispatcher& events = dispatcher();
    // Waiting steps are dropped before the cancels. A touch whose END was waiting is still in
    // _down, so it is cancelled instead of ended.
    _heldBack.clear();
    for (int id : _down) {
        const Touch* touch = events.getTouch(id);
        // The cancel is sent at the touch's last location known to the dispatcher, or at the
        // origin if it has none for that id.
        events.handleTouchesCancel({id}, {touch ? touch->getLocation() : Vec2::ZERO});
    }
    _down.clear();
    // Forgetting the button and the fingers makes their later motion and release events fall
    // through until a new press.
    _mouseDown = false;
    _fingers.clear();
}

} // namespace engine
