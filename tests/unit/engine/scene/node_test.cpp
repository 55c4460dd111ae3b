/*
 * Checks the scene tree's node: the order and lookup of children, transforms, cascading opacity
 * and colour, entering and leaving the stage, and the schedules tied to that. The fixture supplies
 * a running scene, and a node counts as running once its tree hangs from it. Schedules and the
 * freeing of nodes show their effect over frames, so those tests step the engine and then compare
 * a tick count or the number of live objects. A node that must outlive its removal is held in a
 * RefPtr.
 */
#include "support/EngineTest.h"

#include "engine/scene/Node.h"

#include <cmath>
#include <string>
#include <vector>

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

class NodeTest : public engine::testing::EngineTest {};

namespace {
// The tolerance absorbs float rounding, which a quarter turn brings in through sine and cosine.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // The nodes a and c share z 1, so their order can come from insertion alone.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));

    // Reordering to an equal z puts the node after its new peers.
    b->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
}

TEST_F(NodeTest, FindsChildrenByTagAndName)
{
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    // The type of the third argument decides whether it is a tag or a name.
    parent->addChild(tagged, 0, 104);
    parent->addChild(named, 0, std::string("panel"));
    EXPECT_EQ(parent->getChildByTag(104), tagged);
    EXPECT_EQ(parent->getChildByName("panel"), named);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // Removes the tagged child alone, which the count below confirms.
    parent->removeChildByTag(104);
    EXPECT_EQ(parent->getChildByTag(104), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, DefaultsOfPlainNodesAndScenes)
{
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    // Unlike a plain node, a scene starts out as large as the window.
    EXPECT_EQ(scene->getContentSize(), director->getWinSize());
}

TEST_F(NodeTest, PositionPlacesTheAnchorAndRotationIsClockwise)
{
    Node* node = Node::create();
    node->setContentSize(Size{100, 50});
    node->setAnchorPoint(Vec2{0.5f, 0.5f});
    node->setPosition(200, 300);
    // The anchor (the centre) sits on the position; the lower-left corner is half a size off.
    expectNear(node->convertToWorldSpace(Vec2{50, 25}), Vec2{200, 300});
    // Half of 100 x 50 off the position: 200 - 50 and 300 - 25.
    expectNear(node->convertToWorldSpace(Vec2{0, 0}), Vec2{150, 275});

    // 90 degrees clockwise turns the node's +x axis to the world's -y.
    node->setRotation(90);
    // The point lies 50 to the right of the centre; after the turn it lies 50 below it, at 300 -
    // 50.
    expectNear(node->convertToWorldSpace(Vec2{100, 25}), Vec2{200, 250});

    // Scale and the round trip through node space.
    node->setScale(2, 3);
    // From the anchor the point is (-40, -5), scaled (-80, -15), turned (-15, 80), so it lands at
    // (185, 380). Unequal scales show up a wrong order of scaling and turning.
    const Vec2 world = node->convertToWorldSpace(Vec2{10, 20});
    expectNear(node->convertToNodeSpace(world), Vec2{10, 20});
    // Measured from the anchor instead of the lower-left corner. The node has no parent, so its
    // position is already a world position.
    expectNear(node->convertToNodeSpaceAR(node->getPosition()), Vec2{0, 0});
}

TEST_F(NodeTest, AnchorsOutsideTheUnitSquareAndNestedTransforms)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size{10, 10});
    // In a 10 x 10 node this anchor is the point (-10, 5).
    child->setAnchorPoint(Vec2{-1, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);
    // The anchor lies 10 points left of the content: the content starts 10 to the right of it.
    expectNear(child->convertToWorldSpace(Vec2{0, 5}), Vec2{100 + 2 * 20, 100});
    // The box is in the parent's space: it starts at 10 + 10 = 20 and stays 10 wide, without the
    // parent's offset or its scale of 2.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 20, 1e-4f);
    EXPECT_NEAR(box.getMinY(), -5, 1e-4f);
    EXPECT_NEAR(box.size.width, 10, 1e-4f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Switching the cascade on later must reach children that are already there.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64. The child's own opacity stays as it was set.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B{255, 0, 128});
    // The child still has its default white, so the parent's colour comes through unchanged.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
}

TEST_F(NodeTest, LifecycleRunsOnEnterAndExitInTreeOrder)
{
    std::vector<std::string> calls;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setOnEnterCallback([&] { calls.push_back("parent enter"); });
    child->setOnEnterCallback([&] { calls.push_back("child enter"); });
    parent->setOnExitCallback([&] { calls.push_back("parent exit"); });
    child->setOnExitCallback([&] { calls.push_back("child exit"); });
    parent->addChild(child);
    // Having a child, or being one, does not make a node run; the tree first has to be on the
    // stage.
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    // Children come before their parent both on entering and on leaving.
    EXPECT_EQ(calls, (std::vector<std::string>{"child enter", "parent enter", "child exit", "parent exit"}));
}

TEST_F(NodeTest, RemovedTreeIsFreedByTheEndOfTheFrame)
{
    const long before = engine::Ref::liveCount();
    Node* parent = Node::create();
    for (int i = 0; i < 10; ++i) {
        Node* child = Node::create();
        child->addChild(Node::create());
        parent->addChild(child);
    }
    scene->addChild(parent);
    step();
    // One parent, ten children and ten grandchildren.
    EXPECT_EQ(engine::Ref::liveCount(), before + 21);
    parent->removeFromParent();
    // The count is taken after a frame, since nodes may live on until its end.
    step();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(NodeTest, ScheduleDoesNotSurviveRemovalWithCleanup)
{
    int ticks = 0;
    // The reference keeps the node alive after its removal, so that it can be asked about its
    // schedule and added back.
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++ticks; }, "tick");
    step();
    EXPECT_EQ(ticks, 1);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    // Even added back, a cleaned-up node has no schedule left.
    scene->addChild(node);
    // A schedule that had survived would have raised the count to 6.
    step(5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes)
{
    int ticks = 0;
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++ticks; }, "tick");
    step();
    // Without cleanup the schedule is kept but stands still, so the three frames that follow add
    // no tick.
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(ticks, 1);
    scene->addChild(node);
    step(2);
    // One tick before the removal and two after the return: the missed frames are not made up for.
    EXPECT_EQ(ticks, 3);
    // This removal cleans up and so drops the schedule, whose callback refers to the local
    // counter.
    node->removeFromParent();
}

TEST_F(NodeTest, NodeNotYetRunningWaitsForItsEntrance)
{
    int ticks = 0;
    Node* node = Node::create();
    node->schedule([&](float) { ++ticks; }, "tick");
    // Nothing else owns the node yet, so without this reference the frames below could free it
    // before it reaches the scene.
    RefPtr<Node> keep(node);
    // The schedule exists but waits, because the node has not entered the stage.
    step(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    step();
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, RemoveAllChildrenFromAnExitHandlerIsSafe)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first);
    parent->addChild(second);
    // Leaving takes a sibling with it, as a panel that closes its partner does.
    second->setOnExitCallback([&] { first->removeFromParent(); });
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, VisitDrawsVisibleNodesOnly)
{
    // The cast is unchecked and relies on the fixture running the director with a NullRenderer,
    // whose count of drawn nodes is read below.
    auto& renderer = static_cast<engine::NullRenderer&>(director->getRenderer());
    Node* shown = Node::create();
    Node* hidden = Node::create();
    // The child is itself visible, so this also checks that hiding a node hides what lies beneath
    // it; otherwise the count would be higher.
    hidden->addChild(Node::create());
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    step();
    EXPECT_EQ(renderer.drawnThisFrame(), 2); // the scene and the shown node
}
