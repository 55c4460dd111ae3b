/*
 * Builds sprite frames along two routes that meet in init(), which stores the geometry. A frame
 * made from a file name keeps only that name until getTexture() asks the texture cache for it, so
 * its rectangle is not checked here. A frame made over a texture in memory is checked against the
 * texture's bounds first, and its opaque interior is worked out at once.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameOutline.h"

#include <cstdio>

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFileName, const Rect& rect)
{
    return create(textureFileName, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFileName, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize)
{
    return createAutoreleased<SpriteFrame>(textureFileName, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::liesInside(const Texture2D& texture, const Rect& rect, bool rotated)
{
    // A rotated 30 x 50 rectangle at (100, 0) covers x from 100 to 150 and y from 0 to 30, so it
    // just fits a 150 x 30 texture: touching the far edge is allowed.
    const float width = rotated ? rect.size.height : rect.size.width;
    const float height = rotated ? rect.size.width : rect.size.height;
    return rect.origin.x >= 0 && rect.origin.y >= 0 && width >= 0 && height >= 0 &&
           rect.origin.x + width <= texture.getPixelsWide() && rect.origin.y + height <= texture.getPixelsHigh();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    if (!texture) return false;
    if (!liesInside(*texture, rect, rotated)) {
        char line[160];
        std::snprintf(line, sizeof line, "a sprite frame of %g x %g at (%g, %g) reaches outside its %d x %d texture; "
                      "it is not made", rect.size.width, rect.size.height, rect.origin.x, rect.origin.y,
                      texture->getPixelsWide(), texture->getPixelsHigh());
        logError(line);
        return false;
    }
    _texture = texture;
    _interior = frameInterior(*texture, rect, rotated);
    return init("", rect, rotated, offset, originalSize);
}

Texture2D* SpriteFrame::getTexture()
{
    // While _texture is null, each call asks the cache again; once it is set, also by
    // setTexture(), the file name is no longer consulted.
    if (!_texture && !_textureFileName.empty()) _texture = TextureCache::getInstance()->addImage(_textureFileName);
    return _texture.get();
}

bool SpriteFrame::showsSamePicture(const SpriteFrame& other) const
{
    if (_rect != other._rect || _rotated != other._rotated || _textureFileName != other._textureFileName) return false;
    // A frame that holds no texture yet matches on name, rectangle and rotation alone. Offset and
    // original size never count.
    return !_texture || !other._texture || _texture == other._texture;
}

bool SpriteFrame::init(const std::string& textureFileName, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    _textureFileName = textureFileName;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize == Size::ZERO ? rect.size : originalSize;
    return true;
}

} // namespace engine
