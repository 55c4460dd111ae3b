#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

// A node that shows one sprite frame. Sprites are centred on their position by default and
// take the untrimmed size of their frame as content size.
//
// Drawing: one textured quad of the frame's trimmed picture, placed inside the untrimmed box
// by the frame's offset, tinted by the displayed colour and opacity (premultiplied), mirrored
// by the flips, blended with the blend function (premultiplied alpha by default). A frame with
// an outline draws the outline's polygon instead, the same pixels from less area, unless a
// program of its own, a blend that changes what a transparent texel covers or a stencil
// marked by shape needs the whole quad. At full opacity and without a program of its own, the
// sprite also tells the renderer which part of it is opaque (all of an opaque picture, else
// the frame's opaque rectangles), which the renderer may use to leave out what lies beneath.
// A sprite whose picture could not be found logs once and stays empty, with size zero.
class Sprite : public Node {
public:
    static Sprite* create();
    // An image file through the texture cache (and FileUtils' search paths).
    static Sprite* create(const std::string& fileName);
    // Part of an image file: `rect` in texture pixels, top-left origin.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // nullptr for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sheet (SpriteFrameCache); an unknown name gives an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool init(SpriteFrame* frame);

    // A null frame leaves the sprite empty and keeps its content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sheet; an unknown name leaves the sprite as it is.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    // True when `frame` shows the same picture as the current frame (same texture and rectangle),
    // even if it is a different object.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The whole texture becomes the frame; the content size follows it.
    void setTexture(Texture2D* texture);
    // nullptr when the sprite is empty.
    Texture2D* getTexture() const;
    // Shows `rect` of the current texture (untrimmed); the content size becomes the rect's size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const;

    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }

    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    // nullptr (the default): the built-in textured program.
    ShaderProgram* getShaderProgram() const { return _program.get(); }
    void setShaderProgram(ShaderProgram* program) { _program = program; }

    // The quad as it is drawn, in the sprite's own space (before the node transform).
    Quad getLocalQuad() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    bool canDrawOutline(const Renderer& renderer) const;

    RefPtr<SpriteFrame> _spriteFrame;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<ShaderProgram> _program;
};

} // namespace engine
