#pragma once

namespace engine {

class Node;

// Something that happened, handed to the listeners of its kind one after another, front-most
// first. Events live on the stack of whoever dispatches them.
class Event {
public:
    // MOUSE: the mouse wheel (EventMouse); BACK: the back key, offered to the back listeners;
    // QUIT: a request to end the run (EventQuit).
    enum class Type { TOUCH, KEYBOARD, CUSTOM, MOUSE, BACK, QUIT };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return _type; }

    // No listener after the current one sees this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    // The node of the listener being called; nullptr for a listener with a fixed priority.
    // One callback shared by cloned listeners uses it to tell their nodes apart.
    Node* getCurrentTarget() const { return _currentTarget; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
