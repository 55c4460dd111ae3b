// The outline a frame is drawn with instead of its rectangle: it must hold every place where
// bilinear filtering picks up any alpha, and spare the transparent rest. The interior it hides
// what lies beneath with: every place in it must filter to full alpha.

#include "support/EngineTest.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/FrameOutline.h"

#include <cmath>
#include <functional>
#include <vector>

namespace engine::testing {
namespace {

// A picture as a function of the texel; everything else in the texture is transparent.
using Picture = std::function<bool(int x, int y)>;

RefPtr<Texture2D> textureWith(int width, int height, const Picture& opaque)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (opaque(x, y)) rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    return Texture2D::createWithRGBA(rgba.data(), width, height);
}

// Alpha that bilinear filtering gives at texture point (x, y), in texels.
double filteredAlpha(const Texture2D& texture, double x, double y)
{
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    auto alpha = [&](int i, int j) {
        i = std::clamp(i, 0, w - 1), j = std::clamp(j, 0, h - 1);
        return texture.getPixels()[(static_cast<std::size_t>(j) * w + i) * 4 + 3] / 255.0;
    };
    const double fx = x - 0.5, fy = y - 0.5;
    const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    const double ax = fx - i, ay = fy - j;
    return alpha(i, j) * (1 - ax) * (1 - ay) + alpha(i + 1, j) * ax * (1 - ay) + alpha(i, j + 1) * (1 - ax) * ay +
           alpha(i + 1, j + 1) * ax * ay;
}

bool inside(const std::vector<Vec2>& polygon, Vec2 p)
{
    double sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double side = double(b.x - a.x) * (p.y - a.y) - double(b.y - a.y) * (p.x - a.x);
        if (std::abs(side) < 1e-5) continue;
        if (sign == 0) sign = side;
        else if ((side > 0) != (sign > 0)) return false;
    }
    return true;
}

double area(const std::vector<Vec2>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

class FrameOutlineTest : public EngineTest {};

// A frame of a 64 x 64 texture, and a bound on the area (of the picture's unit square) of what
// is made for it.
struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Picture opaque;
    double area;
};

bool disc(int x, int y) { return std::hypot(x + 0.5 - 24, y + 0.5 - 20) < 14; }

