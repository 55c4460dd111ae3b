/*
 * Shows one picture through a Scale9Sprite and feeds that picture's original size into the
 * widget's sizing. Loading a picture or switching nine-slice first settles the custom size and
 * then lets the base widget work out its size; onSizeChanged hands the result to the sprite.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& imageName, TextureResType type)
{
    ImageView* view = create();
    view->loadTexture(imageName, type);
    return view;
}

bool ImageView::init()
{
    Widget::init();
    _renderer = addPicture(decor());
    _ignoreSize = true;
    return true;
}

void ImageView::loadTexture(const std::string& imageName, TextureResType type)
{
    _textureFile = imageName;
    _renderer->setPicture(imageName, type);
    // A custom size is only needed once adaptation stops; until then it is the picture's.
    if (_ignoreSize) _customSize = getAdaptedSize();
    updateSizeFromContent();
}

void ImageView::setScale9Enabled(bool enabled)
{
    _scale9Enabled = enabled;
    _renderer->setRenderingType(enabled ? Scale9Sprite::RenderingType::SLICE : Scale9Sprite::RenderingType::SIMPLE);
    // Filled in before adaptation stops below, because from then on the custom size applies and a
    // zero one would leave nothing to see.
    if (enabled && _customSize == Size::ZERO) _customSize = getAdaptedSize();
    ignoreContentAdaptWithSize(!enabled);
}

void ImageView::setCapInsets(const Rect& insets) { _renderer->setCapInsets(insets); }

void ImageView::onSizeChanged()
{
    _renderer->setContentSize(getContentSize());
    // The sprite is anchored at its middle, so a 100 by 40 view puts it at (50, 20).
    _renderer->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

} // namespace engine::ui
