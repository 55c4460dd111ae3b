/*
 * Wraps a label in a widget and keeps the two sizes in step. Changes to the text, font, outline or
 * text area go to the label first and then call updateSizeFromContent, since the widget's size is
 * measured from the label. In the other direction, onSizeChanged gives the widget's size to the
 * label as its layout box, but only while adapting is off.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* widget = create();
    widget->_fontName = fontName;
    widget->_fontSize = fontSize;
    // Sets the font on the label directly, so that the size is worked out once, in setString.
    widget->_label->setTTFConfig(fontConfig(fontName, fontSize));
    widget->setString(text);
    return widget;
}

bool Text::init()
{
    Widget::init();
    _label = Label::createWithSystemFont("", "", _fontSize);
    decor()->addChild(_label);
    _ignoreSize = true;
    return true;
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    updateSizeFromContent();
}

// The string's own size would count bytes, and a letter such as é takes two in UTF-8.
std::size_t Text::getStringLength() const { return utf8::length(getString()); }

void Text::setFontName(const std::string& fontName)
{
    _fontName = fontName;
    _label->setTTFConfig(fontConfig(fontName, _fontSize));
    updateSizeFromContent();
}

void Text::setFontSize(float size)
{
    _fontSize = size;
    _label->setTTFConfig(fontConfig(_fontName, size));
    updateSizeFromContent();
}

void Text::enableOutline(const Color4B& color, int width)
{
    _label->enableOutline(color, width);
    updateSizeFromContent();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _label->setHorizontalAlignment(alignment); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { _label->setVerticalAlignment(alignment); }

void Text::setTextAreaSize(const Size& size)
{
    _customSize = size;
    _label->setDimensions(size.width, size.height);
    updateSizeFromContent();
}

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    // Adapting again drops the box, so the text takes its natural size.
    if (ignore && !_ignoreSize) _label->setDimensions(0, 0);
    // Runs after the box is dropped, so getAdaptedSize no longer returns the old box. A text area
    // set while already adapting is kept.
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size Text::getAdaptedSize() const
{
    Size size = _label->getContentSize();
    const Size& area = _label->getDimensions();
    // Each axis is fixed on its own: an area of 100 by 0 gives a width of 100 and the label's own
    // height.
    if (area.width > 0) size.width = area.width;
    if (area.height > 0) size.height = area.height;
    return size;
}

void Text::onSizeChanged()
{
    const Size& size = getContentSize();
    // While adapting, passing the size on would turn the measured size into a fixed box, and later
    // text could not change it.
    if (!_ignoreSize) _label->setDimensions(size.width, size.height);
    _label->setPosition(size.width / 2, size.height / 2);
}

} // namespace engine::ui
