#pragma once

#include "engine/scene/Action.h"
#include "engine/base/Geometry.h"

// Jolts its target to random offsets every frame for a while, then puts it back where it was.
// The offset replaces the position rather than adding to it, so a target away from (0, 0)
// shakes around (0, 0). The room shakes its scene (at (0, 0)) when a bomb goes off.
class ScreenShake : public engine::ActionInterval {
public:
    // Offsets in [-horizontal, horizontal) x [-vertical, vertical), for `duration` seconds.
    static ScreenShake* actionWithDuration(float duration, float horizontal, float vertical);
    // Vertical only: horizontal strength 0.
    static ScreenShake* actionWithDuration(float duration, float strength);

    bool initWithDuration(float duration, float horizontal, float vertical);
    // u * (max - min) + min, u uniform in [0, 1).
    static float fgRangeRand(float min, float max);

    ScreenShake* clone() const override;
    // The same shake: it has no direction to undo.
    ScreenShake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    // Restores the position the target had when the shake started, also when stopped early.
    void stop() override;
    void update(float t) override;

private:
    engine::Vec2 _startPosition;
    float _horizontal = 0;
    float _vertical = 0;
    float _seconds = 0;
};
