#include "objects/Flight.h"

using engine::Rect;
using engine::Vec2;

namespace {

// One axis of a wall contact: a shot at `before` (on that axis) that reached past `min` or
// `max` goes back against the wall and reverses. False when it met neither.
bool meetWall(float before, float min, float max, float r, float& position, float& direction)
{
    if (before - r < min) position = min + r;
    else if (before + r > max) position = max - r;
    else return false;
    direction = -direction;
    return true;
}

bool isFarOutside(const Rect& field, const Vec2& p, float margin)
{
    return p.x - margin > field.getMaxX() || p.x + margin < field.getMinX() || p.y + margin < field.getMinY()
        || p.y - margin > field.getMaxY();
}

} // namespace

Flight::Step Flight::advance(const Vec2& before, float r, float dt, float outMargin,
                             const std::function<void(Wall)>& turn)
{
    if (bounces < 0) return {before, false};
    if (bounces == 0) return {before + direction * speed, isFarOutside(field, before, outMargin)};

    Vec2 position = before + direction * (speed * dt);
    if (meetWall(before.x, field.getMinX(), field.getMaxX(), r, position.x, direction.x)) {
        if (--bounces < 1) return {position, false};
        turn(Wall::LeftOrRight);
    }
    if (meetWall(before.y, field.getMinY(), field.getMaxY(), r, position.y, direction.y)) {
        if (--bounces < 1) return {position, false};
        turn(Wall::BottomOrTop);
    }
    return {position, false};
}
