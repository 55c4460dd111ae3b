#include "engine/scene/HitTest.h"

#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

bool isPointInside(const Node* node, const Vec2& worldPoint)
{
    if (!node) return false;
    const AffineTransform toWorld = node->getNodeToWorldTransform();
    // Squashed flat on an axis (a drop-down list closed by scaling it to 0), the node covers no
    // point. Its transform has no inverse, and mapping the point unchanged instead would make
    // it cover a box at the screen's lower-left corner.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    const Size& size = node->getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(toWorld.inverse().apply(worldPoint));
}

bool isTouchInside(const Node* node, const Touch* touch)
{
    return touch && isPointInside(node, touch->getLocation());
}

} // namespace engine
