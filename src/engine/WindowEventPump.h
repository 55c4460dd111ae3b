#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseWheelEvent;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;

namespace engine {

class ApplicationDelegate;
class GLWindow;

// Turns one window's SDL events into the engine's. The backend calls beginFrame() before it
// hands over each frame's events.
//
// - The left mouse button and fingers become touches in design points (y up), through the
//   director's fit of the design area into the window. A touch is never lifted in the frame it
//   came down in: a release that would be is held, with everything after it, until the next
//   frame, so a click shorter than a frame is a tap like any other.
// - The wheel scrolls what is under the mouse (EventDispatcher::handleMouseScroll).
// - Escape and the Android back key are KEY_BACK; F11 and Alt+Enter turn the desktop's
//   fullscreen on and off and go no further. Keys carry Shift, Ctrl and Alt; a held Backspace
//   repeats, other keys do not.
// - Typed text goes to TextInput, and so does what an input method is composing.
// - The close button asks the run to end (Director::requestQuit, the player's request).
// - Minimising or hiding the window stops the drawing and restoring or showing it starts it
//   again; the frames keep running (held touches are cancelled first). The application going
//   to the background (a phone's) calls the delegate's background handler once, coming back
//   the foreground handler. Focus changes do nothing. A resized window has the view fitted
//   again at once.
class WindowEventPump {
public:
    WindowEventPump(ApplicationDelegate& delegate, GLWindow& window) : _delegate(delegate), _window(window) {}

    // A new frame starts: what was held back from the last one goes first.
    void beginFrame();
    void handle(const SDL_Event& event);

    // The touch id of the mouse; fingers are numbered from 1 in the order they come down.
    static constexpr int kMouseTouchId = 0;

private:
    struct TouchStep {
        enum Kind { BEGIN, MOVE, END } kind;
        int id;
        Vec2 point;
    };

    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleWheel(const SDL_MouseWheelEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    // Window coordinates (those of mouse events) in design points.
    Vec2 fromWindow(float x, float y) const;
    void touch(TouchStep step);
    void deliver(const TouchStep& step);
    void toBackground();
    void toForeground();
    void cancelTouches();

    ApplicationDelegate& _delegate;
    GLWindow& _window;
    bool _inBackground = false;
    bool _mouseDown = false;
    std::map<std::int64_t, int> _fingers; // SDL finger id → touch id
    int _nextFingerId = 1;
    std::set<int> _down;                  // touch ids the dispatcher holds
    std::set<int> _downThisFrame;
    std::deque<TouchStep> _heldBack;      // for the next frame, in order
};

} // namespace engine
