#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

// A screen quarter against a bullet's disc: the test that decides which fish a bullet is
// tried against, so a wrong answer at an edge or corner hides hits or costs polygon tests.
TEST(RectIntersectsCircle, EdgesCornersAndTheOutside)
{
    const Rect quarter{360, 640, 360, 640}; // the top-right quarter of a 720 x 1280 window
    struct Case {
        const char* what;
        Vec2 center;
        float radius;
        bool meets;
    };
    const Case cases[] = {
        {"centre inside", {500, 900}, 30, true},
        {"disc larger than the rectangle, centre inside", {540, 960}, 5000, true},
        {"left of the left edge, reaching over it", {340, 900}, 30, true},
        {"left of the left edge, touching it exactly", {330, 900}, 30, true},
        {"left of the left edge, short of it", {329, 900}, 30, false},
        {"beyond the top edge, touching it", {500, 1310}, 30, true},
        {"below the bottom edge, short of it", {500, 609}, 30, false},
        // (340, 620) lies inside the box grown by 30 on every side, but 28.3 from the corner.
        {"off the lower-left corner, within reach", {340, 620}, 30, true},
        {"off the lower-left corner, out of reach", {335, 615}, 30, false},
        {"off the upper-right corner, touching it", {738, 1304}, 30, true},
        {"a point on the edge", {720, 1000}, 0, true},
        {"a point just outside", {720.5f, 1000}, 0, false},
        {"negative radius, centre inside", {500, 900}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quarter.intersectsCircle(c.center, c.radius), c.meets);
    }
}
