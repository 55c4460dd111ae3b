#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise positive) the short way round: from 350
// to 10 it turns 20 degrees forward, not 340 back. It ends on the angle asked for.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

private:
    float _end = 0, _start = 0, _turn = 0;
};

// Turns the target by an angle in degrees (clockwise positive) from where it is at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _angle = 0, _start = 0;
};

} // namespace engine
