// The desktop window's events as the game sees them: a 405 x 720 offscreen window shows the
// 720 x 1280 design area, so a window pixel is 16/9 design points and y points up. Each
// `frame()` of a test is what the backend hands over between two frames.

#include "support/Screenshot.h"

#include "engine/Application.h"
#include "engine/WindowEventPump.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerQuit.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventMouse.h"
#include "engine/event/Touch.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/EventDispatcher.h"

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Counts the background and foreground calls, so a test can tell one notice from a repeated one.
class CountingDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

// Positions are window pixels with y pointing down. The event starts zeroed, and a `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The button state stays zero even for moves made during a drag, so the event alone does not tell
// whether the button is held.
SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1, with y still
// pointing down.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Window events share one SDL type; what happened is in the inner event field.
SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event wheel(int x, int y, float notchesX, float notchesY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.preciseX = notchesX;
    event.wheel.preciseY = notchesY;
    event.wheel.direction = direction;
    return event;
}

SDL_Event text(Uint32 type, const char* utf8)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_TEXTINPUT) SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    else SDL_strlcpy(event.edit.text, utf8, sizeof event.edit.text);
    return event;
}

class WindowEventPumpTest : public OffscreenTest {
protected:
    // Both axes scale by the same factor, 720 / 405 = 1280 / 720 = 16 / 9, so the design area
    // fills the window.
    WindowEventPumpTest() : OffscreenTest(Size{405, 720}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        pump = std::make_unique<WindowEventPump>(delegate, *window);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) { return record("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
        touches->onMouseScroll = [this](EventMouse* e) {
            std::ostringstream line;
            line << "wheel " << e->getLocation().x << "," << e->getLocation().y << " by " << e->getScroll().x << ","
                 << e->getScroll().y;
            log.push_back(line.str());
            return true;
        };
        director->getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* e) { log.push_back("down " + name(code, e)); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* e) { log.push_back("up " + name(code, e)); };
        director->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    }

    void TearDown() override
    {
        pump.reset();
        TextInput::setHandler({});
        TextInput::stop();
        OffscreenTest::TearDown();
    }

    // Builds lines such as "moved 0 144,640": what happened, the touch id, then x and y. The
    // stream prints whole floats without decimals, which keeps the expected strings short.
    void record(const char* what, const Touch* touch)
    {
        std::ostringstream line;
        line << what << " " << touch->getId() << " " << touch->getLocation().x << "," << touch->getLocation().y;
        log.push_back(line.str());
    }

    static std::string name(EventKeyboard::KeyCode code, Event* event)
    {
        std::string named = code == EventKeyboard::KeyCode::KEY_BACK ? "back" : std::to_string(static_cast<int>(code));
        const auto* keys = static_cast<const EventKeyboard*>(event);
        if (keys->isShiftDown()) named = "shift+" + named;
        if (keys->isCtrlDown()) named = "ctrl+" + named;
        if (keys->isAltDown()) named = "alt+" + named;
        return named;
    }

    // The events of one frame, after what the last frame held back.
    void frame(std::initializer_list<SDL_Event> events)
    {
        pump->beginFrame();
        for (const SDL_Event& event : events) pump->handle(event);
    }

    // Declared before the pump, which reports to it, and therefore destroyed after it.
    CountingDelegate delegate;
    std::unique_ptr<WindowEventPump> pump;
    std::vector<std::string> log;
};

TEST_F(WindowEventPumpTest, LeftMouseButtonIsOneTouchInDesignPointsWithYUp)
{
    frame({mouseMotion(10, 10), // no button held: no touch
           mouseButton(SDL_MOUSEBUTTONDOWN, 0, 720), mouseMotion(405, 0)});
    frame({mouseButton(SDL_MOUSEBUTTONUP, 81, 360),
           // Other buttons and the mouse copies SDL makes of fingers are not touches.
           mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 9, 9, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           mouseButton(SDL_MOUSEBUTTONUP, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0", "moved 0 720,1280", "ended 0 144,640"}));
}

TEST_F(WindowEventPumpTest, ATouchIsNeverLiftedInTheFrameItCameDownIn)
{
    // Two clicks, each shorter than a frame, and a finger's tap, all in one frame.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 0, 720), mouseButton(SDL_MOUSEBUTTONUP, 0, 720),
           mouseButton(SDL_MOUSEBUTTONDOWN, 81, 360), mouseButton(SDL_MOUSEBUTTONUP, 81, 360),
           finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0"}));
    frame({});
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0", "ended 0 0,0", "began 0 144,640"}));
    frame({});
    EXPECT_EQ(log.back(), "began 1 360,640") << "what came later waits its turn";
    frame({});
    EXPECT_EQ(log.back(), "ended 1 360,640");
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(WindowEventPumpTest, FingersAreTouchesOfTheirOwn)
{
    frame({finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 78, 1, 0),
           finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), // the same finger again: ignored
           finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f)});
    frame({finger(SDL_FINGERUP, 77, 0.25f, 0.75f), finger(SDL_FINGERUP, 99, 0, 0)}); // never came down
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 180,320", "began 2 720,1280", "moved 2 360,640",
                                             "ended 1 180,320"}));
}

