/*
 * Runs the shake action on a node in a scene, frame by frame, and checks the offsets it sets, its
 * end and its early stop. The action writes the target's position directly while it runs and gives
 * back the starting position when it finishes or is stopped.
 */
#include "objects/ScreenShake.h"

#include "support/EngineTest.h"

#include "engine/scene/Node.h"

#include <cstdlib>

using engine::Vec2;

class ScreenShakeTest : public engine::testing::EngineTest {};

TEST_F(ScreenShakeTest, AVerticalShakeStaysInItsRangeAndPutsTheTargetBack)
{
    srand48(5);
    engine::Node* target = engine::Node::create();
    scene->addChild(target);
    // With one strength only y shakes. At 60 frames a second the duration is 160 frames, so the
    // loop of 159 stays inside the shake and the two steps after it pass the end.
    target->runAction(ScreenShake::actionWithDuration(8.0f / 3, 12));
    bool moved = false;
    for (int frame = 0; frame < 159; ++frame) {
        step();
        EXPECT_EQ(target->getPositionX(), 0);
        EXPECT_GE(target->getPositionY(), -12);
        EXPECT_LT(target->getPositionY(), 12);
        moved = moved || target->getPositionY() != 0;
    }
    EXPECT_TRUE(moved);
    step(2);
    EXPECT_EQ(target->getPosition(), Vec2::ZERO);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
}

TEST_F(ScreenShakeTest, TheOffsetReplacesThePositionAndStoppingEarlyRestoresIt)
{
    engine::Node* target = engine::Node::create();
    scene->addChild(target);
    // Set before the action starts, because this is the position it has to give back.
    target->setPosition(300, 500);
    target->runAction(ScreenShake::actionWithDuration(5, 4, 6));
    step(3);
    EXPECT_LT(std::abs(target->getPositionX()), 4.01f) << "around (0, 0), not around where it was";
    EXPECT_LT(std::abs(target->getPositionY()), 6.01f);
    target->stopAllActions();
    EXPECT_EQ(target->getPosition(), (Vec2{300, 500}));
}

TEST_F(ScreenShakeTest, ACopyOrReverseShakesTheSame)
{
    engine::RefPtr<ScreenShake> shake = ScreenShake::actionWithDuration(2, 3, 4);
    for (ScreenShake* other : {shake->clone(), shake->reverse()}) EXPECT_FLOAT_EQ(other->getDuration(), 2);
    for (int i = 0; i < 200; ++i) {
        // The lower bound can be drawn and the upper one cannot, which is why the shake tests
        // allow -12 but not 12.
        const float r = ScreenShake::fgRangeRand(-3, 5);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 5);
    }
}
