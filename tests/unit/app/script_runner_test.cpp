/*
 * Drives ScriptRunner through JSON scripts over engine frames and checks what comes out: touches,
 * typed text, a back key press, a screenshot request and the final verdict. A test parses its
 * steps with script(), starts the runner, then advances time itself with step() or run(). Touches
 * come back through the fixture's listener into log, while traceEvent() supplies the events that
 * wait_for steps look for. Verdicts are read from isFinished(), exitCode(), failure() and
 * currentStep().
 */
#include "app/ScriptRunner.h"

#include "engine/ScreenCapture.h"

#include "trace/Trace.h"

#include "support/EngineTest.h"

#include "engine/scene/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/TransitionFade.h"

#include <string>
#include <vector>

#include <malloc.h>

using engine::Vec2;

namespace {

std::vector<ScriptStep> script(const std::string& text)
{
    std::vector<ScriptStep> steps;
    std::string error;
    // An EXPECT is needed because gtest's ASSERT macros return void and would not compile in a
    // function that returns a value. A script that does not parse therefore marks the test as
    // failed, but the test still goes on with whatever steps were read.
    EXPECT_TRUE(parseScript(text, steps, error)) << error;
    return steps;
}

// Takes the event as one JSON object, which must hold a string member "event"; the other members
// become the fields.
void traceEvent(const char* json)
{
    rapidjson::Document fields;
    fields.Parse(json);
    // The name is copied into a string first, because RemoveMember destroys the value that
    // GetString() points into.
    const std::string event = fields["event"].GetString();
    fields.RemoveMember("event");
    Trace::write(event, fields);
}

} // namespace

class ScriptRunnerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the listener is attached to its director and scene.
        EngineTest::SetUp();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            log.push_back("down " + point(touch->getLocation()));
            // Returning true claims the touch, so its end or cancellation is reported to this
            // listener as well.
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { log.push_back("up " + point(touch->getLocation())); };
        listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { log.push_back("cancel"); };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    }

    void TearDown() override
    {
        // The text handler is static state that outlasts a test. The typing test's handler refers
        // to a local string that is gone by now, so it has to be replaced before anything can call
        // it again.
        engine::TextInput::setHandler({});
        engine::TextInput::stop();
        EngineTest::TearDown();
    }

    // Steps frames until the runner finishes, at most `frames` of them.
    void run(ScriptRunner& runner, int frames = 600)
    {
        // The limit turns a runner that never finishes into failed expectations instead of a hang.
        // At 60 frames a second, 600 frames are ten seconds of script time.
        for (int i = 0; i < frames && !runner.isFinished(); ++i) step();
    }

    // The casts drop fractions, so 129.9 would be logged as 129.
    static std::string point(const Vec2& p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

    std::vector<std::string> log;
};

TEST_F(ScriptRunnerTest, TapsAndHoldsAsAFingerWouldOverFrames)
{
    ScriptRunner runner(script(R"([{"tap": [100, 200]}, {"hold": [300, 400], "ms": 500}])"), "script");
    runner.start();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,200"})) << "a tap lifts its finger on the next frame";
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,200", "up 100,200", "down 300,400"}));
    // The hold went down on frame 2. These 29 frames reach frame 31 with the finger still down,
    // and frame 32, 30 frames after the press, lifts it.
    step(29);
    EXPECT_EQ(log.size(), 3u) << "half a second is 30 frames";
    step();
    EXPECT_EQ(log.back(), "up 300,400");
    EXPECT_TRUE(runner.isFinished());
    EXPECT_EQ(runner.exitCode(), 0);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(ScriptRunnerTest, TapsANamedNodeAtItsCentreOnceItIsThere)
{
    ScriptRunner runner(script(R"([{"tap_node": "play"}])"), "script");
    runner.start();
    // A missing node makes the step wait, not fail, as long as its time-out has not passed.
    step(3);
    EXPECT_TRUE(log.empty());
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100, 100);
    engine::Node* button = engine::Node::create();
    button->setName("play");
    button->setContentSize({40, 20});
    button->setPosition(10, 10);
    holder->addChild(button);
    scene->addChild(holder);
    run(runner);
    // The centre adds up through the parents: holder 100,100 plus button 10,10 plus half of its 40
    // x 20 size gives 130,120.
    EXPECT_EQ(log, (std::vector<std::string>{"down 130,120", "up 130,120"}));
    EXPECT_EQ(runner.exitCode(), 0);
}

