#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

struct Box {
    float minX, minY, maxX, maxY;
    // Within a thousandth of a point: the sweep's edges come from sines and cosines.
    bool operator==(const Box& o) const
    {
        return std::abs(minX - o.minX) < 1e-3f && std::abs(minY - o.minY) < 1e-3f && std::abs(maxX - o.maxX) < 1e-3f &&
               std::abs(maxY - o.maxY) < 1e-3f;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.minX << "," << b.minY << " .. " << b.maxX << "," << b.maxY << "]";
}

Box boundsOf(const std::vector<Vertex>& vertices)
{
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxX = std::max(b.maxX, v.position.x);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

class ProgressTimerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::vector<std::uint8_t> pixels(256 * 128 * 4, 255);
        TextureCache::getInstance()->addTexture(Texture2D::createWithRGBA(pixels.data(), 256, 128), "atlas.png");
    }

    // A timer on a plain 100 x 100 picture, its lower-left corner at the world origin.
    ProgressTimer* timerAtOrigin(ProgressTimer::Type type)
    {
        ProgressTimer* timer =
            ProgressTimer::create(Sprite::createWithSpriteFrame(SpriteFrame::create("atlas.png", Rect{0, 0, 100, 100})));
        timer->setType(type);
        timer->setAnchorPoint(Vec2::ZERO);
        return timer;
    }

    RecordingRenderer::RecordedBatch drawn(ProgressTimer* timer)
    {
        renderer.drawFrame(*timer);
        EXPECT_EQ(renderer.batches.size(), 1u);
        return renderer.batches.empty() ? RecordingRenderer::RecordedBatch{} : renderer.batches[0];
    }

    RecordingRenderer renderer;
};

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock)
{
    struct Case {
        float percent;
        bool reverse;
        double area;
        Box bounds;
    };
    const Case cases[] = {
        {12.5f, false, 1250, {50, 50, 100, 100}},
        {25, false, 2500, {50, 50, 100, 100}}, // exactly the first clockwise quadrant
        {50, false, 5000, {50, 0, 100, 100}},
        {75, false, 7500, {0, 0, 100, 100}},
        {100, false, 10000, {0, 0, 100, 100}},
        {25, true, 2500, {0, 50, 50, 100}},
        {150, false, 10000, {0, 0, 100, 100}}, // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "%" << (c.reverse ? " reversed" : ""));
        ProgressTimer* timer = timerAtOrigin(ProgressTimer::Type::RADIAL);
        timer->setPercentage(c.percent);
        timer->setReverseDirection(c.reverse);
        const auto batch = drawn(timer);
        EXPECT_NEAR(batch.area(), c.area, 1e-2);
        EXPECT_EQ(boundsOf(batch.triangleCorners()), c.bounds);
    }

    ProgressTimer* empty = timerAtOrigin(ProgressTimer::Type::RADIAL);
    renderer.drawFrame(*empty);
    EXPECT_TRUE(renderer.batches.empty()) << "0% draws nothing";
}

TEST_F(ProgressTimerTest, RadialAroundAnOffCentreMidpoint)
{
    // Centred at the bottom-left quarter point, a quarter sweep covers the column right of
    // x = 25 above y = 25: a 75 x 75 square.
    ProgressTimer* timer = timerAtOrigin(ProgressTimer::Type::RADIAL);
    timer->setMidpoint({0.25f, 0.25f});
    timer->setPercentage(25);
    const auto batch = drawn(timer);
    EXPECT_NEAR(batch.area(), 75 * 75, 1e-2);
    EXPECT_EQ(boundsOf(batch.triangleCorners()), (Box{25, 25, 100, 100}));
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongTheChangeRate)
{
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Box bounds;
    };
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 50, {0, 0, 50, 100}},      // the loading bar: left half
        {{1, 0.5f}, {1, 0}, 25, {75, 0, 100, 100}},    // from the right
        {{0.5f, 0}, {0, 1}, 40, {0, 0, 100, 40}},      // upwards
        {{0.5f, 0.5f}, {1, 1}, 50, {25, 25, 75, 75}},  // from the centre both ways
        {{0, 0}, {0, 0}, 10, {0, 0, 100, 100}},        // no change rate: whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bounds);
        ProgressTimer* timer = timerAtOrigin(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        const auto batch = drawn(timer);
        EXPECT_EQ(boundsOf(batch.triangleCorners()), c.bounds);
        EXPECT_NEAR(batch.area(), (c.bounds.maxX - c.bounds.minX) * (c.bounds.maxY - c.bounds.minY), 1e-2);
        // Texture coordinates follow the uncovered part (the picture is the atlas's top-left).
        for (const Vertex& v : batch.vertices) {
            EXPECT_FLOAT_EQ(v.u, v.position.x / 256);
            EXPECT_FLOAT_EQ(v.v, (100 - v.position.y) / 128);
        }
    }
}

TEST_F(ProgressTimerTest, ANegativeScaleMirrorsThePie)
{
    // The room's cooldown pie: scale X -1 turns the clockwise sweep counter-clockwise on screen.
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithSpriteFrame(SpriteFrame::create("atlas.png", Rect{0, 0, 100, 100})));
    timer->setScaleX(-1);
    timer->setPercentage(25);
    const auto batch = drawn(timer);
    EXPECT_EQ(boundsOf(batch.triangleCorners()), (Box{-50, 0, 0, 50}));
}

TEST_F(ProgressTimerTest, RotatedTrimmedFramesMapToTheirAtlasPixels)
{
    // A 40 x 20 trimmed picture stored rotated at (100, 10) in the atlas (covering 20 x 40
    // there), inside a 60 x 30 original, offset (5, -2).
    SpriteFrame* frame = SpriteFrame::create("atlas.png", Rect{100, 10, 40, 20}, true, Vec2{5, -2}, Size{60, 30});
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
    EXPECT_EQ(timer->getContentSize(), (Size{60, 30}));
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    const auto batch = drawn(timer);
    EXPECT_EQ(boundsOf(batch.vertices), (Box{15, 3, 55, 23}));
    // The picture's top-left corner is at atlas (x + h, y), its bottom-left at (x, y).
    for (const Vertex& v : batch.vertices) {
        if (v.position == Vec2{15, 23}) {
            EXPECT_FLOAT_EQ(v.u, 120.f / 256);
            EXPECT_FLOAT_EQ(v.v, 10.f / 128);
        }
        if (v.position == Vec2{15, 3}) {
            EXPECT_FLOAT_EQ(v.u, 100.f / 256);
            EXPECT_FLOAT_EQ(v.v, 10.f / 128);
        }
        if (v.position == Vec2{55, 23}) {
            EXPECT_FLOAT_EQ(v.u, 120.f / 256);
            EXPECT_FLOAT_EQ(v.v, 50.f / 128);
        }
    }
}

} // namespace
} // namespace engine::testing
