#include "engine/DesktopApplication.h"

#include "engine/Director.h"
#include "engine/QuitSignals.h"
#include "engine/ScreenCapture.h"
#include "engine/WindowEventPump.h"
#include "engine/base/Log.h"
#include "engine/platform/GLWindow.h"
#include "engine/platform/TextInput.h"
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

int DesktopApplication::run(ApplicationDelegate& delegate)
{
    const QuitSignals signals;
    GLWindow::Options windowOptions;
    windowOptions.title = _options.title;
    windowOptions.width = _placement.width;
    windowOptions.height = _placement.height;
    windowOptions.positioned = _placement.positioned;
    windowOptions.x = _placement.x;
    windowOptions.y = _placement.y;
    windowOptions.fullscreen = _placement.fullscreen;
    windowOptions.offscreen = _options.offscreen;
    windowOptions.resizable = !_options.offscreen;
    windowOptions.iconPng = _options.iconPng;
    windowOptions.attributes = delegate.contextAttributes();
    std::unique_ptr<GLWindow> window = GLWindow::create(windowOptions);
    if (!window) return 1;
    // SDL starts with text events on; the edit box asks for them when it needs them.
    if (!TextInput::isActive()) SDL_StopTextInput();

    Director* director = Director::getInstance();
    auto ownedRenderer = std::make_unique<GLRenderer>();
    GLRenderer* renderer = ownedRenderer.get();
    director->setRenderer(std::move(ownedRenderer));
    startDirector(window->getDrawableSize());

    int code = 0;
    if (!delegate.applicationDidFinishLaunching()) {
        code = 1;
    } else {
        WindowEventPump pump(delegate, *window);
        using clock = std::chrono::steady_clock;
        auto nextFrame = clock::now();
        for (long frame = 0; !director->isEnded() && (_options.frames < 0 || frame < _options.frames);) {
            answerQuitSignals(*director);
            pump.beginFrame();
            SDL_Event event;
            while (SDL_PollEvent(&event)) pump.handle(event);
            if (director->isEnded()) {
                // Closed by the player: the screen as it stands is the last frame.
                if (!_options.screenshotPath.empty()) {
                    director->stepFrame(0);
                    if (!ScreenCapture::save(*renderer, window->getDrawableSize(), _options.screenshotPath)) code = 1;
                }
                break;
            }
            if (!director->isAnimating()) {
                // Stopped in the background: wait for the platform instead of spinning, but keep
                // the director's clock for a system request's time limit.
                director->mainLoop();
                SDL_WaitEventTimeout(nullptr, 100);
                nextFrame = clock::now();
                continue;
            }
            director->mainLoop();
            ++frame;
            const bool drawn = director->isDrawing();
            if (drawn) {
                ScreenCapture::serve(*renderer, window->getDrawableSize());
                const bool last = director->isEnded() || frame == _options.frames;
                if (last && !_options.screenshotPath.empty() &&
                    !ScreenCapture::save(*renderer, window->getDrawableSize(), _options.screenshotPath))
                    code = 1;
                window->swap();
            }
            // Without a swap that waits for the display, the loop keeps its own time.
            if (!_options.fixedDelta && (!window->hasVsync() || !drawn)) {
                nextFrame += std::chrono::duration_cast<clock::duration>(
                    std::chrono::duration<double>(director->getAnimationInterval()));
                const auto now = clock::now();
                if (nextFrame < now) nextFrame = now;
                std::this_thread::sleep_until(nextFrame);
            } else {
                nextFrame = clock::now();
            }
        }
    }
    if (!_options.offscreen) _placement = window->getPlacement();
    // Scenes and GL objects go while the context is still there.
    Director::resetInstance();
    window.reset();
    return code;
}

} // namespace engine
