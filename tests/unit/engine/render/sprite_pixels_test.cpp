// Frames of the fixture sheet drawn for real, one design point per pixel, and read back at
// known places: a rotated frame drawn sideways or a trimmed one drawn off its offset moves
// the coloured corners off these pixels.

#include "support/Screenshot.h"

#include "engine/scene/FrameOutline.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

const std::string kFixtures = std::string(REEFA_SOURCE_ROOT) + "/tests/visual/fixtures/";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kCyan{0, 255, 255},
    kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Pixels of two pictures of one size whose channels differ by more than 2 anywhere. Two
// triangulations may round a texture coordinate or a pixel centre on the very edge
// differently, hence the allowance callers give.
int pixelsOffByMoreThan2(const Image& first, const Image& second)
{
    const Bytes& a = first.getData();
    const Bytes& b = second.getData();
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
        differing += worst > 2;
    }
    return differing;
}

class SpritePixelsTest : public OffscreenTest {
protected:
    SpritePixelsTest() : OffscreenTest(Size{64, 64}, Size{64, 64}) {}

    Rgb at(const Image& image, int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(63 - y) * 64 + x) * 4;
        return {image.getData()[i], image.getData()[i + 1], image.getData()[i + 2]};
    }
};

TEST_F(SpritePixelsTest, FramesLandWhereTheirSheetSays)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFixtures + "sheet_format2.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFixtures + "sheet_format3.plist"));
    struct Case {
        const char* frame;
        bool flipX, flipY;
        int x0, y0, x1, y1; // the trimmed picture's pixels, inclusive, y up
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // Sprites are centred at (32, 32). quad_rot.png: box 20 x 28 from (22, 18), the 12 x 20
    // picture 2 left and 2 down of its centre. hero.png: box 16 x 16 from (24, 24), the
    // 10 x 6 picture 3 right and 1 up of its centre.
    const Case cases[] = {
        {"quad_rot.png", false, false, 24, 20, 35, 39, kRed, kGreen, kBlue, kYellow},
        {"quad_rot.png", true, false, 28, 20, 39, 39, kGreen, kRed, kYellow, kBlue},
        {"quad_rot.png", false, true, 24, 24, 35, 43, kBlue, kYellow, kRed, kGreen},
        {"hero.png", false, false, 30, 30, 39, 35, kCyan, kCyan, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipped x" : "") + (c.flipY ? " flipped y" : ""));
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        sprite->setPosition(32, 32);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        scene->addChild(sprite);
        RefPtr<Image> image = capture();
        EXPECT_EQ(at(*image, c.x0, c.y1), c.topLeft);
        EXPECT_EQ(at(*image, c.x1, c.y1), c.topRight);
        EXPECT_EQ(at(*image, c.x0, c.y0), c.bottomLeft);
        EXPECT_EQ(at(*image, c.x1, c.y0), c.bottomRight);
        const int midX = (c.x0 + c.x1) / 2, midY = (c.y0 + c.y1) / 2;
        EXPECT_EQ(at(*image, c.x0 - 1, midY), kBlack);
        EXPECT_EQ(at(*image, c.x1 + 1, midY), kBlack);
        EXPECT_EQ(at(*image, midX, c.y0 - 1), kBlack);
        EXPECT_EQ(at(*image, midX, c.y1 + 1), kBlack);
    }
}

// A frame drawn by its outline shows what its whole rectangle shows: the pixels left out are
// the ones where filtering finds no alpha. Two triangulations may round a texture coordinate
// or a pixel centre on the very edge differently, hence the small allowance.
TEST_F(SpritePixelsTest, OutlinedFrameDrawsTheSamePixelsAsItsWholeRectangle)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool in = std::hypot((x + 0.5) / 16 - 1, (y + 0.5) / 12 - 1) < 0.95;
            rgba.insert(rgba.end(), {std::uint8_t(8 * x), std::uint8_t(255 - 10 * y), 90, std::uint8_t(in ? 255 : 0)});
        }
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(rgba.data(), 32, 24);
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        float rotation, scale;
        bool flipX;
        BlendFunc blend;
        unsigned char opacity;
    };
    const Case cases[] = {
        {"upright", {0, 0, 32, 24}, false, 0, 1, false, BlendFunc::ALPHA_PREMULTIPLIED, 255},
        {"turned and grown", {0, 0, 32, 24}, false, 33, 1.6f, false, BlendFunc::ALPHA_PREMULTIPLIED, 255},
        {"rotated frame, flipped, shrunk", {0, 0, 14, 18}, true, -71, 0.7f, true, BlendFunc::ALPHA_PREMULTIPLIED, 255},
        {"additive, half opacity", {16, 0, 16, 24}, false, 12, 1.3f, false, BlendFunc::ADDITIVE, 128},
    };
    // Outlines come from the pixels, which the first draw sends to the GPU.
    std::vector<std::vector<Vec2>> outlines;
    for (const Case& c : cases) outlines.push_back(frameOutline(*texture, c.rect, c.rotated));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        const std::vector<Vec2>& outline = outlines[n];
        ASSERT_FALSE(outline.empty());
        RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, c.rect, c.rotated);
        RefPtr<Image> drawn[2];
        for (int whole = 0; whole < 2; ++whole) {
            frame->setOutline(whole ? std::vector<Vec2>{} : outline);
            scene->removeAllChildren();
            Sprite* backdrop = Sprite::createWithTexture(texture);
            backdrop->setPosition(32, 32);
            backdrop->setScale(3);
            backdrop->setOpacity(90);
            scene->addChild(backdrop);
            Sprite* sprite = Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(31.3f, 32.6f);
            sprite->setRotation(c.rotation);
            sprite->setScale(c.scale);
            sprite->setFlippedX(c.flipX);
            sprite->setBlendFunc(c.blend);
            sprite->setOpacity(c.opacity);
            sprite->setColor(Color3B{255, 200, 160});
            scene->addChild(sprite);
            drawn[whole] = capture();
        }
        EXPECT_LE(pixelsOffByMoreThan2(*drawn[0], *drawn[1]), 2);
    }
}

