/*
 * Checks the collision geometry behind hits: circles and segments against polygon outlines, and
 * points against the box spanned by a line's two ends. Outlines go in through updateSides, which
 * closes the polygon and starts a new bounding box, and tables of cases then query the finished
 * shapes. Many cases sit exactly on a limit or just past it, so together they fix whether touching
 * counts. One test swaps the global log sink to capture a message and puts the earlier sink back
 * afterwards.
 */
#include "objects/Line.h"
#include "objects/PolygonCustom.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

PolygonCustom polygon(const std::vector<Vec2>& vertices)
{
    PolygonCustom shape;
    shape.updateSides(vertices);
    return shape;
}

// A square of side 100 from (0, 0) to (100, 100).
PolygonCustom square()
{
    return polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

// Global because the log sink is a plain function and has nowhere else to keep the lines; a test
// that uses it has to clear it first.
std::vector<std::string> logged;
void keepLine(engine::LogLevel, const std::string& line) { logged.push_back(line); }

} // namespace

TEST(PolygonCustom, BoundingBoxFollowsTheVerticesSinceTheLastReset)
{
    PolygonCustom shape;
    EXPECT_EQ(shape.getMaxX(), 1000000);
    EXPECT_EQ(shape.getMinX(), -1000000);
    EXPECT_TRUE(shape.circleInBoudingBox(Vec2{-5000, 7000}, 1)) << "before any vertex the box is the whole plane";

    shape.updateSides({{10, 20}, {-5, 40}, {30, -7}});
    EXPECT_EQ(shape.getMaxX(), 30);
    EXPECT_EQ(shape.getMinX(), -5);
    EXPECT_EQ(shape.getMaxY(), 40);
    EXPECT_EQ(shape.getMinY(), -7);
    EXPECT_TRUE(shape.isClosed());

    shape.updateSides({{500, 500}, {501, 502}, {502, 501}});
    EXPECT_EQ(shape.getMinX(), 500) << "a new outline starts a new box";
    EXPECT_EQ(shape.getMaxY(), 502);
    // A single added vertex stretches the current box instead of starting a new one, and leaves
    // the outline open again: 600 becomes the largest x and 400 the smallest y.
    shape.addVertex(Vec2{600, 400});
    EXPECT_FALSE(shape.isClosed());
    EXPECT_EQ(shape.getMaxX(), 600);
    EXPECT_EQ(shape.getMinY(), 400);
}

TEST(PolygonCustom, CircleAgainstPolygon)
{
    const PolygonCustom box = square();
    // A degenerate triangle whose second and third vertices coincide: the zero-length edge of
    // fish kind 6.
    const PolygonCustom withZeroEdge = polygon({{0, 0}, {100, 0}, {100, 0}, {50, 80}});
    const PolygonCustom empty;
    const PolygonCustom emptied = polygon({});

    const struct {
        const char* what;
        // A reference, so the shapes declared above must outlive the table.
        const PolygonCustom& shape;
        Vec2 centre;
        float radius;
        bool hit;
    } cases[] = {
        {"deep inside, farther than r from every edge", box, {50, 50}, 5, false},
        {"3 points inside an edge", box, {50, 3}, 5, true},
        {"touching an edge from outside", box, {50, -5}, 5, true},
        {"just outside an edge", box, {50, -5.01f}, 5, false},
        {"off a corner, reaching it", box, {103, 104}, 5, true},
        {"off a corner, within the box's reach but not the corner's", box, {104, 104}, 5, false},
        {"outside the box by more than r", box, {300, 300}, 5, false},
        {"covering the zero-length edge's vertex", withZeroEdge, {104, -2}, 5, true},
        {"inside, far from every edge, with a zero-length edge", withZeroEdge, {50, 30}, 5, false},
        {"a polygon that never had a vertex", empty, {0, 0}, 50, false},
        {"a polygon emptied by an update", emptied, {0, 0}, 50, false},
    };
    // The corner cases follow from distances to (100, 100): (103, 104) is 3 and 4 away, so exactly
    // 5 and a hit, while (104, 104) is about 5.66 away and misses. Being deep inside is no hit
    // either, because only the outline counts.
    for (const auto& c : cases) EXPECT_EQ(c.shape.detectColliwithCircle(c.centre, c.radius), c.hit) << c.what;
}

