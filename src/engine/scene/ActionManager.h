#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// Steps every running action once per frame. Targets are served in the order they received
// their first action, actions in the order they were run. The manager keeps each target and
// its actions alive while an action runs; stopping an action calls its stop(). An action run
// while the manager is stepping starts in the next frame.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        unsigned long addedInPass;
    };
    struct Entry {
        RefPtr<Node> target;
        std::vector<Running> actions; // null action = removed, compacted after the pass
        bool paused = false;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void stopAndForget(Running& running);
    void compact();

    std::vector<Entry> _entries;
    // Target -> position in _entries, so lookups stay constant-time in a big tree.
    std::unordered_map<const Node*, std::size_t> _index;
    unsigned long _pass = 0;
    bool _inPass = false;
};

} // namespace engine
