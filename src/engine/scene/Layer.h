#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-window container. Its position is its lower-left corner.
//
// A layer can hear keys for itself (a scene's back key): with the keyboard on, one keyboard
// listener bound to the layer hands every key that comes up to onKeyReleased. Being bound to
// the layer, it is heard only while the layer is on the stage; it comes back when a layer
// removed with cleanup is added again. Turning the keyboard on twice keeps the one listener,
// so a key is never handled twice.
class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;

    // Off by default.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardEnabled; }
    // A key came up while the keyboard is on. Does nothing here; scenes override it.
    virtual void onKeyReleased(EventKeyboard::KeyCode /*keyCode*/, Event* /*event*/) {}

    void onEnter() override;

private:
    void registerKeyboardListener();

    RefPtr<EventListenerKeyboard> _keyboardListener;
    bool _keyboardEnabled = false;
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
