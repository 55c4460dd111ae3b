/*
 * Animates a node's opacity from the value it has at the start to a fixed end value.
 * startWithTarget must run before update, because it reads the opacity that update interpolates
 * from. The in and out variants only fix the end at 255 or 0.
 */
#include "engine/action/FadeActions.h"

#include "engine/action/Interpolate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, unsigned char opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, unsigned char opacity)
{
    _end = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target) return;
    // Eased fractions may leave [0, 1]; opacity cannot.
    const float value = std::clamp(interpolate(float(_start), float(_end), t), 0.0f, 255.0f);
    // Rounds instead of truncating: from 0 to 255 at t = 0.5 the value is 127.5, which is stored
    // as 128.
    _target->setOpacity(static_cast<unsigned char>(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(_duration, _end); }

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(_duration); }
// Goes to 0, not back to the opacity the node had before this action.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

} // namespace engine
