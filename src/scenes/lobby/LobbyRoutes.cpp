/*
 * Maps each command to one handler and passes incoming messages to it.
 */
#include "scenes/lobby/LobbyRoutes.h"

#include "net/ParamObject.h"

#include <cassert>

void LobbyRoutes::add(const std::string& command, LobbyHost::Handler handler)
{
    // emplace() leaves an existing entry alone, so where assert is compiled out the first handler
    // stays.
    const bool added = _handlers.emplace(command, std::move(handler)).second;
    assert(added && "a lobby message has one owner");
    (void)added;
}

bool LobbyRoutes::deliver(const std::string& command, ParamObject* params) const
{
    const auto found = _handlers.find(command);
    if (found == _handlers.end()) return false;
    // Handlers take a reference, so a message without a body gets an empty object.
    found->second(params ? *params : *ParamObject::create());
    return true;
}
