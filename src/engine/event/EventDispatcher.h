#pragma once

namespace engine {

class Node;

// Placeholder until the dispatcher lands: the node tree needs these three calls.
class EventDispatcher {
public:
    void removeEventListenersForTarget(Node*) {}
    void pauseEventListenersForTarget(Node*) {}
    void resumeEventListenersForTarget(Node*) {}
};

} // namespace engine
