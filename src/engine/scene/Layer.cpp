/*
 * A full-window container with an optional key listener, and a variant that fills itself with one
 * flat colour. The layer keeps one listener for its whole life: turning the keyboard on creates it
 * or registers it again, turning it off unregisters it, and entering the stage restores it when
 * the flag is still set. The coloured layer stores its fill as the node's ordinary colour and
 * opacity, so fades and cascading from a parent act on the quad it draws.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Stage.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    // The position ignores the anchor, but scaling and rotation still pivot on it, so a layer
    // turns about its centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(stage().getVisibleSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == _keyboardEnabled) return;
    _keyboardEnabled = enabled;
    if (enabled) {
        registerKeyboardListener();
        return;
    }
    // The listener exists here: the flag can only have been true after a call that created it. It
    // may already be unregistered by a cleanup, hence the test.
    if (_keyboardListener->isRegistered()) eventDispatcher().removeEventListener(_keyboardListener);
}

void Layer::registerKeyboardListener()
{
    if (!_keyboardListener) {
        _keyboardListener = EventListenerKeyboard::create();
        // The capture is a plain pointer: a counted one would form a cycle, since the layer
        // already owns the listener.
        _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode keyCode, Event* event) {
            onKeyReleased(keyCode, event);
        };
    }
    if (!_keyboardListener->isRegistered())
        eventDispatcher().addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

void Layer::onEnter()
{
    Node::onEnter();
    // A cleanup (removal from a parent) unregisters the listener; coming back brings it back.
    if (_keyboardEnabled) registerKeyboardListener();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size win = stage().getVisibleSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // This sets the window size first, so the requested size has to follow it.
    Layer::init();
    setContentSize(Size{width, height});
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    const unsigned char alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    // Displayed values already include the parents' tint and opacity. Each channel is scaled in
    // integers and truncated: red 200 at alpha 128 gives 25600 / 255 = 100.
    const Color3B& c = getDisplayedColor();
    // Vertex colours are premultiplied, like every texture.
    const Color4B color{static_cast<unsigned char>(c.r * alpha / 255), static_cast<unsigned char>(c.g * alpha / 255),
                        static_cast<unsigned char>(c.b * alpha / 255), alpha};
    const Size& size = getContentSize();
    Quad quad;
    quad.tl = {transform.apply(Vec2{0, size.height}), color};
    quad.bl = {transform.apply(Vec2{0, 0}), color};
    quad.tr = {transform.apply(Vec2{size.width, size.height}), color};
    quad.br = {transform.apply(Vec2{size.width, 0}), color};
    renderer.drawQuads(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
}

} // namespace engine
