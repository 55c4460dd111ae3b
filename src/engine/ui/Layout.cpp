/*
 * Draws a box with an optional colour and background picture, and stacks its children late.
 * Changes to the children, the box or the layout type only set _layoutDirty; visitContent then
 * runs forceDoLayout once before anything is drawn. The colour goes straight to the renderer,
 * ahead of the content, which is visited inside a clip when clipping is on. The nine-slice flag
 * and cap insets are kept apart from the background sprite, so they can be set before there is
 * one.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/ui/ClipBox.h"

#include <algorithm>

namespace engine::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init()
{
    Widget::init();
    // Layouts are placed by their lower-left corner.
    setAnchorPoint(Vec2::ZERO);
    _ignoreSize = false;
    return true;
}

// ---------------------------------------------------------------- background

void Layout::setBackGroundImage(const std::string& imageName, TextureResType type)
{
    if (imageName.empty()) {
        removeBackGroundImage();
        return;
    }
    // The sprite is made once and reused by later pictures. Insets stored earlier are handed over
    // here; afterwards setBackGroundImageCapInsets updates the sprite directly.
    if (!_backgroundImage) {
        _backgroundImage = Scale9Sprite::create();
        _backgroundImage->setCapInsets(_backgroundInsets);
        decor()->addChild(_backgroundImage);
    }
    _backgroundFile = imageName;
    _backgroundImage->setPicture(imageName, type);
    _backgroundImage->setRenderingType(_backgroundScale9 ? Scale9Sprite::RenderingType::SLICE
                                                         : Scale9Sprite::RenderingType::SIMPLE);
    // A strip or panel made of its picture alone is given no size by its builder.
    if (getContentSize() == Size::ZERO) setContentSize(_backgroundImage->getOriginalSize());
    // Called directly because a layout that already has a size gets no size change here, yet a new
    // sprite still has the picture's own size and no place in the box.
    onSizeChanged();
}

void Layout::removeBackGroundImage()
{
    // Only the sprite and its file name go. The nine-slice flag and the insets stay and apply to
    // the next picture.
    if (_backgroundImage) decor()->removeChild(_backgroundImage);
    _backgroundImage = nullptr;
    _backgroundFile.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    _backgroundScale9 = enabled;
    if (_backgroundImage)
        _backgroundImage->setRenderingType(enabled ? Scale9Sprite::RenderingType::SLICE
                                                   : Scale9Sprite::RenderingType::SIMPLE);
}

void Layout::setBackGroundImageCapInsets(const Rect& insets)
{
    _backgroundInsets = insets;
    if (_backgroundImage) _backgroundImage->setCapInsets(insets);
}

void Layout::onSizeChanged()
{
    // Set before the early return: vertical stacking starts from the top edge, so a new height
    // moves the children even without a background picture.
    _layoutDirty = true;
    if (!_backgroundImage) return;
    const Size& size = getContentSize();
    _backgroundImage->setContentSize(size);
    _backgroundImage->setPosition(size.width / 2, size.height / 2);
}

// ---------------------------------------------------------------- children

void Layout::addChild(Node* child, int localZOrder, int tag)
{
    Widget::addChild(child, localZOrder, tag);
    // Nothing here watches a child's own size, so after resizing a child call forceDoLayout to
    // restack at once.
    _layoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    Widget::addChild(child, localZOrder, name);
    _layoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _layoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _layoutDirty = true;
}

void Layout::setLayoutType(Type type)
{
    _type = type;
    _layoutDirty = true;
}

void Layout::forceDoLayout()
{
    // Cleared ahead of the ABSOLUTE return as well, or such a layout would come back here on every
    // draw.
    _layoutDirty = false;
    if (_type == Type::ABSOLUTE) return;
    // Children in the order they were added, whatever their z-order.
    std::vector<Node*> ordered(_children.begin(), _children.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const Node* a, const Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
    // The cursor is the edge where the next child starts: the top edge moving down, or the left
    // edge moving right.
    float cursor = _type == Type::VERTICAL ? getContentSize().height : 0;
    for (Node* child : ordered) {
        const Rect box = child->getBoundingBox();
        const Vec2 position = child->getPosition();
        if (_type == Type::VERTICAL) {
            // Moves the child so that its bounding box, not its position, touches the left edge
            // and the cursor, whatever its anchor. In a layout 200 high, an 80 by 50 child centred
            // on (100, 100) has a box from (60, 75) to (140, 125); it moves to (40, 175), its box
            // then spans 150 to 200 in height, and the cursor drops to 150.
            child->setPosition(position.x - box.getMinX(), cursor - (box.getMaxY() - position.y));
            cursor -= box.size.height;
        } else {
            // The same child in a horizontal layout moves to (40, 25), and the cursor goes on to
            // 80.
            child->setPosition(cursor + (position.x - box.getMinX()), position.y - box.getMinY());
            cursor += box.size.width;
        }
    }
}

// ---------------------------------------------------------------- drawing

void Layout::visitContent(Renderer& renderer, const AffineTransform& transform)
{
    // Must come before the visit below, which draws the children where they stand.
    if (_layoutDirty) forceDoLayout();
    drawBackgroundColor(renderer, transform);
    if (!_clipping) {
        Widget::visitContent(renderer, transform);
        return;
    }
    // The clip lasts as long as this object, so it needs a name and must stay in scope until the
    // children have been visited.
    const ClipBox clip(renderer, transform, Rect{Vec2::ZERO, getContentSize()});
    Widget::visitContent(renderer, transform);
}

void Layout::drawBackgroundColor(Renderer& renderer, const AffineTransform& transform) const
{
    if (!_backgroundColor) return;
    const Size& size = getContentSize();
    // The displayed opacity scales the colour's alpha, and the channels are then multiplied by the
    // result, as premultiplied blending expects. With colour (200, 100, 0, 128) and opacity 128,
    // alpha becomes 64 and the channels 50, 25 and 0.
    const unsigned alpha = _backgroundColor->a * getDisplayedOpacity() / 255;
    const Color4B color{static_cast<unsigned char>(_backgroundColor->r * alpha / 255),
                        static_cast<unsigned char>(_backgroundColor->g * alpha / 255),
                        static_cast<unsigned char>(_backgroundColor->b * alpha / 255), static_cast<unsigned char>(alpha)};
    Quad quad;
    // Each corner is transformed on its own, so the colour follows a turned or scaled layout.
    quad.tl.position = transform.apply(Vec2{0, size.height});
    quad.bl.position = transform.apply(Vec2{0, 0});
    quad.tr.position = transform.apply(Vec2{size.width, size.height});
    quad.br.position = transform.apply(Vec2{size.width, 0});
    quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color = color;
    renderer.drawQuads(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
}

} // namespace engine::ui
