#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or only where it does not, when
// inverted). The stencil is not a child: it is drawn, invisibly, in the clipping node's own
// space before the children, and it is kept (retained) by the clipping node. Without a
// stencil the children are not clipped.
//
// The alpha threshold picks which stencil pixels count: 1 (the default) takes the whole
// shape the stencil draws, transparent pixels included; below 1 only pixels whose alpha is
// above the threshold, so an image stencil with threshold 0 clips to its opaque pixels.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override { return true; }
    bool init(Node* stencil);

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // The stencil follows the clipping node in and out of the running scene, so actions on
    // it run.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

} // namespace engine
