#include "engine/DesktopApplication.h"

#include "engine/Director.h"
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
    GLWindow::Options windowOptions;
    windowOptions.title = _options.title;
    windowOptions.width = _options.width;
    windowOptions.height = _options.height;
    windowOptions.offscreen = _options.offscreen;
    windowOptions.resizable = !_options.offscreen;
    windowOptions.attributes = delegate.contextAttributes();
    std::unique_ptr<GLWindow> window = GLWindow::create(windowOptions);
    if (!window) return 1;
    // SDL starts with text events on; the edit box asks for them when it needs them.
    if (!TextInput::isActive()) SDL_StopTextInput();

    Director* director = Director::getInstance();
    auto ownedRenderer = std::make_unique<GLRenderer>();
    GLRenderer* renderer = ownedRenderer.get();
    director->setRenderer(std::move(ownedRenderer));
    if (_options.fixedDelta) director->setFixedDelta(static_cast<float>(director->getAnimationInterval()));
    fitViewToWindow(*window);

    int code = 0;
    if (!delegate.applicationDidFinishLaunching()) {
        code = 1;
    } else {
        // The delegate sets the design size; the view follows it.
        fitViewToWindow(*window);
        WindowEventPump pump(delegate, *window);
        const bool paced = !_options.fixedDelta && !window->hasVsync();
        using clock = std::chrono::steady_clock;
        auto nextFrame = clock::now();
        for (long frame = 0; !director->isEnded() && (_options.frames < 0 || frame < _options.frames);) {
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
                // Stopped in the background: wait for the platform instead of spinning.
                SDL_WaitEventTimeout(nullptr, 100);
                nextFrame = clock::now();
                continue;
            }
            director->mainLoop();
            ScreenCapture::serve(*renderer, window->getDrawableSize());
            ++frame;
            const bool last = director->isEnded() || frame == _options.frames;
            if (last && !_options.screenshotPath.empty() &&
                !ScreenCapture::save(*renderer, window->getDrawableSize(), _options.screenshotPath))
                code = 1;
            window->swap();
            if (paced) {
                nextFrame += std::chrono::duration_cast<clock::duration>(
                    std::chrono::duration<double>(director->getAnimationInterval()));
                std::this_thread::sleep_until(nextFrame);
            }
        }
    }
    // Scenes and GL objects go while the context is still there.
    Director::resetInstance();
    window.reset();
    return code;
}

} // namespace engine
