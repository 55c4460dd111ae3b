/*
 * Opens the window, lets the delegate launch and runs the frame loop until the director ends or
 * the frame limit is reached. Each round first drains SDL's queue through EventPump, which turns
 * events into touches, keys, text and background changes, then runs one director step, takes the
 * screenshot if this was the last frame, swaps and, where needed, sleeps. The director links the
 * parts: it owns the renderer and gives the visible size to which both the viewport and the touch
 * positions are scaled.
 */
#include "engine/platform/DesktopApplication.h"

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/GLWindow.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextInput.h"
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <thread>

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

KeyCode keyCodeFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    default: break;
    }
    // SDL's codes for digits and for letters are consecutive, so an offset is enough: SDLK_c is 2
    // past SDLK_a and gives 'C'. This relies on KeyCode using the ASCII values of digits and
    // capitals. Keys without a counterpart give KEY_NONE, which the pump drops.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('A' + (key - SDLK_a));
    return KeyCode::KEY_NONE;
}

// The design area fitted by width into the window's pixels.
void fitView(GLWindow& window)
{
    Director* director = Director::getInstance();
    // These are pixels, which on a high-density display can outnumber the window units that mouse
    // positions come in; fromWindow therefore scales by the window size instead.
    const Size pixels = window.getDrawableSize();
    director->setFrameSize(pixels);
    director->getRenderer().setViewport(pixels, director->getVisibleSize());
}

// Turns one window's SDL events into the engine's.
class EventPump {
public:
    // Both references are kept, so the delegate and the window must outlive the pump.
    EventPump(ApplicationDelegate& delegate, GLWindow& window) : _delegate(delegate), _window(window) {}

