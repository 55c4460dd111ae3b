/*
 * Pins down the frame on which actions end and calls fire, for steady frames of 1/60 s, wobbling
 * ones and single long ones. For the wobbling cases a Clock supplies the frame lengths; the same
 * list goes to step() one entry at a time and to firstFrameReaching(), which works out the
 * expected frame without the engine. The other tests count frames by hand, 60 to the second, and
 * also check the node's values at the end.
 */
#include "support/EngineTest.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Frame lengths of a game whose frame rate wobbles; `name` labels the failing case.
struct Clock {
    std::string name;
    std::vector<float> frames;
};

Clock alternating()
{
    // Even indexes give 1/30, so the long frame comes first. A pair adds 1/24 s, which puts one
    // second on frame 48.
    Clock clock{"1/30 and 1/120 in turn", {}};
    for (int i = 0; i < 200; ++i) clock.frames.push_back(i % 2 ? 1.0f / 120 : 1.0f / 30);
    return clock;
}

Clock seededRandom()
{
    Clock clock{"seeded random mix", {}};
    // The fixed seed makes a failure repeatable. Another standard library may turn the generator's
    // numbers into different floats, which does no harm, as the expected frames are worked out
    // from this same list.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> dt(1.0f / 144, 1.0f / 15);
    for (int i = 0; i < 400; ++i) clock.frames.push_back(dt(random));
    return clock;
}

// 1-based index of the first frame at which the summed frame times reach `seconds`, counted in
// double precision as a reference for the engine's float clock.
int firstFrameReaching(const std::vector<float>& frames, double seconds)
{
    double sum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        sum += frames[i];
        if (sum >= seconds - 1e-6) return int(i) + 1; // slack for the rounding of float frame times
    }
    return -1;
}

} // namespace

class ActionTimingTest : public engine::testing::EngineTest {
protected:
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionTimingTest, MoveOfOneSecondEndsOnItsSixtiethFrameExactlyOnTheEndValue)
{
    Node* node = addNode();
    // In float arithmetic, start + (end - start) need not give back end exactly. With fractions
    // like these, the exact comparison below asks the move to land on the end value itself.
    node->setPosition(100.3f, -20.7f);
    const Vec2 end{457.9f, 803.1f};
    node->runAction(MoveTo::create(1, end));

    step(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
    EXPECT_NE(node->getPosition(), end);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "ended a frame late";
    EXPECT_EQ(node->getPosition(), end);
}

TEST_F(ActionTimingTest, UnderJitterAMoveEndsInTheFirstFrameWhoseSummedTimeReachesItsDuration)
{
    for (const Clock& clock : {alternating(), seededRandom()}) {
        SCOPED_TRACE(clock.name);
        Node* node = addNode();
        const Vec2 end{300, 40};
        node->runAction(MoveTo::create(1, end));
        const int expected = firstFrameReaching(clock.frames, 1.0);
        int frame = 0;
        // frame++ picks the entry and then counts it, so after the loop frame is the 1-based
        // number of the last frame run, the same counting as firstFrameReaching(). The size check
        // ends the loop if the move does not.
        while (node->getNumberOfRunningActions() > 0 && frame < int(clock.frames.size()))
            step(1, clock.frames[std::size_t(frame++)]);
        EXPECT_EQ(frame, expected);
        EXPECT_EQ(node->getPosition(), end);
        node->removeFromParent();
    }
}

TEST_F(ActionTimingTest, SequenceOfDelaysAndCallsFiresEachCallOnceOnItsFrame)
{
    Node* node = addNode();
    std::vector<std::pair<char, int>> calls;
    // The calls capture this variable by reference and the loop below counts with it, so a call
    // records the frame being stepped.
    int frame = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back({'A', frame}); }),
                                     DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back({'B', frame}); })));
    for (frame = 1; frame <= 90; ++frame) step();
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'A', 30}, {'B', 60}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, OneLongFrameRunsEveryCallItCrossesOnceAndInOrder)
{
    Node* node = addNode();
    std::string calls;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls += 'A'; }),
                                     DelayTime::create(0.5f), CallFunc::create([&] { calls += 'B'; })));
    // This one frame passes both marks, at 0.5 s and at 1 s.
    step(1, 2.0f);
    EXPECT_EQ(calls, "AB");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_EQ(calls, "AB");
}

