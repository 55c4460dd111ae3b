#include "engine/scene/SpriteFrame.h"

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
