#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

// Clips what is drawn between begin() and end() to a rectangle of a node's own space: with the
// scissor when the node is not turned (cheap, and it keeps batching intact), else with a
// stencil of the rectangle. One object per clipped draw; levels nest like the renderer's.
class ClipBox {
public:
    ClipBox(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& local);
    ~ClipBox();
    ClipBox(const ClipBox&) = delete;
    ClipBox& operator=(const ClipBox&) = delete;

    bool usesScissor() const { return _scissor; }

private:
    Renderer& _renderer;
    bool _scissor;
};

// A holder that shows its children only inside its own content box.
class BoxClipNode : public Node {
public:
    static BoxClipNode* create();
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
};

} // namespace engine::ui
