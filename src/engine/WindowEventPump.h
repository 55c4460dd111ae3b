#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_TouchFingerEvent;

namespace engine {

class ApplicationDelegate;
class EventDispatcher;
class GLWindow;

// Fits the director's design area by width into the window's pixels.
void fitViewToWindow(GLWindow& window);

// Turns one window's SDL events into the engine's: the left mouse button and fingers become
// touches in design points (y up), Escape and the Android back key KEY_BACK, typed text goes
// to TextInput, the close button ends the director. Minimising or hiding the window, or the
// application going to the background, calls the delegate's background handler once (held
// touches are cancelled first); restoring or showing it calls the foreground handler once.
// Focus changes do neither. A resized window gets its view fitted again.
class WindowEventPump {
public:
    WindowEventPump(ApplicationDelegate& delegate, GLWindow& window) : _delegate(delegate), _window(window) {}

    void handle(const SDL_Event& event);
    bool inBackground() const { return _inBackground; }

    // The touch id of the mouse; fingers are numbered from 1 in the order they come down.
    static constexpr int kMouseTouchId = 0;

private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& dispatcher);
    Vec2 fromWindow(int x, int y) const;
    void toBackground();
    void toForeground();
    void cancelTouches();

    ApplicationDelegate& _delegate;
    GLWindow& _window;
    bool _inBackground = false;
    bool _mouseDown = false;
    std::map<std::int64_t, int> _fingers; // SDL finger id → touch id
    int _nextFingerId = 1;
};

} // namespace engine
