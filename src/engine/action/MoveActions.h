#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Moves the target in a straight line to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // A move to a fixed place has no opposite.
    ActionInterval* reverse() const override { return nullptr; }

private:
    Vec2 _end, _start;
};

// Moves the target by an offset from where it is when the action starts. Other changes to the
// position while it runs (another move in the same spawn, game code) add to the motion instead
// of being overwritten.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Vec2 _delta, _start, _previous;
};

// A cubic Bézier curve: it leaves the start towards the first control point and arrives at the
// end from the direction of the second.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bézier curve whose points are offsets from the start. Like
// MoveBy, it adds to other changes of the position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve travelled backwards.
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;
    Vec2 _start, _previous;
};

// Moves the target along a cubic Bézier curve given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override { return nullptr; }

private:
    BezierConfig _absolute;
};

} // namespace engine
