/*
 * Cuts the window into four equal rectangles and records, as one bit per rectangle, which of them
 * a disc or a box overlaps.
 */
#include "objects/ScreenQuarters.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

ScreenQuarters::ScreenQuarters(const Size& window)
{
    const Size quarter{window.width / 2, window.height / 2};
    // A quarter's index here is also its bit in _overlapped, so this order fixes what flag() and
    // sharesQuarterWith() mean.
    _rects = {Rect{Vec2{0, 0}, quarter}, Rect{Vec2{window.width / 2, 0}, quarter},
              Rect{Vec2{window.width / 2, window.height / 2}, quarter}, Rect{Vec2{0, window.height / 2}, quarter}};
    clear();
}

void ScreenQuarters::markCircle(const Vec2& centre, float radius)
{
    _overlapped = 0;
    for (std::size_t k = 0; k < _rects.size(); ++k)
        if (_rects[k].intersectsCircle(centre, radius)) _overlapped |= 1u << k;
}

void ScreenQuarters::markBox(float minX, float maxX, float minY, float maxY)
{
    _overlapped = 0;
    for (std::size_t k = 0; k < _rects.size(); ++k) {
        const Rect& q = _rects[k];
        // In a 1000 x 600 window, a box with x 480..520 and y 100..200 is apart from quarters 2
        // and 3 only, which leaves bits 0 and 1 set.
        const bool apart = maxX < q.getMinX() || minX > q.getMaxX() || maxY < q.getMinY() || minY > q.getMaxY();
        if (!apart) _overlapped |= 1u << k;
    }
}

int ScreenQuarters::flag(int quarter) const
{
    return quarter >= 0 && quarter < 4 && (_overlapped >> quarter & 1u) ? 1 : -1;
}
