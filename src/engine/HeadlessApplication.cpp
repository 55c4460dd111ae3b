/*
 * Drives the director from a plain loop with no window: each pass answers signals, runs a frame,
 * refuses waiting captures and then sleeps unless a fixed step is set.
 */
#include "engine/HeadlessApplication.h"

#include "engine/Director.h"
#include "engine/QuitSignals.h"
#include "engine/ScreenCapture.h"
#include "engine/render/Texture2D.h"

#include <chrono>
#include <thread>

namespace engine {

int HeadlessApplication::run(ApplicationDelegate& delegate)
{
    const QuitSignals signals;
    // Nothing is ever uploaded, so pictures need not keep their pixels.
    Texture2D::setPixelsKept(false);
    // Its destructor puts the setting back on both return paths, the early one included.
    struct KeptAgain {
        ~KeptAgain() { Texture2D::setPixelsKept(true); }
    } keptAgain;
    Director* director = startDirector(Size{static_cast<float>(_options.width), static_cast<float>(_options.height)});
    if (!delegate.applicationDidFinishLaunching()) return 1;

    using clock = std::chrono::steady_clock;
    auto nextFrame = clock::now();
    for (long frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
        answerQuitSignals(*director);
        director->mainLoop();
        if (director->isEnded()) break;
        ScreenCapture::refuse("a headless run draws nothing");
        if (_options.fixedDelta) continue;
        // The deadline advances from the previous deadline, not from now, so sleep overshoot does
        // not add up and a late frame shortens the next wait.
        nextFrame += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        std::this_thread::sleep_until(nextFrame);
    }
    Director::resetInstance();
    return 0;
}

} // namespace engine
