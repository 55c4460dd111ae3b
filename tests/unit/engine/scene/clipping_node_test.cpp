/*
 * Checks clipping from two sides. The first tests draw the scene into a recording renderer and
 * compare the exact order of stencil commands and batches; the later ones render offscreen and
 * read back pixels to see what the stencil lets through. In both, a clipping node first draws its
 * stencil between a write and a test command, then its children under the test. The stencil is
 * held apart from the children but shares the node's transform and running state.
 */
#include "support/EngineTest.h"
#include "support/Screenshot.h"
#include "support/RecordingRenderer.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine::testing {
namespace {

using ClippingNodeTest = EngineTest;

// Centred on the origin, so its place and size on screen come from the clipping node alone.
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
    // The first batch is the disc being marked, the second the child drawn under the test. The 1
    // is the threshold of a node on which none was set.
    EXPECT_EQ(renderer.events,
              (std::vector<std::string>{"stencil write 1", "batch", "stencil test", "batch", "stencil off"}));
    ASSERT_EQ(renderer.batches.size(), 2u);
    // The radius of 48 doubles to 96. The check holds for every vertex because the circle is made
    // of rim points, with none at its centre.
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
    // The inner node marks its own disc while the outer clip is in force. When it ends, the
    // renderer goes back to a stencil test for the outer disc rather than switching the stencil
    // off, so the last picture is still clipped. "stencil off" comes once, with the end of the
    // outermost clip.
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
    // The record starts anew with each drawFrame, otherwise the batch of the first frame would
    // still be in it. A hidden node issues no stencil commands either.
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
    // Swapping stencils on a running node has to stop the old one and start the new one at once,
    // without waiting for the node to leave and enter the scene again.
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

// ---------------------------------------------------------------- drawn for real

// 64 x 64 pixels showing 64 x 64 design points: one point per pixel.
class ClippingPixelsTest : public OffscreenTest {
protected:
    ClippingPixelsTest() : OffscreenTest(Size{64, 64}, Size{64, 64}) {}

    // Red channel of the pixel whose lower-left corner is design point (x, y).
    int redAt(const Image& frame, int x, int y) const
    {
        // Image rows run from the top down while design y runs up, hence 63 - y. Point (0, 0) is
        // in row 63, so its red byte is at 63 * 64 * 4 = 16128; four bytes make up a pixel and red
        // is the first.
        return frame.getData()[(static_cast<std::size_t>(63 - y) * 64 + x) * 4];
    }

    // A red square over the whole window, clipped by `clip` centred in the window.
    RefPtr<Image> drawClipped(ClippingNode* clip)
    {
        DrawNode* content = DrawNode::create();
        // Centred at (32, 32) the square reaches from -8 to 72, past every window edge, so a pixel
        // that isn't red was clipped and not just missed by the content.
        content->drawSolidRect({-40, -40}, {40, 40}, Color4F{1, 0, 0, 1});
        clip->addChild(content);
        clip->setPosition(32, 32);
        scene->addChild(clip);
        return capture();
    }
};

TEST_F(ClippingPixelsTest, ASolidCircleStencilShowsTheContentOnlyInsideTheDisc)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        scene->removeAllChildren();
        ClippingNode* clip = ClippingNode::create(disc(20));
        clip->setInverted(inverted);
        const RefPtr<Image> frame = drawClipped(clip);
        int checked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Measured from the pixel's centre, half a point in from the corner.
                const float d = Vec2{x + 0.5f, y + 0.5f}.distance(Vec2{32, 32});
                if (std::abs(d - 20) < 1.5f) continue; // the anti-aliasing-free edge may go either way
                const bool inside = d < 20;
                // The inequality acts as an exclusive or: red is expected inside the disc normally
                // and outside it when inverted.
                EXPECT_EQ(redAt(*frame, x, y) > 128, inside != inverted) << "at " << x << "," << y;
                ++checked;
            }
        // Keeps the skipped ring from hollowing out the test. The ring between radii 18.5 and 21.5
        // covers about 377 of the 4096 pixels, which leaves some 3700 to check.
        EXPECT_GT(checked, 3500);
    }
}

TEST_F(ClippingPixelsTest, AnImageStencilWithThresholdZeroClipsToItsOpaquePixels)
{
    // A 32 x 32 picture whose left half is opaque and right half fully transparent.
    std::vector<std::uint8_t> rgba(32 * 32 * 4, 255);
    // Clears only the alpha byte; the colour stays white, so the halves differ in nothing but
    // alpha.
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) rgba[(y * 32 + x) * 4 + 3] = 0;
    struct Case {
        float threshold;
        bool rightHalfShown;
    };
    // At threshold 0 the transparent texels leave no mark and the right half stays clipped. At 1
    // the sprite's full rectangle counts, whatever its alpha.
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.threshold);
        scene->removeAllChildren();
        ClippingNode* clip =
            ClippingNode::create(Sprite::createWithTexture(Texture2D::createWithRGBA(rgba.data(), 32, 32)));
        clip->setAlphaThreshold(c.threshold);
        const RefPtr<Image> frame = drawClipped(clip);
        // The picture is centred at (32, 32) and so spans 16 to 48: x = 24 falls in its left half,
        // x = 40 in its right half, and (4, 4) lies outside it.
        EXPECT_GT(redAt(*frame, 24, 32), 128) << "opaque half";
        EXPECT_EQ(redAt(*frame, 40, 32) > 128, c.rightHalfShown) << "transparent half";
        EXPECT_LT(redAt(*frame, 4, 4), 128) << "outside the picture";
    }
}

} // namespace
} // namespace engine::testing