TEST_F(WindowEventPumpTest, TheWheelScrollsWhereTheMouseIsInNotches)
{
    frame({wheel(0, 720, 0, 1), wheel(81, 360, -0.5f, 0), wheel(81, 360, 0, 2, SDL_MOUSEWHEEL_FLIPPED),
           wheel(81, 360, 0, 0)}); // no movement: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"wheel 0,0 by 0,1", "wheel 144,640 by -0.5,0", "wheel 144,640 by -0,-2"}));
}

TEST_F(WindowEventPumpTest, KeysCarryTheirModifiersAndTheFullscreenKeysGoNoFurther)
{
    frame({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE),
           key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_F13),
           key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT), key(SDL_KEYDOWN, SDLK_v, false, KMOD_RCTRL),
           key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, true),
           // A held key other than Backspace does not repeat.
           key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_a, true)});
    EXPECT_EQ(log, (std::vector<std::string>{"down back", "up back", "down back", "up back", "down shift+9", "down ctrl+86",
                                             "down 8", "down 8", "down 65"}));
    log.clear();
    const bool fullscreen = window->isFullscreen();
    frame({key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYUP, SDLK_F11), key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT),
           key(SDL_KEYUP, SDLK_RETURN, false, KMOD_LALT)});
    EXPECT_TRUE(log.empty()) << "F11 and Alt+Enter belong to the window";
    frame({key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN)});
    EXPECT_EQ(log, (std::vector<std::string>{"down 13", "up 13"}));
    window->setFullscreen(fullscreen);
}

TEST_F(WindowEventPumpTest, TypedAndComposedTextGoToTextInput)
{
    std::vector<std::string> seen;
    TextInput::setHandler([&seen](const std::string& typed) { seen.push_back("typed " + typed); },
                          [&seen](const std::string& composing) { seen.push_back("composing " + composing); });
    TextInput::start();
    frame({text(SDL_TEXTEDITING, "Vie"), text(SDL_TEXTEDITING, "Việ"), text(SDL_TEXTEDITING, ""),
           text(SDL_TEXTINPUT, "Việt")});
    EXPECT_EQ(seen, (std::vector<std::string>{"composing Vie", "composing Việ", "composing ", "typed Việt"}));
}

TEST_F(WindowEventPumpTest, MinimisingStopsTheDrawingOnlyAndThePhonesBackgroundIsTheBackground)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool drawing;
        int backgrounds, foregrounds;
    };
    SDL_Event toBackground{}, toForeground{};
    toBackground.type = SDL_APP_WILLENTERBACKGROUND;
    toForeground.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {"focus lost and gained", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, true,
         0, 0},
        {"minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, false, 0, 0},
        {"minimised, then restored", {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)}, true,
         0, 0},
        {"hidden", {windowEvent(SDL_WINDOWEVENT_HIDDEN)}, false, 0, 0},
        {"hidden, then shown", {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)}, true, 0, 0},
        {"the application sent away and back", {toBackground, toForeground}, true, 1, 1},
        {"the application sent away twice", {toBackground, toBackground}, true, 1, 0},
    };
    for (const Case& c : cases) {
        CountingDelegate counted;
        WindowEventPump fresh(counted, *window);
        director->setDrawing(true);
        for (const SDL_Event& event : c.events) fresh.handle(event);
        EXPECT_EQ(director->isDrawing(), c.drawing) << c.name;
        EXPECT_EQ(counted.backgrounds, c.backgrounds) << c.name;
        EXPECT_EQ(counted.foregrounds, c.foregrounds) << c.name;
    }
    director->setDrawing(true);
}

TEST_F(WindowEventPumpTest, TouchesHeldWhenTheWindowGoesAwayAreCancelledWhereTheyAre)
{
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 0, 720), mouseMotion(81, 360), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    frame({finger(SDL_FINGERDOWN, 6, 0, 0), finger(SDL_FINGERUP, 6, 0, 0), // its end is held back...
           windowEvent(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 81, 360),
           finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    frame({}); // ...and dropped with the rest
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0", "moved 0 144,640", "began 1 360,640", "began 2 0,1280",
                                             "cancelled 0 144,640", "cancelled 1 360,640", "cancelled 2 0,1280"}));
    EXPECT_EQ(delegate.backgrounds, 0);
    director->setDrawing(true);
}

TEST_F(WindowEventPumpTest, TheCloseButtonAsksTheSceneAndEndsTheRunWhenNothingAnswers)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<QuitReason> asked;
    auto* answer = EventListenerQuit::create([&asked](QuitReason reason) {
        asked.push_back(reason);
        return true; // as a room does: it asks the player first
    });
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(answer, scene);
    frame({quit});
    EXPECT_EQ(asked, (std::vector<QuitReason>{QuitReason::PLAYER}));
    EXPECT_FALSE(director->isEnded());

    director->getEventDispatcher().removeEventListener(answer);
    frame({quit});
    EXPECT_TRUE(director->isEnded());
}

} // namespace
} // namespace engine::testing
