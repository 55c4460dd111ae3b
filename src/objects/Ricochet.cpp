/*
 * Reflects a shot off the field's walls one axis at a time, correcting its position and direction
 * in place, and tells when a point has left the field for good measure of a margin.
 */
#include "objects/Ricochet.h"

using engine::Rect;
using engine::Vec2;

void bounceOffWalls(const Rect& field, float r, const Vec2& before, Vec2& position, Vec2& direction, int& bounces,
                    const std::function<void(Wall)>& turn)
{
    bool hit = true;
    // With the left wall at 0 and r = 20, before.x = 15 puts position.x at 20. A next frame
    // starting there tests 0 < 0, so the same contact takes no second bounce.
    if (before.x - r < field.getMinX()) position.x = field.getMinX() + r;
    else if (before.x + r > field.getMaxX()) position.x = field.getMaxX() - r;
    else hit = false;
    if (hit) {
        --bounces;
        direction.x = -direction.x;
        if (bounces < 1) return;
        turn(Wall::LeftOrRight);
    }

    hit = true;
    if (before.y - r < field.getMinY()) position.y = field.getMinY() + r;
    else if (before.y + r > field.getMaxY()) position.y = field.getMaxY() - r;
    else hit = false;
    if (hit) {
        --bounces;
        direction.y = -direction.y;
        if (bounces < 1) return;
        turn(Wall::BottomOrTop);
    }
}

bool isFarOutside(const Rect& field, const Vec2& p, float margin)
{
    return p.x - margin > field.getMaxX() || p.x + margin < field.getMinX() || p.y + margin < field.getMinY()
        || p.y - margin > field.getMaxY();
}
