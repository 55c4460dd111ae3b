#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A line or block of TrueType text as a widget. While it adapts to its content (the default)
// its size is the text's; with adaptation off, or a text area set, the text is laid out in
// that box: wrapped at its width and aligned inside it both ways. The font is a font file
// when one of that name exists, else the system font. Touch is off.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    std::size_t getStringLength() const;

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { enableOutline(Color4B::BLACK, 0); }

    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    // Fixes the box the text is laid out in; the widget takes that size.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _label->getDimensions(); }

    Label* getVirtualRenderer() const { return _label.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    // The text's size, or the text area's where one is set.
    Size getAdaptedSize() const override;
    void onSizeChanged() override;

private:
    RefPtr<Label> _label;
    std::string _fontName;
    float _fontSize = 10;
};

} // namespace engine::ui
