/*
 * Checks actions that change a node's place, size, angle, visibility, opacity or colour, and the
 * composites that join them. A test adds a node to the scene, gives it an action and calls step()
 * with a number of frames, 60 to the second, so step(30) is half a second. Values are read halfway
 * as well as at the end, because a wrong path can still finish in the right place. Many tests also
 * run reverse(), which builds a new action that undoes a relative change or gives null where there
 * is nothing to undo to.
 */
#include "support/EngineTest.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;

class BasicActionsTest : public engine::testing::EngineTest {
protected:
    // The new node belongs to the scene, which is what makes its actions advance with step(); the
    // pointer returned is for looking on.
    template <typename T = Node>
    T* add()
    {
        T* node = T::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(BasicActionsTest, InstantActionsRunInTheFirstFrame)
{
    Sprite* arrow = add<Sprite>();
    Node* seen = nullptr;
    arrow->runAction(Spawn::create(Hide::create(), Place::create(Vec2{200, 200}), FlipX::create(true),
                                   FlipY::create(true), CallFuncN::create([&](Node* node) { seen = node; })));
    step();
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), (Vec2{200, 200}));
    EXPECT_TRUE(arrow->isFlippedX());
    EXPECT_TRUE(arrow->isFlippedY());
    EXPECT_EQ(seen, arrow);

    // Both members take no time, so the sequence gets through them in a single frame. The reverse
    // of FlipX(true) is FlipX(false), and the reverse of Show, further down, hides.
    arrow->runAction(Sequence::create(ToggleVisibility::create(), FlipX::create(true)->reverse()));
    step();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FALSE(arrow->isFlippedX());
    arrow->runAction(Show::create()->reverse());
    step();
    EXPECT_FALSE(arrow->isVisible());
}