TEST_F(FrameOutlineTest, HoldsEveryPlaceFilteringShowsAndSparesTheTransparentCorners)
{
    // At most `area`.
    const FrameCase cases[] = {
        {"a disc", {8, 4, 32, 32}, false, disc, 0.90},
        {"a disc in a rotated frame", {8, 4, 32, 32}, true, disc, 0.90},
        {"a diamond", {0, 0, 40, 40}, false, [](int x, int y) { return std::abs(x - 20) + std::abs(y - 20) < 16; }, 0.75},
        {"a thin diagonal", {10, 10, 30, 20}, true, [](int x, int y) { return std::abs(x - 10 - 2 * (y - 10)) < 2; }, 0.5},
        // Filtering at the left edge reads the column just outside it.
        {"a stripe beside the frame", {20, 0, 30, 64}, false, [](int x, int y) { return x == 19 && y > 40; }, 0.2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture = textureWith(64, 64, c.opaque);
        const std::vector<Vec2> outline = frameOutline(*texture, c.rect, c.rotated);
        ASSERT_GE(outline.size(), 3u);
        EXPECT_LE(outline.size(), static_cast<std::size_t>(kMaxOutlineVertices));
        EXPECT_LE(area(outline), c.area);
        // Every sample point of the frame that filters to any alpha lies in the outline.
        const float w = c.rotated ? c.rect.size.height : c.rect.size.width;
        const float h = c.rotated ? c.rect.size.width : c.rect.size.height;
        for (float ty = 0.05f; ty < h; ty += 0.25f)
            for (float tx = 0.05f; tx < w; tx += 0.25f) {
                if (filteredAlpha(*texture, c.rect.origin.x + tx, c.rect.origin.y + ty) < 1e-3) continue;
                // In the picture's own square: a rotated frame lies turned a quarter clockwise.
                const Vec2 p = c.rotated ? Vec2{ty / h, 1 - tx / w} : Vec2{tx / w, ty / h};
                ASSERT_TRUE(inside(outline, p)) << "texture point " << tx << ", " << ty;
            }
    }
}

TEST_F(FrameOutlineTest, IsEmptyWhenItWouldSpareLittleOrThePixelsAreGone)
{
    RefPtr<Texture2D> full = textureWith(16, 16, [](int, int) { return true; });
    EXPECT_TRUE(frameOutline(*full, {0, 0, 16, 16}, false).empty()) << "an opaque frame";
    RefPtr<Texture2D> nearlyFull = textureWith(16, 16, [](int x, int y) { return x + y > 0; });
    EXPECT_TRUE(frameOutline(*nearlyFull, {0, 0, 16, 16}, false).empty()) << "one transparent corner texel";
    RefPtr<Texture2D> dot = textureWith(16, 16, [](int x, int y) { return x == 8 && y == 8; });
    EXPECT_FALSE(frameOutline(*dot, {0, 0, 16, 16}, false).empty());
    dot->releasePixels();
    EXPECT_TRUE(frameOutline(*dot, {0, 0, 16, 16}, false).empty()) << "uploaded already";
}

bool bigDisc(int x, int y) { return std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 27; }

TEST_F(FrameOutlineTest, InteriorFiltersToFullAlphaEverywhereAndCoversMostOfASolidShape)
{
    // At least `area`.
    const FrameCase cases[] = {
        {"a disc", {4, 4, 56, 56}, false, bigDisc, 0.35},
        {"a disc in a rotated frame", {4, 4, 56, 56}, true, bigDisc, 0.35},
        // Filtering at the frame's edge reads the transparent texels just outside it.
        {"a block filling its frame", {10, 10, 40, 50}, false, [](int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 60; }, 0.85},
        // The texture's edge repeats the edge texel, which is opaque.
        {"a block at the texture's corner", {0, 0, 40, 40}, false, [](int x, int y) { return x < 40 && y < 40; }, 0.9},
        // The texture's own rectangle.
        {"a disc in a frame of the whole texture", {0, 0, 64, 64}, false, bigDisc, 0.3},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture = textureWith(64, 64, c.opaque);
        const std::vector<Vec2> interior = frameInterior(*texture, c.rect, c.rotated);
        ASSERT_FALSE(interior.empty());
        ASSERT_EQ(interior.size() % 4, 0u);
        EXPECT_LE(interior.size(), 4u * kMaxInteriorRectangles);
        const float w = c.rotated ? c.rect.size.height : c.rect.size.width;
        const float h = c.rotated ? c.rect.size.width : c.rect.size.height;
        double covered = 0;
        for (std::size_t r = 0; r < interior.size(); r += 4) {
            const std::vector<Vec2> corners(interior.begin() + static_cast<std::ptrdiff_t>(r),
                                            interior.begin() + static_cast<std::ptrdiff_t>(r + 4));
            covered += area(corners);
            for (float ty = 0.05f; ty < h; ty += 0.25f)
                for (float tx = 0.05f; tx < w; tx += 0.25f) {
                    const Vec2 p = c.rotated ? Vec2{ty / h, 1 - tx / w} : Vec2{tx / w, ty / h};
                    if (!inside(corners, p)) continue;
                    ASSERT_GT(filteredAlpha(*texture, c.rect.origin.x + tx, c.rect.origin.y + ty), 1 - 1e-9)
                        << "texture point " << tx << ", " << ty;
                }
        }
        EXPECT_GE(covered, c.area);
    }
}

TEST_F(FrameOutlineTest, InteriorIsEmptyWhenLittleIsOpaque)
{
    RefPtr<Texture2D> clear = textureWith(16, 16, [](int, int) { return false; });
    EXPECT_TRUE(frameInterior(*clear, {0, 0, 16, 16}, false).empty()) << "a transparent frame";
    // 30 x 30 texels filter to full alpha, fewer than a rectangle is worth.
    RefPtr<Texture2D> speck = textureWith(64, 64, [](int x, int y) { return x >= 8 && x < 40 && y >= 8 && y < 40; });
    EXPECT_TRUE(frameInterior(*speck, {0, 0, 64, 64}, false).empty()) << "too small to hide much";
    EXPECT_TRUE(frameInterior(*speck, {0, 0, 48, 48}, false).empty()) << "the same, in part of the texture";
}

// The texture's own rectangle outlives the pixels: frames made after the upload still hide
// with the part of it they hold.
TEST_F(FrameOutlineTest, OnceThePixelsAreGoneFramesKeepThePartOfTheTexturesRectangleTheyHold)
{
    RefPtr<Texture2D> block = textureWith(64, 64, [](int x, int y) { return x >= 4 && x < 60 && y >= 4 && y < 60; });
    const std::vector<Vec2> before = frameInterior(*block, {0, 0, 64, 64}, false);
    block->releasePixels();
    EXPECT_EQ(frameInterior(*block, {0, 0, 64, 64}, false), before) << "the whole texture";
    // Filtering keeps full alpha one texel inside the block: texels 5 to 58.
    const std::vector<Vec2> left = frameInterior(*block, {0, 0, 32, 64}, false);
    const std::vector<Vec2> expected{{5 / 32.f, 5 / 64.f}, {5 / 32.f, 59 / 64.f}, {1, 59 / 64.f}, {1, 5 / 64.f}};
    EXPECT_EQ(left, expected) << "the left half";
    EXPECT_TRUE(frameInterior(*block, {0, 0, 16, 16}, false).empty()) << "a corner it barely reaches";
}

} // namespace
} // namespace engine::testing