TEST_F(ScriptRunnerTest, WaitsForTraceEventsInTheOrderTheyCame)
{
    ScriptRunner runner(script(R"([
        {"wait_for": {"event": "scene", "name": "loginscene"}},
        {"wait_for": {"event": "recv", "body": {"cmd": "user_info"}}},
        {"wait_for": {"event": "scene", "name": "loginscene"}, "timeout_ms": 0}
    ])"), "script");
    runner.start();
    traceEvent(R"({"event": "scene", "name": "loadingscene"})");
    step();
    EXPECT_FALSE(runner.isFinished());
    // Step 1 passes over this event to reach the login scene behind it, which uses it up: step 2
    // looks only at what came after the event step 1 took.
    traceEvent(R"({"event": "recv", "body": {"cmd": "user_info", "money": 5}})");
    traceEvent(R"({"event": "scene", "name": "loginscene"})");
    step();
    EXPECT_FALSE(runner.isFinished()) << "the user_info came before the login scene that step 1 took";
    traceEvent(R"({"event": "recv", "body": {"cmd": "user_info"}})");
    step(3);
    ASSERT_TRUE(runner.isFinished());
    EXPECT_EQ(runner.exitCode(), 1) << "step 3 has no second login scene to take";
    EXPECT_NE(runner.failure().find("step 3"), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("no trace event matched"), std::string::npos) << runner.failure();
}

// Events that come during earlier steps count, in order, for the wait_for steps ahead; the
// thousands that no step ahead asks for (a long autoplay's, a flooding server's) are not kept.
TEST_F(ScriptRunnerTest, EventsBeforeAWaitForCountInOrderAndTheRestAreNotKept)
{
    ScriptRunner runner(script(R"([
        {"wait": 500},
        {"wait_for": {"event": "scene", "name": "lobbyscene"}},
        {"wait_for": {"event": "recv", "route": "fire"}},
        {"wait": 500},
        {"wait_for": {"event": "recv", "route": "fire"}, "timeout_ms": 0}
    ])"), "script");
    runner.start();
    step();
    // The baseline is the heap in use once the runner has started and run a frame, so its own
    // set-up is not counted.
    const std::size_t heldBefore = mallinfo2().uordblks;
    traceEvent(R"({"event": "recv", "route": "fire"})"); // before the lobby: no step takes it
    traceEvent(R"({"event": "scene", "name": "lobbyscene"})");
    // The route contains "fire" but is not equal to it. If a partial match counted, these events
    // would satisfy step 5 and the run would succeed.
    for (int i = 0; i < 2000; ++i) traceEvent(R"({"event": "recv", "route": "player_fire", "body": {"seat": 1}})");
    traceEvent(R"({"event": "recv", "route": "fire"})");
    step();
    // The allowance is 8 MiB, or about 4194 bytes for each of the 2000 events.
    EXPECT_LT(mallinfo2().uordblks, heldBefore + (8u << 20)) << "the events no step waits for are gone";
    // currentStep() counts from 0 while failure texts count from 1, so "step 5" below is index 4.
    EXPECT_EQ(runner.currentStep(), 0u) << "still in the first wait";
    run(runner);
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_NE(runner.failure().find("step 5"), std::string::npos)
        << "steps 2 and 3 took the events that came during step 1; step 5 has none left: " << runner.failure();
}

