#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

// One picture inside a texture: where it lies in the texture and how it was packed. A trimmed
// frame keeps the size of the untrimmed picture, which is the size a sprite showing it takes.
class SpriteFrame : public Ref {
public:
    // An untrimmed, unrotated frame covering `rect` of the texture.
    static SpriteFrame* create(const std::string& textureFileName, const Rect& rect);
    // `offset` is the centre of the trimmed rectangle minus the centre of the original picture
    // (y up); an empty `originalSize` means the rectangle's own size.
    static SpriteFrame* create(const std::string& textureFileName, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    bool init(const std::string& textureFileName, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    const std::string& getTextureFileName() const { return _textureFileName; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    std::string _textureFileName;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
