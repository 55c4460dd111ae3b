// Frames of the fixture sheet drawn for real, one design point per pixel, and read back at
// known places: a rotated frame drawn sideways or a trimmed one drawn off its offset moves
// the coloured corners off these pixels.

#include "support/Screenshot.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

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

} // namespace
} // namespace engine::testing
