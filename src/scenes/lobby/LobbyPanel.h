#pragma once

#include "scenes/lobby/LobbyHost.h"

#include "engine/scene/Layer.h"

#include <functional>
#include <vector>

// A panel of the lobby: built once into the lobby and hidden, shown over it by open() and closed
// by back(), which is what its back strip does. It reaches the lobby only through its host.
//
// The back key, while the panel is the topmost of what is open over the lobby, closes what is
// open inside the panel first (a drop-down, an open letter, the rules over a form: what the
// panel declared with closeFirstOnBackKey), and the panel itself only when nothing inside is.
class LobbyPanel : public engine::Layer {
public:
    // Shows it over what is open. A panel that shows what the server sends asks for it first.
    virtual void open();
    // Closes it.
    virtual void back();
    // What the back key does to it while it is the topmost: what is open inside it closes (one
    // thing a key), else back().
    void backKey();

protected:
    using engine::Layer::init;
    // `backdrop`: whether it lies over the lobby's modal shield or brings a backdrop of its own.
    bool init(LobbyHost& host, ModalStack::Backdrop backdrop = ModalStack::Backdrop::kShield);
    LobbyHost& host() const { return *_host; }
    // Something that opens inside the panel, over part of it, and that the back key closes
    // before the panel while `isOpen` says it is open.
    void closeFirstOnBackKey(std::function<bool()> isOpen, std::function<void()> close);

private:
    LobbyHost* _host = nullptr;
    ModalStack::Backdrop _backdrop = ModalStack::Backdrop::kShield;
    struct Inside {
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    std::vector<Inside> _inside;
};
