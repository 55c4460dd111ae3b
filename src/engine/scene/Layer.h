#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window container. Its position is its lower-left corner.
class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;

};

// A layer filled with one colour; the fade transition draws one over the scenes.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
};

} // namespace engine
