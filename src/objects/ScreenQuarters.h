#pragma once

#include "engine/base/Geometry.h"

#include <array>

// The window halved both ways into quarters 0 (bottom-left), 1 (bottom-right), 2 (top-right)
// and 3 (top-left), and one flag per quarter: 1 where the object that keeps them overlaps the
// quarter, -1 elsewhere. Fish, bullets and torpedoes each keep a set; the room tests a shot
// against a fish only when some quarter is flagged on both.
class ScreenQuarters {
public:
    // Quarters of a window of `window` points; every flag -1.
    explicit ScreenQuarters(const engine::Size& window);

    // Every flag -1: the object overlaps nothing (dead, gone or put away).
    void clear() { _overlapped = 0; }
    // Flags the quarters that a disc touches.
    void markCircle(const engine::Vec2& centre, float radius);
    // Flags the quarters that a box overlaps (touching counts).
    void markBox(float minX, float maxX, float minY, float maxY);

    // 1 or -1; -1 for a quarter number outside 0..3.
    int flag(int quarter) const;
    const engine::Rect& rect(int quarter) const { return _rects.at(quarter); }
    // Some quarter is flagged 1 in both sets. The hit pass asks this of every pair of a fish
    // and a shot, every frame: it is one bitwise and.
    bool sharesQuarterWith(const ScreenQuarters& other) const { return (_overlapped & other._overlapped) != 0; }

private:
    std::array<engine::Rect, 4> _rects;
    // Bit k set: flag k is 1.
    unsigned _overlapped = 0;
};
