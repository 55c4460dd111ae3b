/*
 * Limits drawing to a box for the lifetime of a ClipBox: the constructor opens a scissor or
 * stencil level and the destructor closes the same kind.
 */
#include "engine/ui/ClipBox.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

ClipBox::ClipBox(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& local)
    : _renderer(renderer), _scissor(nodeToWorld.b == 0 && nodeToWorld.c == 0)
{
    // Zero b and c mean no rotation or skew, so the rectangle stays aligned with the axes, as a
    // scissor needs.
    if (_scissor) {
        _renderer.pushScissor(nodeToWorld.apply(local));
        return;
    }
    Quad quad;
    quad.tl.position = nodeToWorld.apply(Vec2{local.getMinX(), local.getMaxY()});
    quad.bl.position = nodeToWorld.apply(Vec2{local.getMinX(), local.getMinY()});
    quad.tr.position = nodeToWorld.apply(Vec2{local.getMaxX(), local.getMaxY()});
    quad.br.position = nodeToWorld.apply(Vec2{local.getMaxX(), local.getMinY()});
    _renderer.beginStencilWrite(1, false);
    _renderer.drawQuads(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
    _renderer.applyStencil();
}

ClipBox::~ClipBox()
{
    if (_scissor) _renderer.popScissor();
    else _renderer.endStencil();
}

BoxClipNode* BoxClipNode::create() { return createAutoreleased<BoxClipNode>(); }

void BoxClipNode::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!isVisible()) return;
    // A named local, so the clip lasts until the children are drawn. Node::visit gets the parent's
    // transform, not the combined one.
    const ClipBox clip(renderer, parentTransform.concat(getNodeToParentTransform()), Rect{Vec2::ZERO, getContentSize()});
    Node::visit(renderer, parentTransform);
}

} // namespace engine::ui
