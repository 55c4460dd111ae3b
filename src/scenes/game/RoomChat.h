#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class ParamObject;
class RoomSeats;

// The room's chat: the panel of twelve ready-made messages that the chat button opens (the
// bottom menu is the room's) and the bubbles of what the seated players say.
//
// Messages: "onChat".
class RoomChat {
public:
    explicit RoomChat(const RoomSeats& seats);

    // The chat panel in `layer`, which starts closed (scale Y 0, hidden); the back key closes
    // it while it is open.
    void createChatLayer(engine::Layer* layer);
    // The chat button: opens the panel when it is closed, closes it when it is open.
    void toggleChatLayer();
    // Closes the panel at once (a touch on the sea, a message sent).
    void turnOffChatLayer();

    // A seated player's message shows as a bubble on its seat; others show nothing.
    void onChat(ParamObject* params);

    bool isChatOpen() const { return _open; }
    engine::Layer* getChatLayer() const { return _layer.get(); }

private:
    const RoomSeats& _seats;
    engine::RefPtr<engine::Layer> _layer;
    bool _open = false;
};
