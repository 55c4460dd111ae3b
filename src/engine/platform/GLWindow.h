#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the application asks of the display before it creates it.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// Where a window is on the desktop and how it shows, in screen coordinates.
struct WindowPlacement {
    int width = 640, height = 480;
    bool positioned = false; // false: centred on the display
    int x = 0, y = 0;        // the top-left corner of what the window draws
    bool fullscreen = false; // the desktop's fullscreen; the rest is where it goes back to
};

// An SDL window with an OpenGL ES 2.0 context made current on the calling thread. The desktop
// application draws into one; tests and benchmarks make offscreen ones.
//
// Offscreen windows use SDL's offscreen video driver (an EGL pbuffer, no display needed). The
// pbuffer keeps the size the window was created with, so make it at its final size.
class GLWindow {
public:
    struct Options {
        std::string title;
        int width = 640, height = 480; // window size in screen coordinates
        // Where it opens; a place off every display centres it. Ignored offscreen.
        bool positioned = false;
        int x = 0, y = 0;
        bool fullscreen = false;
        bool offscreen = false;
        bool resizable = false;
        bool vsync = true; // ignored offscreen, where swaps never wait
        // PNG bytes of the picture the window manager shows for the window; empty: its own.
        std::vector<std::uint8_t> iconPng;
        ContextAttributes attributes;
    };

    // nullptr, with a log line saying why, when SDL's video or the GL ES context cannot be made.
    static std::unique_ptr<GLWindow> create(const Options& options);
    ~GLWindow();

    // Window size in screen coordinates (what mouse events use) and in pixels (what GL draws).
    Size getWindowSize() const;
    Size getDrawableSize() const;
    // Whether swap() waits for the display's refresh.
    bool hasVsync() const { return _vsync; }
    unsigned getWindowId() const;
    void swap();

    // The desktop's fullscreen (the display's own mode kept) on or off.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Where the window is now; while fullscreen, the size and place it goes back to.
    WindowPlacement getPlacement() const;

    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

private:
    GLWindow() = default;

    struct Handles;
    // Remembers where the window is while it is out of fullscreen.
    void keepWindowedPlacement();

    std::unique_ptr<Handles> _handles;
    bool _vsync = false;
    WindowPlacement _windowed;
};

} // namespace engine
