#pragma once

#include "engine/base/Geometry.h"

#include <functional>

// How bullets and torpedoes meet the walls of the field (the window) in one frame.
enum class Wall {
    LeftOrRight, // the shot's x speed reverses
    BottomOrTop, // its y speed reverses
};

// A shot of radius `r` that was at `before` at the start of the frame and has moved to
// `position`: when it reaches past a wall (tested with `before`), it is put back against that
// wall, uses one bounce and its direction's component across the wall reverses. The left or
// right walls are tested first, then the bottom or top, so a corner can use two bounces in one
// frame. `turn` is called for each contact that leaves at least one bounce; a contact that uses
// the last one ends the frame there (the shot's picture is not turned for it).
void bounceOffWalls(const engine::Rect& field, float r, const engine::Vec2& before, engine::Vec2& position,
                    engine::Vec2& direction, int& bounces, const std::function<void(Wall)>& turn);

// Whether `p` lies more than `margin` beyond an edge of the field.
bool isFarOutside(const engine::Rect& field, const engine::Vec2& p, float margin);
