#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

// Easing curves: each maps the fraction of time t in [0, 1] to the fraction of the way, with
// f(0) = 0 and f(1) = 1. The back curves overshoot: back out passes the end by 10 % before
// settling, back in first moves 10 % backwards.
namespace easing {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
} // namespace easing

// An interval action that runs another one along an easing curve; it lasts as long as the
// action it wraps.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<ActionInterval> _inner;
};

// An easing by a fixed curve. Reversing it reverses the wrapped action and uses the mirrored
// curve (back in becomes back out), so the reverse retraces the same motion.
template <float (*Curve)(float), float (*Mirror)(float)>
class EaseCurve final : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) { return createAutoreleased<EaseCurve>(action); }

    void update(float t) override { _inner->update(Curve(t)); }
    EaseCurve* clone() const override { return create(_inner->clone()); }
    ActionInterval* reverse() const override
    {
        ActionInterval* back = _inner->reverse();
        return back ? EaseCurve<Mirror, Curve>::create(back) : nullptr;
    }
};

using EaseBackIn = EaseCurve<easing::backIn, easing::backOut>;
using EaseBackOut = EaseCurve<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseCurve<easing::backInOut, easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseCurve<easing::bounceOut, easing::bounceIn>;
using EaseSineIn = EaseCurve<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseCurve<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseCurve<easing::sineInOut, easing::sineInOut>;
using EaseQuadraticActionIn = EaseCurve<easing::quadraticIn, easing::quadraticOut>;
using EaseQuadraticActionOut = EaseCurve<easing::quadraticOut, easing::quadraticIn>;
using EaseQuadraticActionInOut = EaseCurve<easing::quadraticInOut, easing::quadraticInOut>;

} // namespace engine
