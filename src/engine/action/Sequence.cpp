/*
 * Plays a list of actions in order by turning its own fraction into seconds and comparing that
 * with the time at which each member ends. _current and _currentStarted carry the member in
 * progress from one update to the next. startWithTarget only resets them; update starts a member
 * once its turn comes.
 */
#include "engine/action/Sequence.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float end = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        end += action->getDuration();
        _actions.emplace_back(action);
        // Holds running sums: durations of 1, 0 and 2 give ends of 1, 1 and 3.
        _ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    if (_currentStarted) {
        // Cleared before the member's stop(), so a nested call to this method does not stop the
        // member twice.
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float time = t * _duration;
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* member = _actions[_current];
        if (!_currentStarted) {
            member->startWithTarget(_target);
            _currentStarted = true;
        }
        // With ends of 1, 1 and 3, a time of 2 finishes the first two members and gives the third
        // (2 - 1) / 2 = 0.5. The epsilon lets a member finish when rounding leaves the time just
        // short of its end.
        if (time + kTimeEpsilon < _ends[_current]) {
            const float begin = _ends[_current] - member->getDuration();
            member->update(member->getDuration() > 0 ? (time - begin) / member->getDuration() : 0);
            return;
        }
        member->update(1);
        // A member may stop the whole sequence (RemoveSelf, a call that stops the node's actions);
        // stop() has then already stopped the member.
        if (!_target) return;
        _currentStarted = false;
        member->stop();
        ++_current;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

} // namespace engine
