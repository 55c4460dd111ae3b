#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

// What the application asks of the display before it creates it.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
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
        bool offscreen = false;
        bool resizable = false;
        bool vsync = true; // ignored offscreen, where swaps never wait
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

    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

private:
    GLWindow() = default;

    struct Handles;
    std::unique_ptr<Handles> _handles;
    bool _vsync = false;
};

} // namespace engine
