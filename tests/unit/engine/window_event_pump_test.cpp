// The desktop window's events as the game sees them: a 405 x 720 offscreen window shows the
// 720 x 1280 design area, so a window pixel is 16/9 design points and y points up.

#include "support/Screenshot.h"

#include "engine/Application.h"
#include "engine/WindowEventPump.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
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

// A set repeat flag marks the extra key-downs that come while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Feeds hand-made SDL events to a pump and writes the touches and keys that reach the dispatcher
// as lines in one log. Touches and keys share it, so a test can compare the full order of events
// with a list of strings.
class WindowEventPumpTest : public OffscreenTest {
protected:
    // Both axes scale by the same factor, 720 / 405 = 1280 / 720 = 16 / 9, so the design area
    // fills the window.
    WindowEventPumpTest() : OffscreenTest(Size{405, 720}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the window is used.
        if (IsSkipped()) return;
        pump = std::make_unique<WindowEventPump>(delegate, *window);
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma operator records the touch first and then returns true.
        touches->onTouchBegan = [this](Touch* t, Event*) { return record("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
        director->getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) { log.push_back("down " + name(code)); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) { log.push_back("up " + name(code)); };
        director->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    }

    void TearDown() override
    {
        // The pump was built on the base fixture's window, so it goes first. After a skipped SetUp
        // it is null and the reset does nothing.
        pump.reset();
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

    // Keys other than back appear by number, so an unexpected one would show up in the log.
    static std::string name(EventKeyboard::KeyCode code)
    {
        return code == EventKeyboard::KeyCode::KEY_BACK ? "back" : std::to_string(static_cast<int>(code));
    }

    // Calls the pump directly, past SDL's own queue, so the events arrive in exactly this order
    // with nothing in between.
    void send(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& event : events) pump->handle(event);
    }

    // Declared before the pump, which reports to it, and therefore destroyed after it.
    CountingDelegate delegate;
    std::unique_ptr<WindowEventPump> pump;
    std::vector<std::string> log;
};

TEST_F(WindowEventPumpTest, LeftMouseButtonIsOneTouchInDesignPointsWithYUp)
{
    send({mouseMotion(10, 10), // no button held: no touch
          mouseButton(SDL_MOUSEBUTTONDOWN, 0, 720), mouseMotion(405, 0), mouseButton(SDL_MOUSEBUTTONUP, 81, 360),
          // Other buttons and the mouse copies SDL makes of fingers are not touches.
          mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 9, 9, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    // The pixel (81, 360) becomes 81 * 16 / 9 = 144 and (720 - 360) * 16 / 9 = 640.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0", "moved 0 720,1280", "ended 0 144,640"}));
}

TEST_F(WindowEventPumpTest, FingersAreTouchesOfTheirOwn)
{
    send({finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 78, 1, 0),
          finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), // the same finger again: ignored
          finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f), finger(SDL_FINGERUP, 77, 0.25f, 0.75f),
          finger(SDL_FINGERUP, 99, 0, 0)}); // never came down
    // Fingers are numbered from 1 in the order they come down, whatever SDL calls them; 0 is the
    // mouse. For finger 77, x is 0.25 * 720 = 180 and y is (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 180,320", "began 2 720,1280", "moved 2 360,640",
                                             "ended 1 180,320"}));
}

TEST_F(WindowEventPumpTest, EscapeAndTheAndroidBackKeyAreTheBackKey)
{
    send({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE),
          key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_F13)});
    // The repeated key-down adds no second "down back", and F13 leaves no line at all.
    EXPECT_EQ(log, (std::vector<std::string>{"down back", "up back", "down back", "up back"}));
}

TEST_F(WindowEventPumpTest, HidingTheWindowIsTheBackgroundAndFocusIsNot)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        int backgrounds, foregrounds;
    };
    // These two are event types of their own, not window events, so the helper cannot build them.
    SDL_Event toBackground{}, toForeground{};
    toBackground.type = SDL_APP_WILLENTERBACKGROUND;
    toForeground.type = SDL_APP_DIDENTERFOREGROUND;
    // Minimising sends two events that hide the window and two that bring it back, yet each
    // direction counts once. A window shown at the start never left, so it brings no foreground
    // call.
    const Case cases[] = {
        {"focus lost and gained", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, 0, 0},
        {"shown at start", {windowEvent(SDL_WINDOWEVENT_SHOWN)}, 0, 0},
        {"minimised, then restored",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_RESTORED),
          windowEvent(SDL_WINDOWEVENT_SHOWN)},
         1, 1},
        {"hidden, then shown", {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)}, 1, 1},
        {"the application sent away and back", {toBackground, toForeground}, 1, 1},
    };
    for (const Case& c : cases) {
        // A new delegate and pump for each case, so neither counts nor the background state carry
        // over.
        CountingDelegate counted;
        WindowEventPump fresh(counted, *window);
        for (const SDL_Event& event : c.events) fresh.handle(event);
        EXPECT_EQ(counted.backgrounds, c.backgrounds) << c.name;
        EXPECT_EQ(counted.foregrounds, c.foregrounds) << c.name;
        EXPECT_FALSE(fresh.inBackground()) << c.name;
    }
}

TEST_F(WindowEventPumpTest, TouchesHeldWhenTheWindowGoesAwayAreCancelledWhereTheyAre)
{
    send({mouseButton(SDL_MOUSEBUTTONDOWN, 0, 720), mouseMotion(81, 360), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          windowEvent(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 81, 360),
          finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    // Each touch is cancelled at its last known position, and the releases that come afterwards
    // add nothing because no touch is left to end.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,0", "moved 0 144,640", "began 1 360,640", "cancelled 0 144,640",
                                             "cancelled 1 360,640"}));
    EXPECT_EQ(delegate.backgrounds, 1);
}

TEST_F(WindowEventPumpTest, TheCloseButtonEndsTheDirector)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send({quit});
    // Quitting is seen as a flag on the director; the test process itself runs on.
    EXPECT_TRUE(director->isEnded());
}

} // namespace
} // namespace engine::testing
