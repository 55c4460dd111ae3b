#pragma once

#include "engine/platform/GLWindow.h"

namespace engine {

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
    virtual ~Application() = default;

    // Starts the delegate and runs frames until the director ends or the backend's frame
    // limit is reached. Returns the process exit code.
    virtual int run(ApplicationDelegate& delegate) = 0;

    // Forwarded to the delegate by the backend when the platform says so; tests call them.
    void enterBackground(ApplicationDelegate& delegate) { delegate.applicationDidEnterBackground(); }
    void enterForeground(ApplicationDelegate& delegate) { delegate.applicationWillEnterForeground(); }
};

} // namespace engine
