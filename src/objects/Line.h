#pragma once

#include "engine/base/Geometry.h"

// A line segment with the slope and intercept of its line: y = tA x + tB, or a vertical line
// when the two end points share their x.
class Line {
public:
    Line(const engine::Vec2& start, const engine::Vec2& end);

    // Whether p lies in the segment's axis-aligned box, bounds included.
    bool isInside(const engine::Vec2& p) const;
    bool isVertical() const { return _vertical; }

    // Plain accessors: setting one leaves the others as they are.
    const engine::Vec2& getStart() const { return _start; }
    void setStart(const engine::Vec2& start) { _start = start; }
    const engine::Vec2& getEnd() const { return _end; }
    void setEnd(const engine::Vec2& end) { _end = end; }
    float getTA() const { return _tA; }
    void setTA(float slope) { _tA = slope; }
    float getTB() const { return _tB; }
    void setTB(float intercept) { _tB = intercept; }

private:
    engine::Vec2 _start, _end;
    float _tA = 0, _tB = 0;
    bool _vertical = false;
};
