#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs an action a number of times in a row. Each round starts the action afresh on the
// target, so a repeated MoveBy keeps going. Rounds are placed by the total elapsed time, so a
// long frame that crosses a round's end finishes that round and carries on into the next.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _round = 0; // rounds finished; the inner action runs while _round < _times
};

// Runs an interval action again and again until it is stopped. The time a frame runs past the
// end of a round counts towards the next one, so the rounds keep their phase with the clock.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    // Sets the state at fraction t of the current round.
    void update(float t) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    void startNextRound();

    RefPtr<ActionInterval> _inner;
    float _roundElapsed = 0;
};

} // namespace engine