    void handle(const SDL_Event& event)
    {
        Director* director = Director::getInstance();
        EventDispatcher& dispatcher = director->getEventDispatcher();
        switch (event.type) {
        case SDL_QUIT: director->end(); break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers come as finger events as well; their copies as mouse events are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                _mouseDown = true;
                dispatcher.handleTouchesBegin({kMouseTouchId}, {fromWindow(event.button.x, event.button.y)});
            } else if (_mouseDown) {
                _mouseDown = false;
                dispatcher.handleTouchesEnd({kMouseTouchId}, {fromWindow(event.button.x, event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown)
                dispatcher.handleTouchesMove({kMouseTouchId}, {fromWindow(event.motion.x, event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, dispatcher); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped: a held key gives one press and one release.
            if (event.key.repeat) break;
            const KeyCode code = keyCodeFor(event.key.keysym.sym);
            if (code != KeyCode::KEY_NONE) dispatcher.handleKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: TextInput::deliver(event.text.text); break;
        default: break;
        }
    }

    bool inBackground() const { return _inBackground; }

private:
    // Finger ids start at 1 and count up, so the mouse never shares an id with a finger.
    static constexpr int kMouseTouchId = 0;

    void handleWindow(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: toBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: toForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: fitView(_window); break;
        default: break; // focus changes leave the game running
        }
    }

    void handleFinger(const SDL_TouchFingerEvent& event, EventDispatcher& dispatcher)
    {
        const Size visible = Director::getInstance()->getVisibleSize();
        // SDL gives finger positions as fractions from 0 to 1 with y growing downwards, while the
        // engine's y grows upwards: y 0.25 with a visible height of 800 gives 600.
        const Vec2 point{event.x * visible.width, (1 - event.y) * visible.height};
        auto found = _fingers.find(event.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // A second press of a finger that is already down is ignored, so each begin gets its
            // own id.
            if (found != _fingers.end()) return;
            const int id = _nextFingerId++;
            _fingers.emplace(event.fingerId, id);
            dispatcher.handleTouchesBegin({id}, {point});
            return;
        }
        // Happens for fingers forgotten by cancelTouches: their later moves and releases are
        // dropped until they press again.
        if (found == _fingers.end()) return;
        const int id = found->second;
        if (event.type == SDL_FINGERMOTION) {
            dispatcher.handleTouchesMove({id}, {point});
        } else {
            _fingers.erase(found);
            dispatcher.handleTouchesEnd({id}, {point});
        }
    }

    Vec2 fromWindow(int x, int y) const
    {
        const Size window = _window.getWindowSize();
        const Size visible = Director::getInstance()->getVisibleSize();
        // Guards the divisions below against a window without an area. Otherwise y is flipped and
        // scaled: y 100 in a window 400 high, with a visible height of 800, gives (400 - 100) *
        // 800 / 400 = 600.
        if (window.width <= 0 || window.height <= 0) return Vec2::ZERO;
        return Vec2{x * visible.width / window.width, (window.height - y) * visible.height / window.height};
    }

    void toBackground()
    {
        // Several events can report the same change, for example hidden and minimized, and the
        // delegate is told just once. Held touches are cancelled first, so the game has none left
        // when it hears of the background.
        if (_inBackground) return;
        _inBackground = true;
        cancelTouches();
        _delegate.applicationDidEnterBackground();
    }

    void toForeground()
    {
        if (!_inBackground) return;
        _inBackground = false;
        _delegate.applicationWillEnterForeground();
    }

    // A finger or button held while the window goes away never comes up.
    void cancelTouches()
    {
        EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
        if (_mouseDown) dispatcher.handleTouchesCancel({kMouseTouchId}, {Vec2::ZERO});
        for (const auto& [finger, id] : _fingers) dispatcher.handleTouchesCancel({id}, {Vec2::ZERO});
        _mouseDown = false;
        _fingers.clear();
    }

    ApplicationDelegate& _delegate;
    GLWindow& _window;
    bool _inBackground = false;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFingerId = 1;
};

bool saveScreenshot(const GLRenderer& renderer, const Size& pixels, const std::string& path)
{
    const std::vector<std::uint8_t> rgba = renderer.readPixels();
    Image image;
    // The size tells how to cut the bytes into rows, so it must be the size of the area the
    // renderer read.
    if (!image.initWithRawData(rgba.data(), static_cast<int>(pixels.width), static_cast<int>(pixels.height)) ||
        !image.saveToFile(path)) {
        logError("cannot save the screenshot to " + path);
        return false;
    }
    logInfo("screenshot saved to " + path);
    return true;
}

} // namespace

int DesktopApplication::run(ApplicationDelegate& delegate)
{
    GLWindow::Options windowOptions;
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
    // The director takes ownership, and this plain pointer stays behind for the screenshot; it
    // must not be used after resetInstance.
    GLRenderer* renderer = ownedRenderer.get();
    director->setRenderer(std::move(ownedRenderer));
    if (_options.fixedDelta) director->setFixedDelta(static_cast<float>(director->getAnimationInterval()));
    fitView(*window);

    int code = 0;
    // A failed launch skips the loop but still passes through the teardown at the end.
    if (!delegate.applicationDidFinishLaunching()) {
        code = 1;
    } else {
        // The delegate sets the design size; the view follows it.
        fitView(*window);
        EventPump pump(delegate, *window);
        // With vsync the swap does the waiting, and with a fixed delta the frames run as fast as
        // they can; only the remaining case needs the sleep.
        const bool paced = !_options.fixedDelta && !window->hasVsync();
        using clock = std::chrono::steady_clock;
        auto nextFrame = clock::now();
        // A negative limit means no limit, and 0 runs no frame. The counter goes up only after
        // mainLoop, so rounds spent waiting do not count.
        for (long frame = 0; !director->isEnded() && (_options.frames < 0 || frame < _options.frames);) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) pump.handle(event);
            if (director->isEnded()) break;
            if (!director->isAnimating()) {
                // Stopped in the background: wait for the platform instead of spinning.
                SDL_WaitEventTimeout(nullptr, 100);
                // Without this, the deadline would lie far in the past after a pause, and the loop
                // would run frames without sleeping until it had caught up.
                nextFrame = clock::now();
                continue;
            }
            director->mainLoop();
            ++frame;
            // Worked out after mainLoop, since that step may itself end the director. The
            // screenshot has to come before the swap, after which the back buffer's content is
            // undefined.
            const bool last = director->isEnded() || frame == _options.frames;
            if (last && !_options.screenshotPath.empty() &&
                !saveScreenshot(*renderer, window->getDrawableSize(), _options.screenshotPath))
                code = 1;
            window->swap();
            if (paced) {
                // The interval is added to the previous deadline and not to the current time, so
                // small delays do not add up. At 1/60 s, a frame that starts on time and takes 5
                // ms sleeps for about 11.7 ms.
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