// A frame whose opaque parts hide what lies beneath them shows what it shows when everything
// is drawn and blended in turn: overlapping sprites turned, scaled, tinted, faded and added
// over an opaque backdrop, the nearest of them hiding the rest.
TEST_F(SpritePixelsTest, OpaqueInsidesHideWhatLiesBeneathWithoutChangingWhatShows)
{
    // An ellipse large enough for an opaque rectangle worth drawing, shown at half size.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool in = std::hypot((x + 0.5) / 32 - 1, (y + 0.5) / 24 - 1) < 0.95;
            rgba.insert(rgba.end(), {std::uint8_t(in ? 4 * x : 0), std::uint8_t(in ? 255 - 5 * y : 0), std::uint8_t(in ? 90 : 0),
                                     std::uint8_t(in ? 255 : 0)});
        }
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(rgba.data(), 64, 48);
    std::vector<std::uint8_t> solid;
    for (int i = 0; i < 16; ++i) solid.insert(solid.end(), {std::uint8_t(16 * i), 60, std::uint8_t(255 - 16 * i), 255});
    RefPtr<Texture2D> backdropTexture = Texture2D::createWithRGBA(solid.data(), 4, 4);
    const Rect rect{0, 0, 64, 48};
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, rect);
    frame->setOutline(frameOutline(*texture, rect, false));
    const std::vector<Vec2> interior = frameInterior(*texture, rect, false);
    ASSERT_FALSE(interior.empty());
    struct Placement {
        Vec2 at;
        float rotation, scale;
        Color3B color;
        unsigned char opacity;
        BlendFunc blend;
    };
    const Placement placements[] = {
        {{20, 24}, 10, 0.75f, Color3B::WHITE, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {{30, 30}, -35, 0.9f, Color3B{255, 180, 120}, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {{34, 36}, 80, 0.6f, Color3B::WHITE, 150, BlendFunc::ALPHA_PREMULTIPLIED},
        {{40, 40}, 200, 0.8f, Color3B::WHITE, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {{28, 42}, 15, 0.55f, Color3B::WHITE, 255, BlendFunc::ADDITIVE},
        {{44, 26}, -60, 0.85f, Color3B{120, 255, 200}, 255, BlendFunc::ALPHA_PREMULTIPLIED},
    };
    RefPtr<Image> drawn[2];
    int drawCalls[2] = {};
    for (int hiding = 0; hiding < 2; ++hiding) {
        frame->setInterior(hiding ? interior : std::vector<Vec2>{});
        scene->removeAllChildren();
        Sprite* backdrop = Sprite::createWithTexture(backdropTexture);
        backdrop->setPosition(32, 32);
        backdrop->setScale(16);
        scene->addChild(backdrop);
        for (const Placement& p : placements) {
            Sprite* sprite = Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(p.at);
            sprite->setRotation(p.rotation);
            sprite->setScale(p.scale);
            sprite->setColor(p.color);
            sprite->setOpacity(p.opacity);
            sprite->setBlendFunc(p.blend);
            scene->addChild(sprite);
        }
        drawn[hiding] = capture();
        drawCalls[hiding] = renderer->getDrawCallsLastFrame();
    }
    EXPECT_GT(drawCalls[1], drawCalls[0]) << "the opaque parts went first";
    EXPECT_LE(pixelsOffByMoreThan2(*drawn[0], *drawn[1]), 2);
}

} // namespace
} // namespace engine::testing
