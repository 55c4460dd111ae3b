#include "scenes/lobby/LobbyPanel.h"

bool LobbyPanel::init(LobbyHost& host, ModalStack::Backdrop backdrop)
{
    if (!engine::Layer::init()) return false;
    _host = &host;
    _backdrop = backdrop;
    setCascadeOpacityEnabled(true);
    return true;
}

void LobbyPanel::open() { _host->open(this, _backdrop, [this] { backKey(); }); }

void LobbyPanel::back() { _host->close(this); }

void LobbyPanel::backKey()
{
    for (const Inside& inside : _inside) {
        if (inside.isOpen()) {
            inside.close();
            return;
        }
    }
    back();
}

void LobbyPanel::closeFirstOnBackKey(std::function<bool()> isOpen, std::function<void()> close)
{
    _inside.push_back({std::move(isOpen), std::move(close)});
}
