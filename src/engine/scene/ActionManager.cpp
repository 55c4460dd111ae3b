/*
 * Keeps one entry per target with its list of actions, plus an index from target to entry
 * position. update() steps the actions by position, and finished or removed ones are only nulled
 * in their slot by stopAndForget(). compact() later erases the empty slots and entries, and does
 * nothing during a pass, so positions stay valid while actions run code that calls back into the
 * manager.
 */
#include "engine/scene/ActionManager.h"

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target)
{
    auto it = _index.find(target);
    // The pointer goes into a vector, so it is good only until _entries grows or is compacted.
    return it == _index.end() ? nullptr : &_entries[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        _index[target] = _entries.size();
        // `paused` counts only for a new entry; a target that already has one keeps its present
        // state.
        _entries.push_back(Entry{target, {}, paused});
        entry = &_entries.back();
    }
    // A pass number of 0 means "may run in the current pass": only actions added while
    // stepping wait for the next frame.
    entry->actions.push_back(Running{action, _inPass ? _pass : 0});
    // Started after it is stored, so the manager already holds its reference and lookups by tag
    // find it.
    action->startWithTarget(target);
}

void ActionManager::stopAndForget(Running& running)
{
    if (!running.action) return;
    // The slot is emptied before stop() runs, so a nested removal cannot stop the action twice,
    // and the local reference keeps the action alive through the call.
    RefPtr<Action> action = std::move(running.action);
    running.action = nullptr;
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    for (Entry& e : _entries)
        for (Running& r : e.actions)
            if (r.action.get() == action) {
                stopAndForget(r);
                compact();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Entry* e = find(target))
        for (Running& r : e->actions)
            if (r.action && r.action->getTag() == tag) {
                stopAndForget(r);
                break;
            }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (Entry* e = find(target))
        for (Running& r : e->actions)
            if (r.action && r.action->getTag() == tag) stopAndForget(r);
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (Entry* e = find(target)) {
        // stop() may run game code that adds actions; iterate by index over a growing list.
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            stopAndForget(e->actions[i]);
            // stop() may have added an entry and moved the vector's storage, so the old pointer
            // cannot be used again.
            e = find(target);
            if (!e) break;
        }
    }
    compact();
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < _entries.size(); ++i)
        for (std::size_t j = 0; j < _entries[i].actions.size(); ++j) stopAndForget(_entries[i].actions[j]);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Entry* e = find(target))
        for (const Running& r : e->actions)
            if (r.action && r.action->getTag() == tag) return r.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* e = find(target);
    if (!e) return 0;
    // Removed actions stay as null slots until compact(), so the list's size would count too many
    // during a pass.
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Running& r) { return bool(r.action); }));
}

void ActionManager::pauseTarget(Node* target)
{
    // Does nothing for a target without an entry; the pause is not remembered for actions added
    // later.
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt)
{
    // Raised before stepping, so the current pass is at least 1 and differs from the 0 given to
    // actions added between passes.
    ++_pass;
    _inPass = true;
    // Entries and action lists may grow while we step (an action's callback runs another
    // action), so everything is addressed by index and re-read after each step.
    const std::size_t entryCount = _entries.size();
    // Entries added during the pass lie past entryCount and are not visited. An action added to an
    // existing entry is reached by the inner loop, but its pass number makes it wait.
    for (std::size_t i = 0; i < entryCount; ++i) {
        for (std::size_t j = 0; j < _entries[i].actions.size(); ++j) {
            // Checked before each action, so a step that pauses its own target also holds back the
            // target's remaining actions in this frame.
            if (_entries[i].paused) break;
            RefPtr<Action> action = _entries[i].actions[j].action;
            if (!action || _entries[i].actions[j].addedInPass == _pass) continue;
            action->step(dt);
            Running& running = _entries[i].actions[j];
            // The step may have removed this action, which leaves the slot null; the comparison
            // then prevents a second stop().
            if (running.action == action && action->isDone()) stopAndForget(running);
        }
    }
    _inPass = false;
    compact();
}

void ActionManager::compact()
{
    if (_inPass) return;
    // Targets are released only here, outside any step, because dropping the last reference
    // to a node re-enters the manager from its destructor.
    std::vector<RefPtr<Node>> released;
    for (Entry& e : _entries)
        e.actions.erase(std::remove_if(e.actions.begin(), e.actions.end(), [](const Running& r) { return !r.action; }),
                        e.actions.end());
    const std::size_t before = _entries.size();
    // Moving the target out leaves null in the entry, which is the mark the erase below looks for.
    for (Entry& e : _entries)
        if (e.actions.empty()) released.push_back(std::move(e.target));
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.target; }),
                   _entries.end());
    // Positions change only when entries go: if the second of three is dropped, the third moves
    // from 2 to 1.
    if (_entries.size() != before) {
        _index.clear();
        for (std::size_t i = 0; i < _entries.size(); ++i) _index[_entries[i].target.get()] = i;
    }
    // Must stay last: a node destroyed here may call the manager, which needs _entries and _index
    // to agree again.
    released.clear();
}

} // namespace engine
