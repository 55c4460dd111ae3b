/*
 * Builds and measures frame lists for animations. Both create functions end in init(), which
 * copies the list and puts delay and loop count in range; playing the frames is left to the code
 * that reads them.
 */
#include "engine/scene/Animation.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    std::vector<AnimationFrame> timed;
    timed.reserve(frames.size());
    // Null frames are dropped, so the animation can be shorter than the list passed in.
    for (SpriteFrame* frame : frames)
        if (frame) timed.push_back(AnimationFrame{frame, 1});
    return create(timed, delayPerUnit, loops);
}

Animation* Animation::create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops)
{
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops)
{
    _frames = frames;
    // A negative delay becomes 0, which makes the whole loop last no time.
    _delayPerUnit = delayPerUnit < 0 ? 0 : delayPerUnit;
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (frame) _frames.push_back(AnimationFrame{frame, delayUnits});
}

float Animation::getTotalDelayUnits() const
{
    // Frames of 1, 2 and 0.5 units give 3.5; at 0.1 seconds per unit, getDuration() is then 0.35.
    float units = 0;
    for (const AnimationFrame& frame : _frames) units += frame.delayUnits;
    return units;
}

} // namespace engine
