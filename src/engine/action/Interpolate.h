#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The value at fraction t between `from` and `to`. Written so that t = 1 gives `to` exactly
// (from + (to - from) * t can miss it by a rounding step); t outside [0, 1] extrapolates, which
// easings with an overshoot rely on.
inline float interpolate(float from, float to, float t) { return from * (1 - t) + to * t; }
inline Vec2 interpolate(Vec2 from, Vec2 to, float t) { return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)}; }

} // namespace engine
