/*
 * Tests world points and touches against a node's content rectangle. The point is converted to
 * node space first, so the rectangle can start at 0,0; a null node or touch is a miss.
 */
#include "engine/event/HitTest.h"

#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

bool isPointInside(const Node* node, const Vec2& worldPoint)
{
    if (!node) return false;
    const Size& size = node->getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(node->convertToNodeSpace(worldPoint));
}

bool isTouchInside(const Node* node, const Touch* touch)
{
    return touch && isPointInside(node, touch->getLocation());
}

} // namespace engine
