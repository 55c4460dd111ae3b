#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A node that shows one sprite frame. Sprites are centred on their position by default and
// take the untrimmed size of their frame as content size.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool init(SpriteFrame* frame);

    // A null frame leaves the sprite empty and keeps its content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    // True when `frame` shows the same picture as the current frame (same texture and rectangle),
    // even if it is a different object.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }

protected:
    RefPtr<SpriteFrame> _spriteFrame;
    bool _flippedX = false, _flippedY = false;
};

} // namespace engine
