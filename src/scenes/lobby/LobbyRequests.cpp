#include "scenes/lobby/LobbyRequests.h"

#include "net/Command.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"

namespace {

// The join's room member, outside the key table as the server spells it.
constexpr const char* kRoomName = "roomName";

} // namespace

void LobbyRequests::send(const std::string& command, ParamObject* params)
{
    Connector::getInstance()->send(Command::LOBBY + command, params);
}

void LobbyRequests::joinRoom(const std::string& roomName)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(kRoomName, roomName);
    params->PutUtfString(ParamsKey::PASSWORD, "");
    Connector::getInstance()->send(ConnectorConstant::ROOM_JOIN, params);
}

void LobbyRequests::listChallengeRooms() { send(Command::CHALLENGE_LIST_ROOM); }

void LobbyRequests::listChallengeRooms(int tableFee)
{
    ParamObject* params = ParamObject::create();
    params->PutInt(ParamsKey::TABLE_FEE, tableFee);
    send(Command::CHALLENGE_LIST_ROOM, params);
}
