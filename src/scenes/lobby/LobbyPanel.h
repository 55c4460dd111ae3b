#pragma once

#include "scenes/lobby/LobbyHost.h"

#include "engine/scene/Layer.h"

// A panel of the lobby: built once into the lobby and hidden, shown over it by open() and closed
// by back(), which is what its back strip does and what the back key does while it is the
// topmost. It reaches the lobby only through its host.
class LobbyPanel : public engine::Layer {
public:
    // Shows it over what is open. A panel that shows what the server sends asks for it first.
    virtual void open();
    // Closes it.
    virtual void back();

protected:
    using engine::Layer::init;
    // `backdrop`: whether it lies over the lobby's modal shield or brings a backdrop of its own.
    bool init(LobbyHost& host, ModalStack::Backdrop backdrop = ModalStack::Backdrop::kShield);
    LobbyHost& host() const { return *_host; }

private:
    LobbyHost* _host = nullptr;
    ModalStack::Backdrop _backdrop = ModalStack::Backdrop::kShield;
};
