#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Assets.h"

#include <string>
#include <vector>

namespace engine::ui {

// A picture cut into nine parts by its cap insets and stretched to the content size: the four
// corners keep their size, the edges stretch along their length and the centre both ways.
// When the content size is smaller than the two caps together, the caps shrink in proportion.
// SIMPLE rendering stretches the whole picture instead.
//
// Cap insets are a rectangle in the picture's points, origin at its top-left corner (x and y
// are the left and top caps; the right and bottom caps are what lies beyond the rectangle).
// Zero insets cut the picture in thirds each way. Insets count in the untrimmed picture, so
// trimmed and rotated atlas frames slice as their original picture would.
//
// Centred on its position like a sprite. A new picture gives an empty (zero) content size the
// picture's size; a missing one leaves the node empty. All nine parts go out in one draw.
class Scale9Sprite : public Node {
public:
    enum class RenderingType { SIMPLE, SLICE };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    bool init() override;

    // Replaces the picture, keeping the insets; false (and an empty node) when the name is
    // empty or names no picture.
    bool setPicture(const std::string& name, TextureResType type);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    Texture2D* getTexture() const;
    // The untrimmed picture's size; zero when empty.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setRenderingType(RenderingType type) { _renderingType = type; }
    RenderingType getRenderingType() const { return _renderingType; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

    // The quads as drawn, in the node's own space, tinted; empty without a picture.
    std::vector<Quad> getLocalQuads() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
    RenderingType _renderingType = RenderingType::SLICE;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine::ui
