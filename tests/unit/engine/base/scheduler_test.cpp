/*
 * Checks on which frames a node's timers fire and in what order callbacks run within a frame.
 * Tests schedule lambdas on nodes in the running scene, drive time with step() and compare
 * counters or a call log. Time only moves through step(), so a timer's frame can be worked out
 * from its interval and the frame length.
 */
#include "support/EngineTest.h"

#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

using engine::Node;
using engine::Scheduler;

class SchedulerTest : public engine::testing::EngineTest {
protected:
    // Frame numbers (1-based) on which `fired` grew.
    std::vector<int> framesFired(int frames, const std::vector<float>& dts, int& fired)
    {
        std::vector<int> result;
        for (int f = 1; f <= frames; ++f) {
            const int before = fired;
            // Frame lengths repeat in a cycle: with two entries, odd frames take the first and
            // even frames the second.
            step(1, dts[(f - 1) % dts.size()]);
            // One entry for each firing, so a frame in which the timer fires three times is listed
            // three times.
            for (int i = before; i < fired; ++i) result.push_back(f);
        }
        return result;
    }
};

TEST_F(SchedulerTest, TimersFireOnTheRightFrames)
{
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> dts;
        int frames;
        std::vector<int> expected;
    };
    const float f = kFrame;
    // `repeat` counts firings after the first, so 2 gives three. Leftover time carries over: 0.23
    // s is 13.8 frames, so the timer fires on frames 14, 28 (27.6), 42 (41.4) and 56 (55.2), not
    // on every 14th frame by rounding. The 0.35 s frame covers three intervals of 0.1 s and fires
    // three times.
    const std::vector<Case> cases = {
        {"every frame", 0, 2, 0, {f}, 10, {1, 2, 3}},
        {"once after half a second", 0, 0, 0.5f, {f}, 40, {30}},
        {"every 0.23 s", 0.23f, Scheduler::REPEAT_FOREVER, 0, {f}, 60, {14, 28, 42, 56}},
        {"delay then interval", 0.25f, 2, 0.5f, {f}, 120, {30, 45, 60}},
        // Jittery frames: 1/30 then 1/120 alternately (0.0417 s every two frames).
        {"jittery 0.1 s", 0.1f, 3, 0, {1 / 30.f, 1 / 120.f}, 24, {5, 9, 15, 19}},
        // One long frame catches up on every interval it covers.
        {"long frame", 0.1f, 4, 0, {0.35f}, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        int fired = 0;
        node->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "timer");
        const std::vector<int> frames = framesFired(c.frames, c.dts, fired);
        EXPECT_EQ(frames, c.expected);
        // The timer holds `fired` by reference, a local of this pass, so it has to go before the
        // pass ends.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, UpdatesAndTimersRunInRegistrationOrder)
{
    std::vector<std::string> calls;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // b's timer is registered before a's although a joined the scene first, so tree order would
    // give a different result.
    b->schedule([&](float) { calls.push_back("b timer"); }, "t");
    a->schedule([&](float) { calls.push_back("a timer"); }, "t");
    struct Ticker : Node {
        std::vector<std::string>* calls;
        std::string label;
        void update(float) override { calls->push_back(label); }
    };
    auto* tb = new Ticker();
    tb->calls = &calls;
    tb->label = "b update";
    auto* ta = new Ticker();
    ta->calls = &calls;
    ta->label = "a update";
    scene->addChild(tb);
    scene->addChild(ta);
    // The reference that came with `new` is given up by hand, and only after addChild, since until
    // then it is the node's only one.
    tb->release();
    ta->release();
    tb->scheduleUpdate();
    ta->scheduleUpdate();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b update", "a update", "b timer", "a timer"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleThemselves)
{
    Node* node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0, added = 0;
    node->schedule(
        [&](float) {
            ++first;
            // Replace myself under the same name, and add another timer: neither runs this frame.
            node->schedule([&](float) { ++second; }, "self");
            node->schedule([&](float) { ++added; }, "other");
        },
        "self");
    step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 1);

    node->schedule([&](float) { node->unscheduleAllCallbacks(); }, "stopper");
    // "self" was registered before "stopper", so it still runs in the first of these three frames,
    // taking `second` from 1 to 2.
    step(3);
    EXPECT_EQ(second, 2); // ran in the frame the stopper stopped everything, then never again
}

TEST_F(SchedulerTest, PauseAndResumeHoldTheTimer)
{
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    step(20);
    node->pause();
    step(100);
    EXPECT_EQ(fired, 0);
    node->resume();
    // The 20 frames before the pause still count and the 100 paused ones do not: 29 frames so far,
    // one short of half a second.
    step(9);
    EXPECT_EQ(fired, 0);
    step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}
