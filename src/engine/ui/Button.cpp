/*
 * Draws a button from three stacked nine-slice pictures, one visible at a time, and a title label
 * made on demand. Loading a picture runs onSizeChanged, which lays out pictures and title, and
 * then onPressStateChanged, which picks the visible picture and its zoom. init must come before
 * any loading, because the loaders dereference the renderers it makes.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init()
{
    Widget::init();
    // The three renderers are made once and stay; loading later only swaps the picture inside
    // them.
    for (RefPtr<Scale9Sprite>* renderer : {&_normal, &_pressed, &_disabled}) *renderer = addPicture(decor());
    _ignoreSize = true;
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    // The flag is thrown away: the normal picture is the fallback for the other states, so nothing
    // asks whether it loaded.
    bool loaded = false;
    loadPicture(*_normal, loaded, name, type);
    // While the button adapts, the custom size follows the normal picture, so a later switch to
    // nine-slice starts from that size.
    if (_ignoreSize) _customSize = getAdaptedSize();
    updateSizeFromContent();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    loadPicture(*_pressed, _pressedLoaded, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    loadPicture(*_disabled, _disabledLoaded, name, type);
}

void Button::loadPicture(Scale9Sprite& renderer, bool& loaded, const std::string& name, TextureResType type)
{
    // The flag has to be stored before onPressStateChanged reads it. When it is false, that state
    // falls back to the normal picture.
    loaded = renderer.setPicture(name, type);
    onSizeChanged();
    onPressStateChanged();
}

void Button::setScale9Enabled(bool enabled)
{
    _scale9Enabled = enabled;
    const auto type = enabled ? Scale9Sprite::RenderingType::SLICE : Scale9Sprite::RenderingType::SIMPLE;
    for (Scale9Sprite* renderer : {_normal.get(), _pressed.get(), _disabled.get()}) renderer->setRenderingType(type);
    // Nine-slice fills the custom size, so an unset one is seeded from the content; a size that
    // was already set is kept.
    if (enabled && _customSize == Size::ZERO) _customSize = getAdaptedSize();
    ignoreContentAdaptWithSize(!enabled);
}

void Button::setCapInsets(const Rect& insets)
{
    for (Scale9Sprite* renderer : {_normal.get(), _pressed.get(), _disabled.get()}) renderer->setCapInsets(insets);
}

Size Button::getAdaptedSize() const
{
    // The title counts only without a normal picture: a 100 by 40 picture under a 120 wide title
    // still gives 100 by 40.
    if (_normal->getSpriteFrame()) return _normal->getOriginalSize();
    return _title ? _title->getContentSize() : Size::ZERO;
}

void Button::onSizeChanged()
{
    const Size& size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    for (Scale9Sprite* renderer : {_normal.get(), _pressed.get(), _disabled.get()}) {
        renderer->setContentSize(size);
        renderer->setPosition(centre);
    }
    if (_title) _title->setPosition(centre);
}

void Button::onPressStateChanged()
{
    // Either condition gives the disabled look, which also rules out the pressed picture and the
    // zoom while a finger is down.
    const bool disabledLook = !_enabled || !_bright;
    Scale9Sprite* shown = _normal.get();
    if (disabledLook && _disabledLoaded) shown = _disabled.get();
    else if (!disabledLook && _highlighted && _pressedLoaded) shown = _pressed.get();
    for (Scale9Sprite* renderer : {_normal.get(), _pressed.get(), _disabled.get()}) renderer->setVisible(renderer == shown);

    // With a zoom scale of 0.1 the pressed factor is 1.1. Only the shown picture is scaled; a
    // hidden one gets its factor in the call that shows it.
    const float zoom = _pressedActionEnabled && _highlighted && !disabledLook ? 1 + _zoomScale : 1;
    shown->setScale(zoom);
    if (_title) _title->setScale(zoom);
}

void Button::setPressedActionEnabled(bool enabled)
{
    _pressedActionEnabled = enabled;
    onPressStateChanged();
}

// ---------------------------------------------------------------- title

Label* Button::getTitleLabel()
{
    if (!_title) {
        _title = Label::createWithTTF(fontConfig(_titleFontName, _titleFontSize), "", TextHAlignment::CENTER);
        decor()->addChild(_title);
        // Centres the new label at once instead of waiting for the next resize.
        onSizeChanged();
    }
    return _title.get();
}

void Button::setTitleText(const std::string& text)
{
    getTitleLabel()->setString(text);
    updateTitle();
}

const std::string& Button::getTitleText() const
{
    // Lets the getter return a reference without creating a label just to read an empty title.
    static const std::string none;
    return _title ? _title->getString() : none;
}

void Button::setTitleColor(const Color3B& color) { getTitleLabel()->setTextColor(Color4B{color}); }

Color3B Button::getTitleColor() const
{
    if (!_title) return Color3B::WHITE;
    const Color4B& c = _title->getTextColor();
    return Color3B{c.r, c.g, c.b};
}

void Button::setTitleFontSize(float size)
{
    // Stored before the label is fetched, so that a label first made by this call already has the
    // new size.
    _titleFontSize = size;
    getTitleLabel()->setTTFConfig(fontConfig(_titleFontName, size));
    updateTitle();
}

void Button::setTitleFontName(const std::string& fontName)
{
    _titleFontName = fontName;
    getTitleLabel()->setTTFConfig(fontConfig(fontName, _titleFontSize));
    updateTitle();
}

void Button::updateTitle()
{
    // A button without a picture is as big as its title.
    if (!_normal->getSpriteFrame()) updateSizeFromContent();
}

} // namespace engine::ui
