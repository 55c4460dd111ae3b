#pragma once

#include "engine/Director.h"
#include "engine/platform/GLWindow.h"

#include <cstdint>
#include <string>
#include <vector>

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
    // The window's icon as PNG bytes (desktop); empty: the window manager's own.
    std::vector<std::uint8_t> iconPng;
    // How the design area meets the window, headless as on the desktop.
    Director::ResolutionPolicy resolutionPolicy = Director::ResolutionPolicy::SHOW_ALL;
    long frames = -1;        // -1: until the director ends
    bool fixedDelta = false; // every frame steps one frame interval, back to back
    // Desktop only: no display (SDL's offscreen driver), and the last frame saved as PNG.
    bool offscreen = false;
    std::string screenshotPath;
};

// The game's side of the application: the platform calls these at start, when the
// application goes to the background and comes back (a phone's: a desktop window that is
// minimised keeps running), and destroys the delegate at exit.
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
//
// Every backend ends its run through the director: the window's close button asks the running
// scene first (Director::requestQuit, the player's request), and SIGTERM and SIGINT do the same
// as the system's request, so a scene can leave its room before the program exits.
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

    // Desktop: where the window opens; call before run(). By default the options' size,
    // centred, not fullscreen. After run(), where the window was when it closed (its size and
    // place out of fullscreen, and whether it was fullscreen), for the next run.
    void setWindowPlacement(const WindowPlacement& placement) { _placement = placement; }
    const WindowPlacement& getWindowPlacement() const { return _placement; }

protected:
    // The director for a view of `framePixels`, with the options' fit and clock.
    Director* startDirector(const Size& framePixels) const;
    // Hands the signals that arrived (QuitSignals) to the director as the system's requests.
    static void answerQuitSignals(Director& director);

    const ApplicationOptions _options;
    WindowPlacement _placement;
};

} // namespace engine
