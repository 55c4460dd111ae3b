#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One picture inside a texture: where it lies in the texture and how it was packed. A trimmed
// frame keeps the size of the untrimmed picture, which is the size a sprite showing it takes.
// Rectangles are in texture pixels with the origin at the top left; one pixel is one point.
// A rotated frame is stored turned 90 degrees clockwise: it covers rect.height x rect.width
// pixels of the texture from rect.origin, while `rect` keeps the picture's own orientation.
class SpriteFrame : public Ref {
public:
    // An untrimmed, unrotated frame covering `rect` of the texture.
    static SpriteFrame* create(const std::string& textureFileName, const Rect& rect);
    // `offset` is the centre of the trimmed rectangle minus the centre of the original picture
    // (y up); an empty `originalSize` means the rectangle's own size.
    static SpriteFrame* create(const std::string& textureFileName, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    // The same over a texture already in memory (the frame holds it); nullptr, with a log
    // line, when the rectangle reaches outside the texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                          const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);

    // Whether the pixels the rectangle covers (turned, for a rotated frame) are all in the texture.
    static bool liesInside(const Texture2D& texture, const Rect& rect, bool rotated);

    bool init(const std::string& textureFileName, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    // The texture given at creation, or the one of the file name through the texture cache
    // (loaded on first call); nullptr when the file cannot be loaded.
    Texture2D* getTexture();
    // Replaces the texture (the sprite-frame cache gives its frames the sheet's texture).
    void setTexture(Texture2D* texture) { _texture = texture; }
    // Same texture (by file name, and by object when both hold one), rectangle and rotation.
    bool showsSamePicture(const SpriteFrame& other) const;

    const std::string& getTextureFileName() const { return _textureFileName; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    // The convex part of the picture that can show anything (FrameOutline.h), which sprites
    // draw instead of the whole rectangle; empty (or not 3 to kMaxOutlineVertices corners):
    // the whole rectangle. Sheets set it as they load.
    const std::vector<Vec2>& getOutline() const { return _outline; }
    void setOutline(std::vector<Vec2> outline) { _outline = std::move(outline); }
    // Rectangles of the picture that are opaque however it is filtered (FrameOutline.h), four
    // corners each, which sprites hand the renderer as the part of them that hides what lies
    // beneath; empty: none known. Found for a frame made over a texture in memory; sheets set
    // it as they load.
    const std::vector<Vec2>& getInterior() const { return _interior; }
    void setInterior(std::vector<Vec2> interior) { _interior = std::move(interior); }

private:
    std::string _textureFileName;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::vector<Vec2> _outline;
    std::vector<Vec2> _interior;
};

} // namespace engine
