#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that wants events of one kind. A listener is registered with the dispatcher in one
// of two ways: bound to a node (it then follows the node's place in the drawing order, sleeps
// while the node is off the stage and goes away with the node's cleanup) or with a fixed
// priority. The dispatcher retains it while it is registered.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM, BACK, QUIT };

    bool init() { return true; }

    Type getType() const { return _type; }

    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Whether the listener has the callbacks its kind needs; the dispatcher refuses it otherwise.
    virtual bool checkAvailable() const = 0;
    // A fresh, unregistered listener with the same callbacks and settings; autoreleased.
    virtual EventListener* clone() const = 0;

    bool isRegistered() const { return _registered; }
    // The node the listener is bound to, or nullptr for a fixed priority.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    // True while the bound node is not running.
    bool isPaused() const { return _paused; }

protected:
    explicit EventListener(Type type) : _type(type) {}
    ~EventListener() override = default;

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr; // not retained: the node removes its listeners when it goes
    int _fixedPriority = 0;
};

} // namespace engine
