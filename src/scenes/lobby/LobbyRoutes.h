#pragma once

#include "scenes/lobby/LobbyHost.h"

#include <string>
#include <unordered_map>

class ParamObject;

// The lobby's server messages by command, each with the handler of the one part of the lobby
// that owns it: the lobby itself, or the panel that registered it as it was built. A command
// that no part registered is not the lobby's (the room's, an unknown one) and is ignored.
class LobbyRoutes {
public:
    // `command` is handled by `handler` from now on; a command has one owner.
    void add(const std::string& command, LobbyHost::Handler handler);
    // Hands `params` (nullptr reads as an empty body) to the owner of `command`; false when
    // there is none.
    bool deliver(const std::string& command, ParamObject* params) const;

private:
    std::unordered_map<std::string, LobbyHost::Handler> _handlers;
};
