#pragma once

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

// Who asks the run to end.
enum class QuitReason {
    PLAYER, // the window's close button: the scene may ask the player first
    SYSTEM, // SIGTERM or SIGINT: nobody to ask, and the run ends within a second whatever happens
};

// A request to end the run, offered to the quit listeners (Director::requestQuit).
class EventQuit : public Event {
public:
    explicit EventQuit(QuitReason reason) : Event(Type::QUIT), _reason(reason) {}
    QuitReason getReason() const { return _reason; }

private:
    QuitReason _reason;
};

// Hears that the player or the system asks the run to end. Bound to a node, the listener is
// offered the request while the node is running and shown, front-most first. One that takes it
// (onQuitRequested returns true) answers for the run: it ends it itself once it is ready
// (Director::end(), after a question or after leaving a room), or keeps it going (the player
// said no). When no listener takes it, the run ends at once.
class EventListenerQuit : public EventListener {
public:
    using Callback = std::function<bool(QuitReason)>;

    static EventListenerQuit* create(Callback onQuitRequested);
    EventListenerQuit() : EventListener(Type::QUIT) {}

    Callback onQuitRequested;

    bool checkAvailable() const override { return static_cast<bool>(onQuitRequested); }
    EventListenerQuit* clone() const override;

protected:
    ~EventListenerQuit() override = default;
};

} // namespace engine
