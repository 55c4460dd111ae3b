/*
 * Turns what the lobby wants into messages for the connector: a request with a body gets a new
 * ParamObject, and nothing here waits for an answer. Lobby commands go through send(), which puts
 * Command::LOBBY before the command. Joining a room bypasses send() because its route takes no
 * such prefix. No state is kept between calls.
 */
#include "scenes/lobby/LobbyRequests.h"

#include "net/Command.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"

#include <rapidjson/document.h>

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

void LobbyRequests::userStatistic(const std::string& name)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::NAME, name);
    send(Command::GET_USER_STATISTIC, params);
}

// The member's name is itself a parameter, so the body is built as a JSON tree:
// updateInfo("title", "Ann") becomes {"array": {"title": "Ann"}}.
void LobbyRequests::updateInfo(const std::string& field, const std::string& value)
{
    rapidjson::Document body(rapidjson::kObjectType);
    auto& allocator = body.GetAllocator();
    rapidjson::Value change(rapidjson::kObjectType);
    const auto text = [&allocator](const std::string& t) {
        // Given an allocator, rapidjson copies the characters, so the document does not depend on
        // the caller's strings.
        return rapidjson::Value(t.c_str(), static_cast<rapidjson::SizeType>(t.size()), allocator);
    };
    change.AddMember(text(field), text(value), allocator);
    // AddMember moves `change` into the body and leaves it null, so the field has to be put in
    // before this line.
    body.AddMember(rapidjson::Value(ParamsKey::ARRAY.c_str(), allocator), change, allocator);
    ParamObject* params = ParamObject::create();
    params->setDocumentNew(body);
    send(Command::UPDATE_INFO, params);
}

void LobbyRequests::recharge(const std::string& pin, const std::string& serial, const std::string& network)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::CARD_PIN, pin);
    params->PutUtfString(ParamsKey::CARD_SERIAL, serial);
    params->PutUtfString(ParamsKey::TYPE, network);
    send(Command::RECHARGE_CARD, params);
}

void LobbyRequests::exchangeGift(int id)
{
    ParamObject* params = ParamObject::create();
    params->PutInt(ParamsKey::ID, id);
    send(Command::GIFT_EXCHANGE, params);
}

void LobbyRequests::readUserMessage(int id)
{
    ParamObject* params = ParamObject::create();
    params->PutInt(ParamsKey::ID, id);
    send(Command::READ_USER_MESSAGE, params);
}
