// What opaque parts hide: the order in which a frame that hides reaches the backend, and the
// frames that must be drawn as queued. No GL: the recording renderer keeps every batch with
// its depths (sprite_pixels_test draws hiding frames for real).

#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class OpaqueHidingTest : public EngineTest {
protected:
    OpaqueHidingTest()
    {
        recorder.setViewport(Size{100, 100}, Size{100, 100});
        const std::uint8_t solid[] = {40, 40, 200, 255};
        const std::uint8_t soft[] = {200, 40, 40, 200};
        backdropTexture = Texture2D::createWithRGBA(solid, 1, 1);
        for (RefPtr<Texture2D>& t : fishTextures) t = Texture2D::createWithRGBA(soft, 1, 1);
    }

    // A 100 x 100 opaque picture filling the screen, drawn first.
    Sprite* addBackdrop(Node& root)
    {
        Sprite* backdrop = Sprite::createWithTexture(backdropTexture);
        backdrop->setScale(100);
        backdrop->setPosition(50, 50);
        root.addChild(backdrop);
        return backdrop;
    }

    // A 60 x 60 sprite of fish texture `kind` whose middle half each way is opaque.
    Sprite* addFish(Node& root, int kind, Vec2 at)
    {
        RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(fishTextures[kind], Rect{0, 0, 1, 1});
        frame->setInterior({{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}});
        Sprite* fish = Sprite::createWithSpriteFrame(frame);
        fish->setScale(60);
        fish->setPosition(at);
        root.addChild(fish);
        return fish;
    }

    RecordingRenderer recorder;
    RefPtr<Texture2D> backdropTexture;
    RefPtr<Texture2D> fishTextures[2];
};

TEST_F(OpaqueHidingTest, OpaquePartsGoFirstNearestFirstThenTheFrameAsQueuedAtItsDepths)
{
    RefPtr<Node> root = Node::create();
    addBackdrop(*root);
    addFish(*root, 0, {30, 30});
    addFish(*root, 1, {50, 50});
    addFish(*root, 0, {70, 70});
    recorder.drawFrame(*root);

    const std::vector<std::string> expected{"depth write", "batch", "batch", "batch", "depth test",
                                            "batch",       "batch", "batch", "depth off"};
    EXPECT_EQ(recorder.events, expected);
    ASSERT_EQ(recorder.batches.size(), 6u);
    const auto& b = recorder.batches;
    // The opaque parts by texture, the texture of the nearest first: the third fish then the
    // first, the second, the backdrop.
    EXPECT_EQ(b[0].texture, fishTextures[0].get());
    EXPECT_EQ(b[1].texture, fishTextures[1].get());
    EXPECT_EQ(b[2].texture, backdropTexture.get());
    ASSERT_EQ(b[0].indices.size(), 12u);
    EXPECT_NEAR(b[0].area(), 2 * 30 * 30, 1e-3);
    EXPECT_LT(b[0].depths.front(), b[0].depths.back()) << "nearer (smaller) first";
    EXPECT_NEAR(b[2].area(), 100 * 100, 1e-3) << "the backdrop is opaque throughout";
    // The backdrop has been drawn whole, so its own batch goes; the fish are drawn at the
    // depths their opaque parts were, each later one nearer.
    EXPECT_EQ(b[3].texture, fishTextures[0].get());
    EXPECT_EQ(b[4].texture, fishTextures[1].get());
    EXPECT_EQ(b[5].texture, fishTextures[0].get());
    EXPECT_EQ(b[3].depths.front(), b[0].depths.back());
    EXPECT_GT(b[3].depths.front(), b[4].depths.front());
    EXPECT_GT(b[4].depths.front(), b[5].depths.front());
    EXPECT_EQ(b[5].depths.front(), b[0].depths.front());
    EXPECT_EQ(recorder.getDrawCallsLastFrame(), 6);
}

// Pictures made in memory or loaded from a file find their opaque middle as they are made, and
// so do frames cut from part of them.
TEST_F(OpaqueHidingTest, WholePicturesAndFramesCutFromThemHideWithTheirOpaqueMiddles)
{
    // Two 64 x 64 tiles side by side, each opaque from texel 8 to 55 each way; filtering keeps
    // full alpha from 9 to 54, a 46 x 46 middle.
    std::vector<std::uint8_t> rgba(128 * 64 * 4, 0);
    for (int y = 8; y < 56; ++y)
        for (int x = 0; x < 128; ++x)
            if (x % 64 >= 8 && x % 64 < 56) rgba[(static_cast<std::size_t>(y) * 128 + x) * 4 + 3] = 255;
    RefPtr<Texture2D> tiles = Texture2D::createWithRGBA(rgba.data(), 128, 64);
    RefPtr<Node> root = Node::create();
    addBackdrop(*root);
    Sprite* whole = Sprite::createWithTexture(tiles);
    whole->setPosition(50, 30);
    root->addChild(whole);
    Sprite* tile = Sprite::createWithTexture(tiles, Rect{64, 0, 64, 64});
    tile->setPosition(50, 70);
    tile->setRotation(30);
    root->addChild(tile);
    recorder.drawFrame(*root);

    ASSERT_EQ(recorder.events.front(), "depth write");
    ASSERT_EQ(recorder.batches.size(), 3u) << "the opaque parts of the tiles and of the backdrop, then the tiles";
    EXPECT_EQ(recorder.batches[0].texture, tiles.get());
    EXPECT_NEAR(recorder.batches[0].area(), 2 * 46 * 46, 1e-2) << "the largest rectangle of the whole picture, and the tile's own";
}

TEST_F(OpaqueHidingTest, FramesWhereOpaquePartsCannotHideAreDrawnAsQueued)
{
    RefPtr<ShaderProgram> ownProgram = ShaderProgram::create("void main() {}", "void main() {}");
    struct Case {
        const char* name;
        std::function<void(Sprite& fish)> setUp;
        bool scissored;
    };
    const Case cases[] = {
        {"opaque parts cover little", [](Sprite& s) { s.setScale(20); }, false},
        {"at less than full opacity", [](Sprite& s) { s.setOpacity(254); }, false},
        {"added", [](Sprite& s) { s.setBlendFunc(BlendFunc::ADDITIVE); }, false},
        {"a program of its own in the frame", [&](Sprite& s) { s.setShaderProgram(ownProgram); }, false},
        {"under a scissor", [](Sprite&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root = Node::create();
        addBackdrop(*root);
        for (int i = 0; i < 3; ++i) c.setUp(*addFish(*root, i % 2, {30.f + 20 * i, 30.f + 20 * i}));
        recorder.batches.clear();
        recorder.events.clear();
        recorder.beginFrame();
        if (c.scissored) recorder.pushScissor(Rect{0, 0, 100, 100});
        root->visit(recorder, AffineTransform::IDENTITY);
        if (c.scissored) recorder.popScissor();
        recorder.endFrame();
        for (const std::string& event : recorder.events) EXPECT_NE(event.rfind("depth", 0), 0u) << event;
        ASSERT_EQ(recorder.batches.size(), 4u);
        for (const auto& batch : recorder.batches) EXPECT_TRUE(batch.depths.empty());
    }
}

} // namespace
} // namespace engine::testing
