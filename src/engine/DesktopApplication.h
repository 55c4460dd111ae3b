#pragma once

#include "engine/Application.h"

#include <string>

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
    struct Options {
        int width = 405, height = 720; // window size in screen coordinates
        long frames = -1;              // -1: until the director ends
        bool fixedDelta = false;       // every frame steps 1/60 s, back to back
        bool offscreen = false;        // no display: SDL's offscreen driver
        std::string screenshotPath;    // when set, the last frame is saved there as PNG
    };

    explicit DesktopApplication(Options options) : _options(std::move(options)) {}

    // Exit code 1 when the window or GL context cannot be made or the screenshot not saved.
    int run(ApplicationDelegate& delegate) override;

private:
    Options _options;
};

} // namespace engine