TEST_F(BasicActionsTest, RelativeActionsWorkFromTheStateAtTheirStart)
{
    Node* node = add();
    node->setPosition(10, 10);
    node->setScale(2, 3);
    node->setRotation(30);
    // The second move takes its start when its turn comes: from (100, 0) it ends at (105, 5). Had
    // it taken the place at creation, (10, 10), it would end at (15, 15).
    node->runAction(Sequence::create(MoveTo::create(0.1f, Vec2{100, 0}), MoveBy::create(0.1f, Vec2{5, 5})));
    // The factors apply to the scale at the start: 2 x 0.5 = 1 and 3 x 2 = 6. This action and the
    // rotation run alongside the moves, as the three touch different properties.
    node->runAction(ScaleBy::create(0.2f, 0.5f, 2));
    node->runAction(RotateBy::create(0.2f, -90));
    step(12);
    EXPECT_EQ(node->getPosition(), (Vec2{105, 5}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 6);
    EXPECT_FLOAT_EQ(node->getRotation(), -60);

    // Undoing a scale means the inverse factors, 2 and 0.5, which take 1 and 6 back to 2 and 3.
    // The position returns to (100, 0), as only the second move is reversed.
    node->runAction(Spawn::create(MoveBy::create(0.1f, Vec2{5, 5})->reverse(), ScaleBy::create(0.1f, 0.5f, 2)->reverse(),
                                  RotateBy::create(0.1f, -90)->reverse()));
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
}

TEST_F(BasicActionsTest, RotateToTurnsTheShortWayAndEndsOnTheAngleAskedFor)
{
    struct Case {
        float from, to, halfway;
    };
    // The halfway angle tells the direction: from 350 to 10 the short way is +20, passing 360,
    // while the long way would pass 180. For a start of 730 the whole turns are dropped to find
    // the difference, 20 - 10 = 10, but the motion runs on from 730, through 735. An exact half
    // turn goes forward.
    const Case cases[] = {
        {350, 10, 360},  // forward across 360
        {10, 350, 0},    // backward across 0
        {-90, 0, -45},   // the laser sweep
        {0, -90, -45},
        {720 + 10, 20, 735}, // whole turns in the start angle do not count
        {0, 180, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Node* node = add();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        step(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-2f);
        step(30);
        // The motion from 350 arrives at 370, yet the node must read 10, so the comparison is
        // exact and catches an angle left a full turn off.
        EXPECT_EQ(node->getRotation(), c.to);
        node->removeFromParent();
    }
}

TEST_F(BasicActionsTest, FadeReachesChildrenThroughCascadingOpacity)
{
    Node* frame = add();
    frame->setCascadeOpacityEnabled(true);
    Node* label = Node::create();
    frame->addChild(label);
    frame->setOpacity(0);
    frame->runAction(FadeIn::create(0.3f));
    step(9);
    // Half of the 18 frames gives 127.5, and the tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(label->getDisplayedOpacity(), 128, 1);
    step(9);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    EXPECT_EQ(label->getOpacity(), 255) << "the child's own opacity stays";

    // The reverse of FadeIn fades out to 0 from the opacity it finds, here the 100 left by the
    // first member.
    frame->runAction(Sequence::create(FadeTo::create(0.1f, 100), FadeIn::create(0.1f)->reverse()));
    step(6);
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
    step(6);
    EXPECT_EQ(label->getDisplayedOpacity(), 0);

    // An overshooting easing cannot push opacity beyond its range.
    frame->runAction(EaseBackOut::create(FadeIn::create(0.2f)));
    step(12);
    EXPECT_EQ(frame->getOpacity(), 255);
}

TEST_F(BasicActionsTest, TintFlashesAndReturns)
{
    // A fish flash: white, tint to grey in 0.3 s, back to white in 0.1 s.
    Node* fish = add();
    // Without cascading, the body would keep showing its own white while the fish is tinted.
    fish->setCascadeColorEnabled(true);
    Node* body = Node::create();
    fish->addChild(body);
    fish->runAction(Sequence::create(TintTo::create(0.3f, 100, 100, 100), TintTo::create(0.1f, Color3B::WHITE)));
    step(18);
    EXPECT_EQ(body->getDisplayedColor(), (Color3B{100, 100, 100}));
    step(3);
    // Three of the six frames back to white give (100 + 255) / 2 = 177.5.
    EXPECT_NEAR(fish->getColor().r, 178, 1);
    step(3);
    EXPECT_EQ(fish->getColor(), Color3B::WHITE);
}

TEST_F(BasicActionsTest, BezierLoopClosesAndPassesItsControlHull)
{
    // The lobby decorations' closed path: a curve up, a straight run, a curve down, a run back.
    Node* decoration = add();
    decoration->setPosition(300, 400);
    const float a = 50, b = 200, d = 120;
    // A config lists two control points and then the end, all relative to where the curve starts.
    // The four offsets, (0, b), (d, 0), (0, -b) and (-d, 0), add up to zero, so the endless loop
    // does not drift.
    decoration->runAction(RepeatForever::create(Sequence::create(
        BezierBy::create(0.6f, BezierConfig{{-a, 0}, {-a, b}, {0, b}}), MoveBy::create(0.7f, Vec2{d, 0}),
        BezierBy::create(0.6f, BezierConfig{{a, 0}, {a, -b}, {0, -b}}), MoveBy::create(0.7f, Vec2{-d, 0}))));
    step(18);
    // Halfway along the first curve: x = 0.75 x (-a), y = b / 2.
    EXPECT_NEAR(decoration->getPositionX(), 300 - 0.75f * a, 1e-2f);
    // At the middle a cubic curve weighs its points 1, 3, 3 and 1 out of 8. With the start at 0
    // that gives y = (3 x 0 + 3 x 200 + 200) / 8 = 100.
    EXPECT_NEAR(decoration->getPositionY(), 400 + b / 2, 1e-2f);
    step(18);
    EXPECT_NEAR(decoration->getPositionX(), 300, 1e-3f);
    EXPECT_NEAR(decoration->getPositionY(), 600, 1e-3f);
    // A loop is 156 frames and 36 have passed, so 138 more end 18 frames into the second loop.
    step(138); // through the end of the first loop (2.6 s), halfway along the next first curve
    EXPECT_NEAR(decoration->getPositionX(), 300 - 0.75f * a, 1e-2f);
    EXPECT_NEAR(decoration->getPositionY(), 400 + b / 2, 1e-2f);

    // Reversed, the curve runs back to where it began; BezierTo takes places in the parent.
    Node* other = add();
    other->setPosition(10, 10);
    // The same curve as the one reversed below, written once as places and once as offsets from
    // (10, 10), so the way back retraces the way there.
    auto* there = BezierTo::create(0.5f, BezierConfig{{10, 100}, {100, 100}, {100, 10}});
    other->runAction(Sequence::create(there, BezierBy::create(0.5f, BezierConfig{{0, 90}, {90, 90}, {90, 0}})->reverse()));
    step(30);
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(other->getPositionY(), 10, 1e-3f);
    step(15);
    // The middle of the curve lies (45, 67.5) from (10, 10), that is at (55, 77.5), whichever way
    // it is run.
    EXPECT_NEAR(other->getPositionX(), 55, 1e-2f);
    EXPECT_NEAR(other->getPositionY(), 77.5f, 1e-2f);
    step(15);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(other->getPositionY(), 10, 1e-3f);
}

TEST_F(BasicActionsTest, CompositesRefuseMissingMembersAndActionsWithoutAReverse)
{
    // One null member makes the whole composite null, so a failed part is noticed at creation and
    // not while running.
    EXPECT_EQ(Sequence::createWithVector({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::createWithVector({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    // MoveTo and FadeTo know a target but not where they came from, so they have no reverse, and
    // the composite around them passes the null on. Check the result of reverse() before running
    // it where such a member may be inside.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2{1, 1}), MoveTo::create(1, Vec2{}))->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(FadeTo::create(1, 9))->reverse(), nullptr);
}

TEST_F(BasicActionsTest, SpawnReverseEndsAllMembersTogether)
{
    Node* node = add();
    auto* spawn = Spawn::create(MoveBy::create(1, Vec2{60, 0}), MoveBy::create(0.5f, Vec2{0, 30}));
    // Forward, the shorter move rises in the first half second and then stands still. The reverse
    // is its mirror image: it stands still first and comes down in the last half second.
    node->runAction(Sequence::create(spawn, spawn->reverse()));
    // Two moves in one spawn add up.
    step(60);
    // Both moves change the same position, so each must add its own part; if one wrote an absolute
    // place, the other's progress would be lost.
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f) << "the shorter member waits, so it ends with the longer one";
    step(30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
}
