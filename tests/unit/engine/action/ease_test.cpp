/*
 * Checks the easing curves twice: first as plain functions, against reference values at 0, 0.5 and
 * 1 and against their highest and lowest points, then wrapped around scale and move actions on
 * nodes in a scene. The action tests advance frames of 1/60 s with step(), and those with moves
 * compare the node with the curve worked out for the same moment, so they lean on the curve tests.
 */
#include "support/EngineTest.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>

using namespace engine;

namespace {

struct Curve {
    const char* name;
    float (*at)(float);
    float atHalf; // reference value at t = 0.5
};

// In and out curves of a family mirror each other, out(t) = 1 - in(1 - t), so their references at
// 0.5 add up to 1, as 0.234375 and 0.765625 do. The symmetric in-out curves give 0.5 there.
const Curve kCurves[] = {
    {"backIn", easing::backIn, -0.0876975f},
    {"backOut", easing::backOut, 1.0876975f},
    {"backInOut", easing::backInOut, 0.5f},
    {"bounceIn", easing::bounceIn, 0.234375f},
    {"bounceOut", easing::bounceOut, 0.765625f},
    {"sineIn", easing::sineIn, 0.2928932f},
    {"sineOut", easing::sineOut, 0.7071068f},
    {"sineInOut", easing::sineInOut, 0.5f},
    {"quadraticIn", easing::quadraticIn, 0.25f},
    {"quadraticOut", easing::quadraticOut, 0.75f},
    {"quadraticInOut", easing::quadraticInOut, 0.5f},
};

// Samples 10001 evenly spaced points, both ends included. The start of -10 lies far below these
// curves, so the first sample replaces it.
float peak(float (*curve)(float))
{
    float highest = -10;
    for (int i = 0; i <= 10000; ++i) highest = std::max(highest, curve(i / 10000.0f));
    return highest;
}

float trough(float (*curve)(float))
{
    float lowest = 10;
    for (int i = 0; i <= 10000; ++i) lowest = std::min(lowest, curve(i / 10000.0f));
    return lowest;
}

} // namespace

TEST(EasingCurves, StartAtZeroEndExactlyAtOneAndPassTheirMidpoint)
{
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        EXPECT_EQ(curve.at(0), 0.0f);
        EXPECT_EQ(curve.at(1), 1.0f);
        EXPECT_NEAR(curve.at(0.5f), curve.atHalf, 1e-5f);
    }
    // A midpoint of 0.5 would also fit a straight line, so a quarter is checked too: 2 x 0.25 x
    // 0.25 = 0.125, where a line gives 0.25.
    EXPECT_NEAR(easing::quadraticInOut(0.25f), 0.125f, 1e-6f);
    // 0.5 falls in the second arc of the bounce, 0.9 in the third: 7.5625 x (0.9 - 2.25/2.75)^2 +
    // 0.9375 = 0.988125.
    EXPECT_NEAR(easing::bounceOut(0.9f), 0.988125f, 1e-5f);
}

TEST(EasingCurves, BackCurvesOvershootByTheStandardTenPercent)
{
    EXPECT_NEAR(peak(easing::backOut), 1.1f, 5e-4f);
    EXPECT_NEAR(trough(easing::backIn), -0.1f, 5e-4f);
    // In-out overshoots by the same amount at both ends, with its stronger constant.
    EXPECT_NEAR(peak(easing::backInOut), 1.1f, 5e-4f);
    EXPECT_NEAR(trough(easing::backInOut), -0.1f, 5e-4f);
    EXPECT_LE(peak(easing::bounceOut), 1.0f);
}

class EaseActionTest : public engine::testing::EngineTest {};

TEST_F(EaseActionTest, BackOutScaleOvershootsThenLandsExactly)
{
    // A panel opening: scale 0.4 to 1 in 0.25 s, eased back out.
    Node* panel = Node::create();
    scene->addChild(panel);
    panel->setScale(0.4f);
    panel->runAction(EaseBackOut::create(ScaleTo::create(0.25f, 1)));
    float highest = 0;
    for (int frame = 1; frame <= 15; ++frame) {
        step();
        highest = std::max(highest, panel->getScale());
    }
    // The curve peaks between frames, near t = 0.58. Frame 9 of 15 (t = 0.6) comes closest, with a
    // scale of about 1.0596, so the bounds leave room on both sides.
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(highest, 1.061f); // 0.4 + 0.6 x 1.1
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel->getScale(), 1.0f);
}

TEST_F(EaseActionTest, ReverseRetracesTheMotionWithTheMirroredCurve)
{
    Node* forward = Node::create();
    Node* backward = Node::create();
    scene->addChild(forward);
    scene->addChild(backward);
    backward->setPositionX(100);
    auto* ease = EaseBackIn::create(MoveBy::create(1, Vec2{100, 0}));
    forward->runAction(ease);
    backward->runAction(ease->reverse());
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        // The reverse at time s is where the forward motion was at time 1 - s.
        if (frame % 10 == 0) {
            // At frame 10 the reverse is at 100 x backIn(5/6), about 38.18, the place the forward
            // motion reaches on frame 50.
            EXPECT_NEAR(backward->getPositionX(), 100 * easing::backIn(1 - frame / 60.0f), 1e-2f) << frame;
        }
    }
    EXPECT_FLOAT_EQ(forward->getPositionX(), 100);
    EXPECT_FLOAT_EQ(backward->getPositionX(), 0);
}

TEST_F(EaseActionTest, BounceInHopsAtTheStartLandsExactlyAndReversesWithBounceOut)
{
    // A ranking row's highlight dropping in: a move by 100, eased bounce in.
    Node* highlight = Node::create();
    Node* back = Node::create();
    scene->addChild(highlight);
    scene->addChild(back);
    back->setPositionX(100);
    auto* ease = EaseBounceIn::create(MoveBy::create(1, Vec2{100, 0}));
    highlight->runAction(ease);
    back->runAction(ease->reverse());
    float previous = 0;
    bool cameBack = false; // the early hops move backwards between them
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        const float t = frame / 60.0f;
        EXPECT_NEAR(highlight->getPositionX(), 100 * easing::bounceIn(t), 1e-2f) << frame;
        // Reversed, the move goes by -100 under bounceOut: 100 - 100 x bounceOut(t), which equals
        // 100 x bounceIn(1 - t). At t = 0.5 that is 100 - 76.5625 = 23.4375.
        EXPECT_NEAR(back->getPositionX(), 100 * easing::bounceIn(1 - t), 1e-2f) << frame;
        if (highlight->getPositionX() < previous) cameBack = true;
        previous = highlight->getPositionX();
    }
    EXPECT_TRUE(cameBack);
    EXPECT_FLOAT_EQ(highlight->getPositionX(), 100);
    EXPECT_FLOAT_EQ(back->getPositionX(), 0);
    EXPECT_EQ(highlight->getNumberOfRunningActions(), 0u);
}
