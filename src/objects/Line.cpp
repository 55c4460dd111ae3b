/*
 * Derives a line's slope and intercept from two end points and tests points against the segment's
 * box.
 */
#include "objects/Line.h"

#include <algorithm>

using engine::Vec2;

Line::Line(const Vec2& start, const Vec2& end) : _start(start), _end(end)
{
    const float dx = end.x - start.x;
    // A vertical line has no slope: leaving here avoids a division by zero and keeps tA and tB at
    // 0.
    if (dx == 0) {
        _vertical = true;
        return;
    }
    _tA = (end.y - start.y) / dx;
    _tB = start.y - _tA * start.x;
}

bool Line::isInside(const Vec2& p) const
{
    return std::min(_start.x, _end.x) <= p.x && p.x <= std::max(_start.x, _end.x)
        && std::min(_start.y, _end.y) <= p.y && p.y <= std::max(_start.y, _end.y);
}
