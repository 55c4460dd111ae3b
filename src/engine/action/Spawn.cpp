/*
 * Runs its members side by side: all start together, and the spawn lasts as long as the longest.
 * update turns the shared fraction into seconds and from that gives each running member its own
 * fraction. The running flag marks members that still need a stop(), so a member that finishes
 * early is neither updated nor stopped again in that run.
 */
#include "engine/action/Spawn.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        longest = std::max(longest, action->getDuration());
        _members.push_back(Member{action, false});
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Member& member : _members) {
        member.action->startWithTarget(target);
        member.running = true;
    }
}

void Spawn::stop()
{
    for (Member& member : _members)
        if (member.running) {
            // Cleared before the call, so a nested stop() skips this member.
            member.running = false;
            member.action->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float time = t * _duration;
    for (Member& member : _members) {
        if (!_target) return; // a member stopped the spawn
        if (!member.running) continue;
        FiniteTimeAction* action = member.action;
        const float duration = action->getDuration();
        // With members of 1 s and 2 s, t = 0.75 gives a time of 1.5: the first gets its final
        // update and is stopped, the second gets 0.75.
        if (time + kTimeEpsilon < duration) {
            action->update(duration > 0 ? time / duration : 0);
            continue;
        }
        action->update(1);
        // The stop() that cleared _target has already stopped the running members, this one
        // included.
        if (!_target) return;
        member.running = false;
        action->stop();
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Member& member : _members) copies.push_back(member.action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const Member& member : _members) {
        FiniteTimeAction* back = member.action->reverse();
        if (!back) return nullptr;
        // Members that started together must end together when mirrored, so a shorter one waits
        // first. With lengths of 1 and 3, the reverse of the first gets a delay of 2 and runs from
        // 2 to 3.
        const float lead = _duration - back->getDuration();
        if (lead > kTimeEpsilon) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return createWithVector(reversed);
}

} // namespace engine
