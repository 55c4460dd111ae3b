/*
 * Draws shapes into a DrawNode and inspects the triangles it hands to a recording renderer, so no
 * pixels are needed. The area of the triangles shows whether a shape is complete and free of
 * overlaps; vertex positions and colours show that the node's transform and opacity are applied
 * when it is drawn. The last test fills a node beyond what 16-bit indices can address.
 */
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <functional>
#include <numbers>

namespace engine::testing {
namespace {

using DrawNodeTest = EngineTest;

const Color4F kOpaqueRed{1, 0, 0, 1};

TEST_F(DrawNodeTest, ShapesCoverTheirArea)
{
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        std::function<void(DrawNode*)> draw;
        double area;
        double tolerance;
    };
    const Vec2 square[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    // Circles are polygons and fall a little short of the true area: with 200 segments by about
    // 0.016 percent, within the 0.1 percent allowed, while dots and round ends get 2 percent. The
    // ellipse has radii 10 * 2 and 10 * 0.5, hence pi * 100. The segment is a 100 x 10 bar plus
    // two half discs of radius 5. The border adds its width of 2 along a perimeter of 160.
    const std::vector<Case> cases = {
        {"solid rect", [](DrawNode* d) { d->drawSolidRect({10, 10}, {60, 30}, kOpaqueRed); }, 50 * 20, 1e-3},
        {"solid circle, 200 segments", [](DrawNode* d) { d->drawSolidCircle({0, 0}, 48, 0, 200, kOpaqueRed); },
         pi * 48 * 48, pi * 48 * 48 * 1e-3},
        {"ellipse", [](DrawNode* d) { d->drawSolidCircle({0, 0}, 10, 0.3f, 200, 2, 0.5f, kOpaqueRed); }, pi * 100,
         pi * 100 * 1e-3},
        {"dot", [](DrawNode* d) { d->drawDot({5, 5}, 10, kOpaqueRed); }, pi * 100, pi * 100 * 0.02},
        {"line", [](DrawNode* d) { d->drawLine({0, 0}, {30, 40}, kOpaqueRed); }, 50, 1e-3},
        {"segment with round ends", [](DrawNode* d) { d->drawSegment({0, 0}, {100, 0}, 5, kOpaqueRed); },
         100 * 10 + pi * 25, pi * 25 * 0.02},
        {"rect outline", [](DrawNode* d) { d->drawRect({0, 0}, {50, 20}, kOpaqueRed); }, 2 * (50 + 20), 1e-3},
        {"polygon with border", [&](DrawNode* d) { d->drawPolygon(square, 4, kOpaqueRed, 2, kOpaqueRed); },
         40 * 40 + 2 * 2 * (40 + 40), 1e-3},
        {"transparent fill draws nothing", [&](DrawNode* d) { d->drawSolidPolygon(square, 4, Color4F{1, 1, 1, 0}); }, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        c.draw(node);
        RecordingRenderer renderer;
        renderer.drawFrame(*node);
        // A fully transparent shape must leave no batch at all, as even an empty one would cost a
        // draw call.
        if (c.area == 0) {
            EXPECT_TRUE(renderer.batches.empty());
            continue;
        }
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].texture, nullptr);
        EXPECT_NEAR(renderer.batches[0].area(), c.area, c.tolerance);
    }
}

TEST_F(DrawNodeTest, CircleVerticesLieOnTheTransformedCircle)
{
    DrawNode* node = DrawNode::create();
    node->drawSolidCircle({10, 0}, 48, 0, 200, kOpaqueRed);
    node->setPosition(100, 200);
    node->setScale(2);
    scene->addChild(node);
    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& vertices = renderer.batches[0].vertices;
    ASSERT_EQ(vertices.size(), 200u);
    // The centre (10, 0) is scaled to (20, 0) and moved to (120, 200), and the radius 48 becomes
    // 96.
    for (const Vertex& v : vertices) EXPECT_NEAR(v.position.distance(Vec2{120, 200}), 96, 1e-3);
}

TEST_F(DrawNodeTest, ColoursArePremultipliedAndTintedByTheNode)
{
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {10, 10}, Color4F{1, 0.5f, 0, 0.5f});
    node->drawDot({50, 50}, 4, kOpaqueRed);
    node->setOpacity(128);
    RecordingRenderer renderer;
    renderer.drawFrame(*node);
    ASSERT_EQ(renderer.batches.size(), 1u) << "every shape in one draw call";
    // Premultiplying (1, 0.5, 0, 0.5) gives (0.5, 0.25, 0, 0.5), and the node's opacity of 128
    // scales that to 64, 32, 0, 64. The opaque dot, drawn last, gives the 128, 0, 0, 128 at the
    // back.
    EXPECT_EQ(renderer.batches[0].vertices.front().color, (Color4B{64, 32, 0, 64}));
    EXPECT_EQ(renderer.batches[0].vertices.back().color, (Color4B{128, 0, 0, 128}));

    node->clear();
    renderer.drawFrame(*node);
    EXPECT_TRUE(renderer.batches.empty());
}

// Indices are 16 bits: shapes past 65,535 vertices would wrap onto earlier ones.
TEST_F(DrawNodeTest, ShapesPastWhatOneDrawCanIndexAreLeftOutWithOneLogLine)
{
    // Set up before the shapes are added, so the line is caught whether it is logged on adding or
    // on drawing.
    LogCapture log;
    DrawNode* node = DrawNode::create();
    for (int i = 0; i < 400; ++i) node->drawSolidCircle({float(i), 0}, 5, 0, 200, kOpaqueRed); // 80,000 vertices
    RecordingRenderer renderer;
    renderer.drawFrame(*node);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    // 327 circles make 65,400 vertices; one more would make 65,600. A shape that doesn't fit is
    // left out whole, not cut off at the limit.
    EXPECT_EQ(batch.vertices.size(), 327u * 200);
    EXPECT_LT(*std::max_element(batch.indices.begin(), batch.indices.end()), batch.vertices.size());
    // One line in all, though 73 circles were left out.
    EXPECT_EQ(log.countContaining("at most 65,535 vertices"), 1u);
}

} // namespace
} // namespace engine::testing
