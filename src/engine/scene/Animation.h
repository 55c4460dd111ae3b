#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace engine {

// A frame of an animation and how long it stays, in delay units.
struct AnimationFrame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

// A list of frames played one after the other. A frame lasts its delay units times the delay
// per unit; the whole list plays `loops` times. With restore-original-frame set, a sprite
// shows its earlier frame again when the animation stops.
class Animation : public Ref {
public:
    // Every frame lasts one unit of `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops = 1);

    bool init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<AnimationFrame>& getFrames() const { return _frames; }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    unsigned getLoops() const { return _loops; }
    // At least one loop.
    void setLoops(unsigned loops) { _loops = loops < 1 ? 1 : loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    float getTotalDelayUnits() const;
    // Seconds for one loop.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

private:
    std::vector<AnimationFrame> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
