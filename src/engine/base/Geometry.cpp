/*
 * Defines the shared constants and the longer rectangle and transform calculations.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const Color3B Color3B::WHITE{255, 255, 255}, Color3B::BLACK{0, 0, 0}, Color3B::RED{255, 0, 0},
    Color3B::GREEN{0, 255, 0}, Color3B::BLUE{0, 0, 255}, Color3B::YELLOW{255, 255, 0},
    Color3B::ORANGE{255, 127, 0}, Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255}, Color4B::BLACK{0, 0, 0, 255};
const Color4F Color4F::WHITE{1, 1, 1, 1}, Color4F::BLACK{0, 0, 0, 1};
const AffineTransform AffineTransform::IDENTITY{};

// An empty rectangle still counts as a point: {10, 10, 5, 5} joined with ZERO gives {0, 0, 15,
// 15}.
Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Rect::intersectsCircle(Vec2 center, float radius) const
{
    if (radius < 0) return false;
    // The rectangle's point nearest the centre decides.
    const float nearestX = std::max(getMinX(), std::min(center.x, getMaxX()));
    const float nearestY = std::max(getMinY(), std::min(center.y, getMaxY()));
    const float dx = center.x - nearestX, dy = center.y - nearestY;
    // Compares squares, which needs no root. For a 10 × 10 box at the origin, a centre at (13, 14)
    // is 3 and 4 away from the corner, so radius 5 touches it (25 <= 25).
    return dx * dx + dy * dy <= radius * radius;
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const
{
    // The offset of f passes through this matrix before this offset is added: scale 2 with tx 10,
    // after a shift of 3, gives tx 16.
    return {a * f.a + c * f.b,       b * f.a + d * f.b,       a * f.c + c * f.d,
            b * f.c + d * f.d,       a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get IDENTITY and no other sign
    // of it.
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    // For scale 2 with tx 10 this gives scale 0.5 with tx -5, which takes 16 back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme one.
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
