#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine::ui {

// A box that holds other widgets: it keeps the size it is given, can show a background
// picture (stretched, or nine-sliced) or a plain colour under its children, can clip what it
// holds to its box, and can line its children up.
//
// Layout types: ABSOLUTE leaves the children where they were put; VERTICAL stacks them from
// the top edge down and HORIZONTAL from the left edge rightwards, in the order they were
// added, each against the left (or bottom) edge. Stacking happens before each draw, after the
// children or the box changed.
//
// A layout that has no size when it is given a background picture takes the picture's size
// (a back strip, a tab: a picture holding a button); a later picture keeps that size.
//
// Clipping uses the scissor while the layout is not turned, a stencil of its box otherwise.
// Touch is off by default.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };

    static Layout* create();
    bool init() override;

    void setBackGroundImage(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const Rect& insets);
    // nullptr without a background picture.
    Scale9Sprite* getBackGroundImage() const { return _backgroundImage.get(); }
    const std::string& getBackGroundImageFile() const { return _backgroundFile; }

    // A plain colour under the background picture; nullopt removes it. The opacity is the
    // colour's alpha.
    void setBackGroundColor(std::optional<Color4B> color) { _backgroundColor = color; }
    const std::optional<Color4B>& getBackGroundColor() const { return _backgroundColor; }

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    bool clipsChildren() const override { return _clipping; }

    void setLayoutType(Type type);
    Type getLayoutType() const { return _type; }
    // Stacks the children now (it otherwise waits for the next draw).
    void forceDoLayout();

    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void onSizeChanged() override;
    void visitContent(Renderer& renderer, const AffineTransform& transform) override;

private:
    void drawBackgroundColor(Renderer& renderer, const AffineTransform& transform) const;

    RefPtr<Scale9Sprite> _backgroundImage;
    std::string _backgroundFile;
    bool _backgroundScale9 = false;
    Rect _backgroundInsets;
    std::optional<Color4B> _backgroundColor;
    bool _clipping = false;
    Type _type = Type::ABSOLUTE;
    bool _layoutDirty = false;
};

} // namespace engine::ui
