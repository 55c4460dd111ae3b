#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A pressable picture with an optional title. It shows its normal picture, the pressed one
// while a finger is held inside it, and the disabled one while it is disabled or not bright
// (a state without a picture of its own shows the normal one). Touch is on.
//
// Size: the normal picture's size while it adapts (the default); with nine-slice on the
// pictures are cut by the cap insets and fill the custom size. The title is centred.
//
// Zoom on press is off by default, because the game animates its own buttons; with
// setPressedActionEnabled(true) the pictures and title grow by the zoom scale (0.1 = 10 %)
// while pressed. The button's own scale is never touched.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    bool init() override;

    // Empty names leave that state without a picture of its own.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The same insets for the three pictures.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _normal->getCapInsets(); }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    // A font file, or any other name for the system font.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    // Made on first use; the title is drawn by the button, not as one of its children.
    Label* getTitleLabel();

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    Scale9Sprite* getRendererNormal() const { return _normal.get(); }
    Scale9Sprite* getRendererClicked() const { return _pressed.get(); }
    Scale9Sprite* getRendererDisabled() const { return _disabled.get(); }

protected:
    void onPressStateChanged() override;
    Size getAdaptedSize() const override;
    void onSizeChanged() override;

private:
    void loadPicture(Scale9Sprite& renderer, bool& loaded, const std::string& name, TextureResType type);
    void updateTitle();

    RefPtr<Scale9Sprite> _normal, _pressed, _disabled;
    bool _pressedLoaded = false, _disabledLoaded = false;
    RefPtr<Label> _title;
    std::string _titleFontName;
    float _titleFontSize = 14;
    bool _scale9Enabled = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

} // namespace engine::ui
