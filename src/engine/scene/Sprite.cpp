#include "engine/scene/Sprite.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    return createAutoreleased<Sprite>(frame);
}

bool Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _spriteFrame = frame;
    if (frame) setContentSize(frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame || !_spriteFrame) return false;
    return frame == _spriteFrame.get() ||
           (frame->getTextureFileName() == _spriteFrame->getTextureFileName() && frame->getRect() == _spriteFrame->getRect());
}

} // namespace engine
