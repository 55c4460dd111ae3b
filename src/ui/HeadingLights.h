#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The rays behind a heading: "light_1.png" still, "light_2.png" turning by 20 degrees every
// half second and "light_3.png" by -20, all three centred at `centre` of `heading` and drawn
// behind it (z-order -1).
void addHeadingLights(engine::Node* heading, const engine::Vec2& centre);
