#include "engine/platform/GLWindow.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// Mesa keeps some allocations for the life of the process, and SDL unloads the driver when
// video stops, which leaves the leak checker with stacks it cannot name. Sanitizer builds keep
// the driver's libraries mapped and name them here. On an X display SDL also opens a D-Bus
// connection whose buffers libdbus keeps until exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libgallium\nleak:libglapi\nleak:libLLVM\nleak:libdbus\n";
}

// The checker's records of the dynamic TLS blocks that the driver's threads take can be stale
// by exit, and reading them there crashed it (GCC 12's leak checker, depending on where the
// blocks fell). Those blocks are the driver's, whose leaks are named above anyway: leave them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {
void keepDriverMapped()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") || std::strstr(name, "gallium") ||
                         std::strstr(name, "glapi") || std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}
} // namespace
#endif

namespace engine {

namespace {

// Whether a window there would show on a display, at least its top-left corner: a place kept
// from a display that has gone since is not.
bool onSomeDisplay(const SDL_Rect& window)
{
    for (int i = 0, displays = SDL_GetNumVideoDisplays(); i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Point corner{window.x, window.y};
        if (SDL_PointInRect(&corner, &bounds)) return true;
    }
    return false;
}

// A window manager takes a new window's place as it sees fit (some put the frame's corner where
// the window itself asked to be) and SDL learns the frame's size only once it has. A window
// asked to a place again after that is put exactly where SDL reads places back, so a place read
// back at exit opens there at the next start. At most kSettleMs are spent waiting.
void keepPlace(SDL_Window* window, int x, int y)
{
    constexpr Uint32 kSettleMs = 300, kStillMs = 60, kPollMs = 10;
    const Uint32 start = SDL_GetTicks();
    Uint32 stillSince = start;
    int lastX = x, lastY = y;
    while (SDL_GetTicks() - start < kSettleMs && SDL_GetTicks() - stillSince < kStillMs) {
        SDL_Delay(kPollMs);
        SDL_PumpEvents();
        int atX = 0, atY = 0;
        SDL_GetWindowPosition(window, &atX, &atY);
        if (atX != lastX || atY != lastY) stillSince = SDL_GetTicks();
        lastX = atX, lastY = atY;
    }
    SDL_SetWindowPosition(window, x, y);
}

// The picture the window manager shows for the window, from PNG bytes; a log line when they are
// no picture.
void setIcon(SDL_Window* window, const std::vector<std::uint8_t>& png)
{
    Image picture;
    if (!picture.initWithImageData(png.data(), png.size())) {
        logWarning("the window's icon is not a picture");
        return;
    }
    // SDL only reads the pixels.
    auto* pixels = const_cast<std::uint8_t*>(picture.getData().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.getWidth(), picture.getHeight(), 32,
                                                              picture.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning(std::string("cannot make the window's icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

struct GLWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    ~Handles()
    {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<GLWindow> GLWindow::create(const Options& options)
{
    auto handles = std::make_unique<Handles>();
    if (options.offscreen) {
        const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
        if (current && std::strcmp(current, "offscreen") != 0) {
            logError(std::string("cannot make an offscreen window: video already runs on \"") + current + "\"");
            return nullptr;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    handles->videoStarted = true;

    const ContextAttributes& a = options.attributes;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Shown once it has its icon, so the window manager never shows another one first.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const bool placed = options.positioned && !options.offscreen &&
                        onSomeDisplay(SDL_Rect{options.x, options.y, options.width, options.height});
    handles->window = SDL_CreateWindow(options.title.c_str(), placed ? options.x : SDL_WINDOWPOS_CENTERED,
                                       placed ? options.y : SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                       flags);
    if (!handles->window) {
        logError(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (!options.iconPng.empty()) setIcon(handles->window, options.iconPng);
    SDL_ShowWindow(handles->window);
    if (placed) keepPlace(handles->window, options.x, options.y);
    // Made windowed first, so that leaving fullscreen later finds the window's own place.
    if (options.fullscreen && !options.offscreen) SDL_SetWindowFullscreen(handles->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) {
        logError(std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError());
        return nullptr;
    }
#if defined(__SANITIZE_ADDRESS__)
    keepDriverMapped();
#endif
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < a.stencilBits) logWarning("the GL context has " + std::to_string(stencil) + " stencil bits");

    std::unique_ptr<GLWindow> window(new GLWindow());
    window->_vsync = !options.offscreen && options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) SDL_GL_SetSwapInterval(0);
    window->_handles = std::move(handles);
    window->_windowed = WindowPlacement{options.width, options.height, placed, options.x, options.y, false};
    if (!window->isFullscreen()) window->keepWindowedPlacement();
    return window;
}

GLWindow::~GLWindow() = default;

Size GLWindow::getWindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(_handles->window, &w, &h);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

Size GLWindow::getDrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_handles->window, &w, &h);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

unsigned GLWindow::getWindowId() const { return SDL_GetWindowID(_handles->window); }

void GLWindow::swap() { SDL_GL_SwapWindow(_handles->window); }

bool GLWindow::isFullscreen() const
{
    return (SDL_GetWindowFlags(_handles->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GLWindow::setFullscreen(bool fullscreen)
{
    if (fullscreen == isFullscreen()) return;
    if (fullscreen) keepWindowedPlacement();
    if (SDL_SetWindowFullscreen(_handles->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning(std::string("cannot change to or from fullscreen: ") + SDL_GetError());
}

void GLWindow::keepWindowedPlacement()
{
    SDL_GetWindowSize(_handles->window, &_windowed.width, &_windowed.height);
    SDL_GetWindowPosition(_handles->window, &_windowed.x, &_windowed.y);
    _windowed.positioned = true;
}

WindowPlacement GLWindow::getPlacement() const
{
    if (isFullscreen()) {
        WindowPlacement placement = _windowed;
        placement.fullscreen = true;
        return placement;
    }
    WindowPlacement placement;
    SDL_GetWindowSize(_handles->window, &placement.width, &placement.height);
    SDL_GetWindowPosition(_handles->window, &placement.x, &placement.y);
    placement.positioned = true;
    return placement;
}

} // namespace engine
