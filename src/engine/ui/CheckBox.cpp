/*
 * Draws a tick box from five stacked pictures and flips its state on a tap. A tap reaches
 * onReleasedInside, which goes through setSelected and then tells the callback.
 * onPressStateChanged works out the visibility of the pictures from the selected, highlighted,
 * enabled and bright flags, so code that changes one of these must call it.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type)
{
    // The short form leaves out the pressed background and both disabled pictures.
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type)
{
    CheckBox* box = create();
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

bool CheckBox::init()
{
    Widget::init();
    for (RefPtr<Scale9Sprite>* renderer : {&_background, &_backgroundSelected, &_backgroundDisabled, &_cross, &_crossDisabled})
        *renderer = addPicture(decor());
    _ignoreSize = true;
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type)
{
    const std::pair<Scale9Sprite*, const std::string*> pictures[] = {
        {_background.get(), &background},
        {_backgroundSelected.get(), &backgroundSelected},
        {_cross.get(), &cross},
        {_backgroundDisabled.get(), &backgroundDisabled},
        {_crossDisabled.get(), &crossDisabled},
    };
    for (const auto& [renderer, name] : pictures) renderer->setPicture(*name, type);
    // Only the background decides the adapted size; a larger cross does not widen the box.
    if (_ignoreSize) _customSize = getAdaptedSize();
    updateSizeFromContent();
    onPressStateChanged();
}

void CheckBox::setSelected(bool selected)
{
    if (selected == _selected) return;
    _selected = selected;
    onPressStateChanged();
}

void CheckBox::onReleasedInside()
{
    // The state changes before the callback runs, so isSelected() called from it already gives the
    // new value.
    setSelected(!_selected);
    if (_eventCallback) _eventCallback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::onPressStateChanged()
{
    const bool disabled = !_enabled || !_bright;
    // Without a pressed background there is no pressed look, and an enabled box keeps its normal
    // background under the finger.
    const bool pressedLook = _highlighted && _backgroundSelected->getSpriteFrame();
    _background->setVisible(!pressedLook && !(disabled && _backgroundDisabled->getSpriteFrame()));
    _backgroundSelected->setVisible(pressedLook && !disabled);
    _backgroundDisabled->setVisible(disabled && _backgroundDisabled->getSpriteFrame());
    // The disabled cross replaces the normal one only if it has a picture, so a selected box shows
    // exactly one of the two.
    const bool crossDisabled = disabled && _crossDisabled->getSpriteFrame();
    _cross->setVisible(_selected && !crossDisabled);
    _crossDisabled->setVisible(_selected && crossDisabled);
}

void CheckBox::onSizeChanged()
{
    const Size& size = getContentSize();
    // With adapting off, the pictures all take the widget's size, the tick included.
    for (Scale9Sprite* renderer : {_background.get(), _backgroundSelected.get(), _backgroundDisabled.get(), _cross.get(), _crossDisabled.get()}) {
        // Adapting, every picture keeps its own size (a tick smaller than its box stays so).
        renderer->setContentSize(_ignoreSize ? renderer->getOriginalSize() : size);
        // A 40 by 40 box puts each picture at (20, 20), whatever the picture's own size.
        renderer->setPosition(size.width / 2, size.height / 2);
    }
}

} // namespace engine::ui
