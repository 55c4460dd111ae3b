#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// An action changes a node over time. The action manager steps it once per frame with the
// frame's delta time; an interval action maps its elapsed time to t in [0, 1] and calls
// update(t). Custom actions derive from ActionInterval and override startWithTarget,
// update, stop, clone and reverse.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // The action that undoes this one; nullptr when there is none.
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is dropped.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at fraction t of the action (0 = start, 1 = end).
    virtual void update(float t) = 0;

    Node* getTarget() const { return _target; }
    // The node the action was started on; stays set after stop() for the manager's bookkeeping.
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0;
};

// Happens at once, in the frame in which it is first stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

private:
    bool _done = false;
};

// Lasts its duration. Elapsed time counts from the first step: an action of d seconds run at
// a fixed 60 fps finishes on its round(d * 60)-th step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    // Slack on comparisons of summed float frame times with a duration.
    static constexpr float kTimeEpsilon = 1e-5f;

protected:
    // Summed in double so that long actions do not drift a frame off their end.
    double _elapsed = 0;
};

} // namespace engine
