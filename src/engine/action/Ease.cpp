#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

namespace {
// The standard back overshoot: 10 % past the end at the peak of back out.
constexpr double kBackOvershoot = 1.70158;
// Each half of back in-out covers half the way, so its curve needs a stronger constant for the
// same 10 % overshoot.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kHalfPi = std::numbers::pi / 2;

double backInCurve(double t, double s) { return t * t * ((s + 1) * t - s); }

// The back polynomials miss their ends by a rounding step; an eased action must start and land
// exactly, so the ends are pinned.
bool isEnd(float t) { return t == 0 || t == 1; }
} // namespace

float backIn(float t) { return isEnd(t) ? t : float(backInCurve(t, kBackOvershoot)); }

float backOut(float t) { return isEnd(t) ? t : float(1 - backInCurve(1 - double(t), kBackOvershoot)); }

float backInOut(float t)
{
    if (isEnd(t)) return t;
    const double twice = 2 * double(t);
    if (twice < 1) return float(0.5 * backInCurve(twice, kBackInOutOvershoot));
    return float(1 - 0.5 * backInCurve(2 - twice, kBackInOutOvershoot));
}

float bounceOut(float t)
{
    double x = t;
    if (x < 1 / 2.75) return float(7.5625 * x * x);
    if (x < 2 / 2.75) {
        x -= 1.5 / 2.75;
        return float(7.5625 * x * x + 0.75);
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return float(7.5625 * x * x + 0.9375);
    }
    x -= 2.625 / 2.75;
    return float(7.5625 * x * x + 0.984375);
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float sineIn(float t) { return float(1 - std::cos(double(t) * kHalfPi)); }
float sineOut(float t) { return float(std::sin(double(t) * kHalfPi)); }
float sineInOut(float t) { return float(0.5 * (1 - std::cos(double(t) * std::numbers::pi))); }

float quadraticIn(float t) { return t * t; }
float quadraticOut(float t) { return t * (2 - t); }
float quadraticInOut(float t)
{
    if (t < 0.5f) return 2 * t * t;
    const float u = 1 - t;
    return 1 - 2 * u * u;
}

} // namespace easing

bool ActionEase::init(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

} // namespace engine