TEST(PolygonCustom, CircleInBoundingBoxCountsTouching)
{
    const PolygonCustom box = square();
    const struct {
        Vec2 centre;
        float radius;
        bool inside;
    } cases[] = {
        {{50, 50}, 1, true},  {{-10, 50}, 10, true},  {{-10.5f, 50}, 10, false}, {{50, 110}, 10, true},
        {{50, 111}, 10, false}, {{110, 110}, 10, true}, {{50, -11}, 10, false},
    };
    // The box is widened by the radius on each side and its corners are not rounded: a circle of
    // radius 10 at (110, 110) counts although the corner (100, 100) is about 14.1 away.
    for (const auto& c : cases)
        EXPECT_EQ(box.circleInBoudingBox(c.centre, c.radius), c.inside) << c.centre.x << "," << c.centre.y;
}

TEST(PolygonCustom, DistanceToLineIsSignedAndUndefinedForAPoint)
{
    // The sign tells the side: looking from the first point to the second, a point on the left
    // gives a negative distance and one on the right a positive one. Two equal points have no
    // direction, and the result is NaN, which compares false with every limit.
    EXPECT_FLOAT_EQ(PolygonCustom::distance_to_Line({0, 0}, {10, 0}, {3, 4}), -4);
    EXPECT_FLOAT_EQ(PolygonCustom::distance_to_Line({0, 0}, {10, 0}, {3, -4}), 4);
    EXPECT_FLOAT_EQ(PolygonCustom::distance_to_Line({0, 0}, {0, 10}, {2, 5}), 2);
    EXPECT_TRUE(std::isnan(PolygonCustom::distance_to_Line({5, 5}, {5, 5}, {1, 1})));
}

TEST(PolygonCustom, SegmentAgainstPolygon)
{
    const PolygonCustom box = square();
    const PolygonCustom empty;
    const struct {
        const char* what;
        const PolygonCustom& shape;
        Vec2 p, q;
        bool crosses;
    } cases[] = {
        {"through the middle", box, {-50, 50}, {150, 50}, true},
        {"from outside to inside", box, {-50, 50}, {50, 50}, true},
        {"ending on an edge", box, {50, -50}, {50, 0}, true},
        {"wholly inside", box, {20, 20}, {80, 80}, false},
        {"short of the polygon", box, {-50, 50}, {-10, 50}, false},
        {"crossing edge lines only beyond the edges", box, {200, -50}, {250, 300}, false},
        {"a point (P = Q)", box, {50, 0}, {50, 0}, false},
        {"a polygon without vertices", empty, {-50, 50}, {150, 50}, false},
    };
    // Only crossings of the outline count, so a segment wholly inside gives false. The one from
    // (200, -50) to (250, 300) meets the lines y = 0 and y = 100 at x of about 207 and 221, both
    // beyond the edges, which end at x 100.
    for (const auto& c : cases) EXPECT_EQ(c.shape.intersectLinePoly(c.p, c.q), c.crosses) << c.what;
}

TEST(PolygonCustom, FewerThanThreeVerticesAreLoggedAndStillTested)
{
    logged.clear();
    const engine::LogSink previous = engine::setLogSink(keepLine);
    const PolygonCustom segment = polygon({{0, 0}, {100, 0}});
    polygon({{0, 0}, {10, 0}, {0, 10}});
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would otherwise leave keepLine installed for later tests.
    engine::setLogSink(previous);

    ASSERT_EQ(logged.size(), 1u) << "only the two-vertex outline is reported";
    EXPECT_NE(logged[0].find("day khong phai polygon"), std::string::npos);
    EXPECT_TRUE(segment.detectColliwithCircle(Vec2{50, 3}, 5));
    EXPECT_FALSE(segment.detectColliwithCircle(Vec2{50, 30}, 5));
}

TEST(Line, SlopeInterceptAndBox)
{
    const Line rising(Vec2{0, 1}, Vec2{4, 9});
    EXPECT_FALSE(rising.isVertical());
    EXPECT_FLOAT_EQ(rising.getTA(), 2);
    EXPECT_FLOAT_EQ(rising.getTB(), 1);

    const Line vertical(Vec2{3, 10}, Vec2{3, -10});
    EXPECT_TRUE(vertical.isVertical());

    const struct {
        const Line& line;
        Vec2 p;
        bool inside;
    } cases[] = {
        {rising, {2, 5}, true},   {rising, {0, 1}, true},   {rising, {4, 9}, true}, {rising, {4, 1}, true},
        {rising, {4.01f, 5}, false}, {rising, {2, 0.99f}, false}, {vertical, {3, 0}, true},
        {vertical, {3, -10}, true}, {vertical, {3.01f, 0}, false}, {vertical, {3, 10.5f}, false},
    };
    // The test is against the box of the two ends, not the line itself: (4, 1) counts although the
    // line y = 2x + 1 is at 9 there. A vertical line has a box of no width, so x must be exactly
    // 3.
    for (const auto& c : cases) EXPECT_EQ(c.line.isInside(c.p), c.inside) << c.p.x << "," << c.p.y;
}
