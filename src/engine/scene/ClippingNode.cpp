/*
 * Clips a node's children by wrapping the ordinary visit in renderer stencil calls: begin, draw
 * the stencil, apply, draw the children, end. Since the stencil sits outside the child list, the
 * enter, exit and cleanup calls are passed to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil)
{
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same node again must not run its exit and enter calls.
    if (stencil == _stencil.get()) return;
    if (_stencil && isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    _stencil = stencil;
    // The node's own enter calls have already passed, so a new stencil gets both at once.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) { _alphaThreshold = std::clamp(threshold, 0.f, 1.f); }

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!_stencil || !isVisible()) {
        Node::visit(renderer, parentTransform);
        return;
    }
    renderer.beginStencilWrite(_alphaThreshold, _inverted);
    // Node::visit takes the parent transform as it is, but the stencil needs this node's transform
    // added.
    _stencil->visit(renderer, parentTransform.concat(getNodeToParentTransform()));
    renderer.applyStencil();
    Node::visit(renderer, parentTransform);
    renderer.endStencil();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    // Leaving runs in the reverse order of entering: stencil first, then node.
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

} // namespace engine
