#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// What a node's draw() talks to. The null renderer counts and discards; the GL renderer
// batches and submits. Transforms are node-to-world, in design points.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Called once per frame around the scene's visit.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    // A node with nothing of its own to draw still reports itself, so headless runs exercise
    // the same visit as windowed ones.
    virtual void drawNode(const Node& node, const AffineTransform& worldTransform) = 0;
};

// Draws nothing; counts what it was asked to draw. Used headless and in tests.
class NullRenderer : public Renderer {
public:
    void beginFrame() override { _drawnThisFrame = 0; }
    void drawNode(const Node&, const AffineTransform&) override { ++_drawnThisFrame; }
    long drawnThisFrame() const { return _drawnThisFrame; }

private:
    long _drawnThisFrame = 0;
};

} // namespace engine
