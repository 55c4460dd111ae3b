#pragma once

#include "engine/base/Geometry.h"

#include <functional>

// Which walls of the field a shot met.
enum class Wall {
    LeftOrRight, // its x speed reversed
    BottomOrTop, // its y speed reversed
};

// The straight, bouncing flight of a bullet or a torpedo inside the field (the window).
//
// While bounces are left, a frame moves the shot by speed x dt; when it reaches past a wall
// (tested with its position before the move) it is put back against that wall, uses a bounce
// and its direction's component across the wall reverses. The left and right walls are tested
// first, then the bottom and top, so a corner can use two bounces in one frame. A contact that
// uses the last bounce ends the frame there. With no bounce left the shot is on its final
// flight: a whole second's travel every frame, so it is off the screen at once. Below zero
// bounces it stands still.
struct Flight {
    engine::Rect field;
    float speed = 0;          // points per second
    engine::Vec2 direction;   // unit vector
    int bounces = 0;

    struct Step {
        engine::Vec2 position; // where the shot is after the frame
        bool gone = false;     // its final flight had taken it past the margin
    };

    // One frame for a shot of radius `r` at `before`. `turn` is called for each wall contact
    // that leaves at least one bounce (the shot's picture turns with it). On the final flight
    // the shot is gone once `before` lies more than `outMargin` beyond an edge.
    Step advance(const engine::Vec2& before, float r, float dt, float outMargin,
                 const std::function<void(Wall)>& turn);
};