TEST_F(ScriptRunnerTest, TypesIntoTheFocusedEditBoxAndFailsWhenThereIsNone)
{
    std::string typed;
    engine::TextInput::setHandler([&](const std::string& text) { typed += text; });
    // Text input has to be active before the type step runs, as the second half of the test shows.
    engine::TextInput::start();
    ScriptRunner runner(script(R"([{"type": "an"}, {"type": " bình"}])"), "script");
    runner.start();
    run(runner);
    EXPECT_EQ(typed, "an bình");
    EXPECT_EQ(runner.exitCode(), 0);

    engine::TextInput::stop();
    ScriptRunner unfocused(script(R"([{"type": "x"}])"), "script");
    unfocused.start();
    run(unfocused);
    EXPECT_EQ(unfocused.exitCode(), 1);
    EXPECT_NE(unfocused.failure().find("no edit box has the focus"), std::string::npos);
}

TEST_F(ScriptRunnerTest, PressesTheBackKeyAfterTheFadeAndWaitsOnTheClientsClock)
{
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) keys.push_back("back at " + std::to_string(director->getTotalFrames()));
    };
    // A fixed priority ties the listener to no node, so the change of scene below does not affect
    // it.
    director->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    director->replaceScene(engine::TransitionFade::create(0.5f, engine::Scene::create()));
    ScriptRunner runner(script(R"([{"wait": 100}, {"back": true}])"), "script");
    runner.start();
    step(6);
    EXPECT_TRUE(keys.empty()) << "100 ms is six frames, and the fade still runs";
    run(runner);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_GE(director->getTotalFrames(), 30u) << "the key waited for the half-second fade";
    EXPECT_EQ(runner.exitCode(), 0);
    // The listener's callback refers to the local keys, so it must be gone before the test
    // returns.
    director->getEventDispatcher().removeEventListener(listener);
}

TEST_F(ScriptRunnerTest, ARunThatEndsEarlyOrFailsSaysSo)
{
    ScriptRunner unfinished(script(R"([{"wait": 1000}])"), "script");
    unfinished.start();
    step(2);
    EXPECT_FALSE(unfinished.isFinished());
    // An unfinished run already reports 1, so success is reported only for a script that got to
    // its end.
    EXPECT_EQ(unfinished.exitCode(), 1);

    ScriptRunner missing(script(R"([{"hold": [5, 5], "ms": 100}, {"tap_node": "nowhere", "timeout_ms": 0}])"), "script");
    missing.start();
    run(missing);
    EXPECT_EQ(missing.exitCode(), 1);
    EXPECT_NE(missing.failure().find("no visible node named \"nowhere\""), std::string::npos) << missing.failure();

    // The game gave up waiting for the server (its time-out dialog is open): the run has failed,
    // whatever its steps go on to find.
    ScriptRunner gaveUp(script(R"([{"wait": 100}, {"wait_for": {"event": "dialog"}}])"), "autoplay");
    gaveUp.start();
    step();
    traceEvent(R"({"event": "timeout", "wait": "login", "seconds": 60})");
    // This would satisfy the wait_for in step 2, which shows that the time-out outweighs a later
    // match.
    traceEvent(R"({"event": "dialog", "title": "Thông báo"})");
    run(gaveUp);
    EXPECT_EQ(gaveUp.exitCode(), 1);
    // The run stops in the step it was in and does not go on to the dialog.
    EXPECT_EQ(gaveUp.currentStep(), 0u);
    EXPECT_NE(gaveUp.failure().find("the server did not answer in time (login)"), std::string::npos) << gaveUp.failure();
}

TEST_F(ScriptRunnerTest, AScreenshotWaitsForTheFrameToBeSavedAndFailsWhereNothingIsDrawn)
{
    // The second step is there so that moving past the screenshot would show as index 1 in the
    // last check.
    ScriptRunner runner(script(R"([{"screenshot": "/tmp/never.png"}, {"wait": 0}])"), "script");
    runner.start();
    step();
    EXPECT_TRUE(engine::ScreenCapture::isRequested()) << "the next drawn frame is asked for";
    step(5);
    EXPECT_FALSE(runner.isFinished()) << "no backend has drawn it yet";
    // Stands in for a backend's answer; the reason given here is repeated in the runner's failure
    // text.
    engine::ScreenCapture::refuse("a headless run draws nothing");
    step();
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_NE(runner.failure().find("the screen was not saved: a headless run draws nothing"), std::string::npos)
        << runner.failure();
    EXPECT_EQ(runner.currentStep(), 0u);
}
