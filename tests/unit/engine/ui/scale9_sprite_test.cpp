#include "UiTestSupport.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <vector>

using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Vec2;
using engine::Vertex;
using engine::ui::Scale9Sprite;

namespace {

// A quad's box in node space.
Rect boxOf(const Quad& q)
{
    const float x0 = std::min({q.tl.position.x, q.bl.position.x}), x1 = std::max({q.tr.position.x, q.br.position.x});
    const float y0 = std::min({q.bl.position.y, q.br.position.y}), y1 = std::max({q.tl.position.y, q.tr.position.y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The texture pixel a vertex samples, in a `width` x `height` texture.
Vec2 texel(const Vertex& v, float width, float height) { return Vec2{v.u * width, v.v * height}; }

} // namespace

class Scale9SpriteTest : public engine::testing::UiTest {};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeEdgesStretchOneWayTheCentreBoth)
{
    // A 30 x 30 picture with 10-point caps on every side, at the top-left of a 64 x 64 texture.
    engine::Texture2D* texture = addPicture("sheet.png", 64, 64);
    Scale9Sprite* sprite =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect{0, 0, 30, 30}), Rect{10, 10, 10, 10});

    struct Case {
        Size size;
        // Columns' and rows' box edges (x from the left, y from the bottom).
        std::vector<float> xs, ys;
    };
    const std::vector<Case> cases{
        {{30, 30}, {0, 10, 20, 30}, {0, 10, 20, 30}},
        {{200, 60}, {0, 10, 190, 200}, {0, 10, 50, 60}},
        {{10, 100}, {0, 5, 5, 10}, {0, 10, 90, 100}}, // narrower than both caps: they share the width
    };
    for (const Case& c : cases) {
        sprite->setPreferredSize(c.size);
        const std::vector<Quad> quads = sprite->getLocalQuads();
        // Cells come row by row from the top, columns from the left; empty ones are skipped.
        std::vector<Rect> expected;
        for (int row = 2; row >= 0; --row)
            for (int column = 0; column < 3; ++column) {
                const Rect cell{c.xs[column], c.ys[row], c.xs[column + 1] - c.xs[column], c.ys[row + 1] - c.ys[row]};
                if (cell.size.width > 0 && cell.size.height > 0) expected.push_back(cell);
            }
        ASSERT_EQ(quads.size(), expected.size()) << c.size.width;
        for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(boxOf(quads[i]), expected[i]) << c.size.width << " cell " << i;

        // Each corner shows exactly its 10 x 10 corner of the picture.
        const Quad& topLeft = quads.front();
        const Quad& bottomRight = quads.back();
        EXPECT_EQ(texel(topLeft.tl, 64, 64), (Vec2{0, 0}));
        EXPECT_EQ(texel(topLeft.br, 64, 64), (Vec2{10, 10}));
        EXPECT_EQ(texel(bottomRight.tl, 64, 64), (Vec2{20, 20}));
        EXPECT_EQ(texel(bottomRight.br, 64, 64), (Vec2{30, 30}));
    }
}

TEST_F(Scale9SpriteTest, ZeroInsetsCutThePictureInThirds)
{
    engine::Texture2D* texture = addPicture("sheet.png", 90, 60);
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect{0, 0, 90, 60}));
    sprite->setPreferredSize(Size{300, 300});
    const std::vector<Quad> quads = sprite->getLocalQuads();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(boxOf(quads[0]), (Rect{0, 280, 30, 20}));
    EXPECT_EQ(boxOf(quads[4]), (Rect{30, 20, 240, 260}));
}

// Stretched whole at the picture's own size, a nine-slice must show what a sprite of the same
// frame shows, for every way an atlas can pack the frame.
TEST_F(Scale9SpriteTest, RotatedAndTrimmedFramesShowLikeASprite)
{
    engine::Texture2D* atlas = addPicture("atlas.png", 128, 128);
    struct Case {
        const char* what;
        SpriteFrame* frame;
    };
    const std::vector<Case> cases{
        {"plain", SpriteFrame::createWithTexture(atlas, Rect{8, 8, 40, 20})},
        {"rotated", SpriteFrame::createWithTexture(atlas, Rect{60, 4, 40, 20}, true)},
        {"trimmed", SpriteFrame::createWithTexture(atlas, Rect{8, 70, 30, 16}, false, Vec2{3, -2}, Size{40, 24})},
        {"rotated and trimmed", SpriteFrame::createWithTexture(atlas, Rect{70, 70, 30, 16}, true, Vec2{-4, 2}, Size{40, 24})},
    };
    for (const Case& c : cases) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(c.frame);
        const Quad expected = sprite->getLocalQuad();

        Scale9Sprite* whole = Scale9Sprite::createWithSpriteFrame(c.frame);
        whole->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
        const std::vector<Quad> simple = whole->getLocalQuads();
        ASSERT_EQ(simple.size(), 1u) << c.what;
        for (auto member : {&Quad::tl, &Quad::bl, &Quad::tr, &Quad::br}) {
            EXPECT_EQ((simple[0].*member).position, (expected.*member).position) << c.what;
            EXPECT_FLOAT_EQ((simple[0].*member).u, (expected.*member).u) << c.what;
            EXPECT_FLOAT_EQ((simple[0].*member).v, (expected.*member).v) << c.what;
        }

        // Sliced, the outer corners of the corner cells still sample the picture's corners.
        Scale9Sprite* sliced = Scale9Sprite::createWithSpriteFrame(c.frame, Rect{10, 6, 20, 12});
        const std::vector<Quad> cells = sliced->getLocalQuads();
        ASSERT_FALSE(cells.empty()) << c.what;
        EXPECT_FLOAT_EQ(cells.front().tl.u, expected.tl.u) << c.what;
        EXPECT_FLOAT_EQ(cells.front().tl.v, expected.tl.v) << c.what;
        EXPECT_FLOAT_EQ(cells.back().br.u, expected.br.u) << c.what;
        EXPECT_FLOAT_EQ(cells.back().br.v, expected.br.v) << c.what;
    }
}

TEST_F(Scale9SpriteTest, DrawsAllItsPartsInOneBatchAndNothingWithoutAPicture)
{
    addPicture("box.png", 30, 30);
    Scale9Sprite* sprite = Scale9Sprite::create("box.png", Rect{10, 10, 10, 10});
    sprite->setPreferredSize(Size{100, 100});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    scene->addChild(Scale9Sprite::create("missing.png"));

    engine::testing::RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].vertices.size(), 9u * 4);
    EXPECT_EQ(renderer.batches[0].vertices[0].color, (engine::Color4B{128, 128, 128, 128})); // premultiplied
}
