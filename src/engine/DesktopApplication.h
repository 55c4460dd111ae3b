#pragma once

#include "engine/Application.h"

namespace engine {

// The SDL2 window backend: an OpenGL ES 2.0 window (or an offscreen one, for screenshots
// without a display) where the application's placement asks (size, place, fullscreen), with
// the application's icon and the design area fitted to it as the options say; frames at 60 per
// second (vsync when the display gives it, else paced by sleeping). The window's events become
// the engine's through WindowEventPump: the mouse and fingers touches, the wheel scrolling,
// keys, typed and composed text, F11 and Alt+Enter fullscreen, the close button a request to
// quit, and a minimised or hidden window frames that run without drawing.
class DesktopApplication : public Application {
public:
    using Application::Application;

    // Exit code 1 when the window or GL context cannot be made or the screenshot not saved.
    int run(ApplicationDelegate& delegate) override;
};

} // namespace engine
