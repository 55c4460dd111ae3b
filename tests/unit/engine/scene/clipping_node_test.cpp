#include "support/EngineTest.h"
#include "unit/engine/scene/RecordingRenderer.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"

namespace engine::testing {
namespace {

using ClippingNodeTest = EngineTest;

DrawNode* disc(float radius)
{
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidCircle(Vec2::ZERO, radius, 0, 200, Color4F{1, 1, 1, 1});
    return stencil;
}

DrawNode* picture()
{
    DrawNode* content = DrawNode::create();
    content->drawSolidRect({-90, -90}, {90, 90}, Color4F{0, 0, 1, 1});
    return content;
}

TEST_F(ClippingNodeTest, MarksTheStencilInItsOwnSpaceThenDrawsTheChildrenInsideIt)
{
    ClippingNode* clip = ClippingNode::create(disc(48));
    clip->setPosition(100, 200);
    clip->setScale(2);
    clip->addChild(picture());
    scene->addChild(clip);

    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    EXPECT_EQ(renderer.events,
              (std::vector<std::string>{"stencil write 1", "batch", "stencil test", "batch", "stencil off"}));
    ASSERT_EQ(renderer.batches.size(), 2u);
    for (const Vertex& v : renderer.batches[0].vertices)
        EXPECT_NEAR(v.position.distance(Vec2{100, 200}), 96, 1e-3) << "the stencil takes the clipping node's transform";
    EXPECT_EQ(renderer.batches[1].vertices[0].position, (Vec2{100 - 180, 200 - 180}));
}

TEST_F(ClippingNodeTest, ThresholdInversionAndNesting)
{
    ClippingNode* outer = ClippingNode::create(disc(100));
    outer->setAlphaThreshold(0);
    ClippingNode* inner = ClippingNode::create(disc(20));
    inner->setInverted(true);
    inner->setAlphaThreshold(0.5f);
    inner->addChild(picture());
    outer->addChild(inner);
    outer->addChild(picture()); // after the inner clip: clipped by the outer disc only
    scene->addChild(outer);

    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"stencil write 0", "batch", "stencil test",
                                                         "stencil write 0.5 inverted", "batch", "stencil test", "batch",
                                                         "stencil test", "batch", "stencil off"}));
}

TEST_F(ClippingNodeTest, WithoutAStencilOrWhenHiddenNothingIsClipped)
{
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(picture());
    scene->addChild(clip);
    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"batch"}));

    clip->setStencil(disc(10));
    clip->setVisible(false);
    renderer.drawFrame(*scene);
    EXPECT_TRUE(renderer.events.empty());
}

TEST_F(ClippingNodeTest, TheStencilRunsWhileTheClippingNodeRuns)
{
    DrawNode* first = disc(10);
    ClippingNode* clip = ClippingNode::create(first);
    EXPECT_FALSE(first->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());

    DrawNode* second = disc(20);
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

} // namespace
} // namespace engine::testing
