#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the room's components ask of the room they belong to. The room is the node they add
// their pictures to and run their delayed steps on, so that leaving the room cancels those
// steps; it owns the cover behind modal panels, its frame and the way out.
class RoomHost {
public:
    virtual ~RoomHost() = default;

    // The room's node.
    virtual engine::Node& roomNode() = 0;
    // Runs `then` on the room after `seconds`.
    virtual void runAfter(float seconds, std::function<void()> then) = 0;
    // Opens a modal panel over the cover, or closes it and the cover.
    virtual void showDialog(engine::Node* panel) = 0;
    virtual void removeDialog(engine::Node* panel) = 0;
    // The local player is seated: the cover goes.
    virtual void hideCover() = 0;
    // The room's frame stops: no more messages, shots, requests or hit passes.
    virtual void stopFrame() = 0;
    // The room is left for the lobby, or after a lost connection for the loading scene; it then
    // handles no more messages.
    virtual void goToLobby() = 0;
    virtual void goToLoading() = 0;
    // The room was left: it is on its way to another scene.
    virtual bool hasLeft() const = 0;
};
