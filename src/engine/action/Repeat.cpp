/*
 * Runs an inner action in rounds, either a set number or without end, by starting it, updating it
 * to 1, stopping it and starting it again. The counted version works out its round from the total
 * elapsed time, while the endless one adds up frame times. The inner update may stop the outer
 * action, so _target is tested after a round's last update before the inner action is touched
 * again.
 */
#include "engine/action/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _round = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop()
{
    // An unfinished round means the inner action is running. _round is moved to the end before the
    // inner stop(), so a nested call to this method does not stop it twice.
    if (_round < _times) {
        _round = _times;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float time = t * _duration;
    // With four rounds of 0.5 s, t = 0.6 gives a time of 1.2: the rounds ending at 0.5 and 1.0 are
    // finished, and the third gets 0.2 / 0.5 = 0.4.
    const float round = _inner->getDuration();
    // An instant inner action has no length: every round runs in the first frame.
    while (_target && _round < _times && (round <= 0 || time + kTimeEpsilon >= round * float(_round + 1))) {
        _inner->update(1);
        if (!_target) return; // the inner action stopped this one
        _inner->stop();
        if (++_round < _times) _inner->startWithTarget(_target);
    }
    // The division is sound because a round without length never gets here: the loop above runs
    // until no rounds or no target are left.
    if (_target && _round < _times) _inner->update((time - round * float(_round)) / round);
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _roundElapsed = 0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_target) _inner->stop();
    Action::stop();
}

void RepeatForever::startNextRound()
{
    // Stopping and starting makes the inner action read the target's state again, so a relative
    // move continues from where the last round ended.
    _inner->stop();
    _inner->startWithTarget(_target);
}

void RepeatForever::step(float dt)
{
    if (!_target) return;
    const float round = _inner->getDuration();
    if (round <= 0) {
        // Without a length a round per frame is the most that makes sense.
        _inner->update(1);
        if (_target) startNextRound();
        return;
    }
    _roundElapsed += dt;
    // With rounds of 0.5 s, 0.4 s already elapsed and a frame of 0.7 s, the total of 1.1 finishes
    // two rounds and leaves 0.1, a fraction of 0.2.
    while (_roundElapsed + ActionInterval::kTimeEpsilon >= round) {
        _inner->update(1);
        if (!_target) return; // the inner action stopped this one
        startNextRound();
        _roundElapsed -= round;
    }
    // The epsilon can end a round slightly early and leave _roundElapsed just below 0, which
    // counts as 0 here.
    update(_roundElapsed > 0 ? _roundElapsed / round : 0);
}

void RepeatForever::update(float t) { _inner->update(t); }

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

} // namespace engine
