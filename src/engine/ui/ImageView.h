#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A picture as a widget. It takes its picture's size while it adapts to its content (the
// default); with nine-slice on, or adaptation off, the picture fills the custom size, cut by
// the cap insets when nine-slice is on and simply stretched otherwise. Touch is off.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName, TextureResType type = TextureResType::LOCAL);

    bool init() override;

    // A missing picture leaves the view empty (of size zero while it adapts).
    void loadTexture(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _textureFile; }

    // Turning nine-slice on stops adaptation, so the custom size (the picture's size until
    // one is set) is kept; turning it off goes back to the picture's size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _renderer->getCapInsets(); }

    Scale9Sprite* getVirtualRenderer() const { return _renderer.get(); }

protected:
    Size getAdaptedSize() const override { return _renderer->getOriginalSize(); }
    void onSizeChanged() override;

private:
    RefPtr<Scale9Sprite> _renderer;
    std::string _textureFile;
    bool _scale9Enabled = false;
};

} // namespace engine::ui
