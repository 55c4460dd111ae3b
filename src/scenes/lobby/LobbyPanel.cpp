/*
 * Remembers the host and backdrop from init() and passes opening and closing on to that host.
 */
#include "scenes/lobby/LobbyPanel.h"

bool LobbyPanel::init(LobbyHost& host, ModalStack::Backdrop backdrop)
{
    if (!engine::Layer::init()) return false;
    _host = &host;
    _backdrop = backdrop;
    setCascadeOpacityEnabled(true);
    return true;
}

// back() is virtual, so a subclass's override also answers the back key.
void LobbyPanel::open() { _host->open(this, _backdrop, [this] { back(); }); }

void LobbyPanel::back() { _host->close(this); }
