#pragma once

#include "engine/Application.h"

namespace engine {

// The SDL2 window backend: an OpenGL ES 2.0 window (or an offscreen one, for screenshots
// without a display) with the design area fitted to it by width, frames at 60 per second
// (vsync when the display gives it, else paced by sleeping), and the platform's events turned
// into the engine's: mouse and fingers become touches in design points (y up), Escape and the
// Android back key become KEY_BACK, typed text goes to TextInput, the close button ends the
// director, and minimising, hiding or sending the application to the background calls the
// delegate's background handler (restoring it, the foreground handler). Losing keyboard focus
// does neither.
class DesktopApplication : public Application {
public:
    using Application::Application;

    // Exit code 1 when the window or GL context cannot be made or the screenshot not saved.
    int run(ApplicationDelegate& delegate) override;
};

} // namespace engine
