/*
 * Converts a server answer into a list of room values: readList goes through the array and read
 * picks the fields out of one entry.
 */
#include "scenes/lobby/ChallengeRoom.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"

ChallengeRoom ChallengeRoom::read(const ParamObject& room)
{
    ChallengeRoom result;
    result.index = room.GetInt(ParamsKey::INDEX);
    result.name = room.GetUtfString(ParamsKey::NAME);
    result.tableFee = room.GetInt(ParamsKey::TABLE_FEE);
    result.maxPlayer = room.GetInt(ParamsKey::MAX_PLAYER);
    result.numberPlayers = room.GetInt(ParamsKey::NUMBER_PLAYERS);
    return result;
}

std::vector<ChallengeRoom> ChallengeRoom::readList(const ParamObject& answer)
{
    std::vector<ChallengeRoom> rooms;
    // Keeps the server's order and any duplicates; an empty array gives an empty list.
    for (const ParamObject* room : answer.GetParamObjectArray(ParamsKey::ARRAY)) rooms.push_back(read(*room));
    return rooms;
}
