#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Touch;

// Whether a point in world space falls on the node's content rectangle, tested in the node's
// own space so that rotation, scale and the ancestors' transforms are all honoured. The edges
// count as inside. A node scaled to 0 on an axis, itself or through an ancestor, holds no point.
bool isPointInside(const Node* node, const Vec2& worldPoint);
// The same for a finger's current location.
bool isTouchInside(const Node* node, const Touch* touch);

} // namespace engine