TEST_F(ActionTimingTest, UnderJitterSequenceCallsFireOnTheFrameTheirTimeIsReached)
{
    for (const Clock& clock : {alternating(), seededRandom()}) {
        SCOPED_TRACE(clock.name);
        Node* node = addNode();
        std::vector<std::pair<char, int>> calls;
        int frame = 0;
        node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back({'S', frame}); }),
                                         DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back({'A', frame}); }),
                                         DelayTime::create(0.75f), CallFunc::create([&] { calls.push_back({'B', frame}); })));
        for (frame = 1; frame <= 100; ++frame) step(1, clock.frames[std::size_t(frame - 1)]);
        // S has no delay before it but still waits for the first step, so it records 1 and not 0.
        // B is expected at 0.5 + 0.75 = 1.25 s of summed time: what a frame runs past the first
        // delay must count towards the second. With the alternating clock, A falls on frame 24 and
        // B on frame 60.
        EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'S', 1},
                                                             {'A', firstFrameReaching(clock.frames, 0.5)},
                                                             {'B', firstFrameReaching(clock.frames, 1.25)}}));
        node->removeFromParent();
    }
}

TEST_F(ActionTimingTest, StoppingASequenceSkipsTheRestAndStopsTheRunningMember)
{
    Node* node = addNode();
    std::string calls;
    auto* sequence = Sequence::create(CallFunc::create([&] { calls += 'A'; }), MoveBy::create(1, Vec2{60, 0}),
                                      CallFunc::create([&] { calls += 'B'; }));
    node->runAction(sequence);
    step(30);
    node->stopAction(sequence);
    const Vec2 stoppedAt = node->getPosition();
    step(60);
    EXPECT_EQ(calls, "A");
    EXPECT_EQ(node->getPosition(), stoppedAt);
    // Thirty frames are half of the move's second, so half of its 60 units.
    EXPECT_NEAR(stoppedAt.x, 30, 1e-3f);
}

TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestMember)
{
    Node* node = addNode();
    // At 60 frames a second the members end on frames 15, 30 and 6. The steps below stop at 6, 15,
    // 29 and 30 to look at those moments.
    node->runAction(Spawn::create(FadeOut::create(0.25f), ScaleTo::create(0.5f, 2), MoveBy::create(0.1f, Vec2{10, 0})));
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0})) << "the short member ends on its own frame";
    step(9);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_LT(node->getScale(), 2);
    step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(ActionTimingTest, RepeatedRoundsKeepTheirPhase)
{
    // A move out and back five times, as the seat marker does: at every round's end the node is
    // home, and the whole repeat ends on frame 5 x 36.
    Node* marker = addNode();
    marker->setPosition(200, 200);
    auto* out = MoveBy::create(0.3f, Vec2{-30, -30});
    marker->runAction(Repeat::create(Sequence::create(out, out->reverse()), 5));
    for (int round = 1; round <= 5; ++round) {
        // A round is two moves of 0.3 s, 18 frames each. Checking after each round shows a drift
        // before it can add up.
        step(36);
        EXPECT_NEAR(marker->getPositionX(), 200, 1e-3f) << "round " << round;
        EXPECT_NEAR(marker->getPositionY(), 200, 1e-3f) << "round " << round;
    }
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);

    // For ever, a frame that runs past a round's end carries the rest into the next round.
    Node* spinner = addNode();
    spinner->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(1, 0.25f);
    // The first round has 0.75 s left, so this frame finishes it and spends 0.25 s, or 90 degrees,
    // in the next. Dropping the rest would leave the rotation at 360.
    step(1, 1.0f);
    EXPECT_NEAR(spinner->getRotation(), 360 + 90, 1e-2f);
    int ticks = 0;
    spinner->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; }))));
    step(600);
    EXPECT_EQ(ticks, 20);
    // 1.75 s holds three whole rounds of 0.5 s, so a single frame has to tick three times.
    step(1, 1.75f);
    EXPECT_EQ(ticks, 23);
}

TEST_F(ActionTimingTest, SpeedScalesTheTimeOfTheActionItRuns)
{
    Node* node = addNode();
    auto* speed = Speed::create(MoveBy::create(1, Vec2{100, 0}), 2);
    node->runAction(speed);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    // 15 frames at double speed used 0.5 s of the inner move. The other 0.5 s at half speed takes
    // 1 s, so the end comes 60 frames later; the new speed must not rescale time already spent.
    speed->setSpeed(0.5f);
    step(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}
