#include "objects/ScreenQuarters.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

ScreenQuarters::ScreenQuarters(const Size& window)
{
    const Size quarter{window.width / 2, window.height / 2};
    _rects = {Rect{Vec2{0, 0}, quarter}, Rect{Vec2{window.width / 2, 0}, quarter},
              Rect{Vec2{window.width / 2, window.height / 2}, quarter}, Rect{Vec2{0, window.height / 2}, quarter}};
    clear();
}

void ScreenQuarters::markCircle(const Vec2& centre, float radius)
{
    for (std::size_t k = 0; k < _rects.size(); ++k) _flags[k] = _rects[k].intersectsCircle(centre, radius) ? 1 : -1;
}

void ScreenQuarters::markBox(float minX, float maxX, float minY, float maxY)
{
    for (std::size_t k = 0; k < _rects.size(); ++k) {
        const Rect& q = _rects[k];
        const bool apart = maxX < q.getMinX() || minX > q.getMaxX() || maxY < q.getMinY() || minY > q.getMaxY();
        _flags[k] = apart ? -1 : 1;
    }
}

int ScreenQuarters::flag(int quarter) const
{
    return quarter >= 0 && quarter < 4 ? _flags[static_cast<std::size_t>(quarter)] : -1;
}

bool ScreenQuarters::sharesQuarterWith(const ScreenQuarters& other) const
{
    for (std::size_t k = 0; k < _flags.size(); ++k)
        if (_flags[k] == 1 && other._flags[k] == 1) return true;
    return false;
}
