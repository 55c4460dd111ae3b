#pragma once

#include "engine/platform/GLWindow.h"

#include <string>

namespace engine {

// What the application tells the engine about itself, and how to run it, when it makes its
// backend. Every default names no game: the engine learns the game's name and sizes from here.
struct ApplicationOptions {
    // The program's name: its data folder ($XDG_DATA_HOME/<name>/, else
    // ~/.local/share/<name>/) and the first word of its log lines.
    std::string name = "engine";
    // The window's title (desktop) and size in screen coordinates; headless, the size of the
    // view the design area is fitted to.
    std::string title = "engine";
    int width = 640, height = 480;
    long frames = -1;        // -1: until the director ends
    bool fixedDelta = false; // every frame steps one frame interval, back to back
    // Desktop only: no display (SDL's offscreen driver), and the last frame saved as PNG.
    bool offscreen = false;
    std::string screenshotPath;
};

// The game's side of the application: the platform calls these at start, when the
// application goes to the background and comes back, and destroys the delegate at exit.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual ContextAttributes contextAttributes() const { return {}; }
    // Builds the first scene; false aborts the start (the program then exits 1).
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// A platform backend: owns the display (or its absence) and runs the frame loop.
// The headless backend, the desktop window and the Android shell implement the same contract.
class Application {
public:
    // Names the program to the engine at once (its data folder and log lines), so make the
    // backend before the data folder is used.
    explicit Application(ApplicationOptions options);
    virtual ~Application() = default;

    // Starts the delegate and runs frames until the director ends or the backend's frame
    // limit is reached. Returns the process exit code.
    virtual int run(ApplicationDelegate& delegate) = 0;

    // Forwarded to the delegate by the backend when the platform says so; tests call them.
    void enterBackground(ApplicationDelegate& delegate) { delegate.applicationDidEnterBackground(); }
    void enterForeground(ApplicationDelegate& delegate) { delegate.applicationWillEnterForeground(); }

protected:
    const ApplicationOptions _options;
};

} // namespace engine
