#pragma once

#include <string>

class ParamObject;

// What the lobby asks the server. Lobby commands go through the connector as "lobby." + the
// command (to "room.lobbyHandler.<command>"); their answers come back as pushes of the same
// name. A room is joined on the route "room.gameHandler.joinRoom", answered by "join_room".
class LobbyRequests {
public:
    // `params` may be nullptr (no parameters).
    static void send(const std::string& command, ParamObject* params = nullptr);
    // {"roomName": name, "password": ""}.
    static void joinRoom(const std::string& roomName);
    // Every challenge room, or only those of one table fee.
    static void listChallengeRooms();
    static void listChallengeRooms(int tableFee);
    // The statistics of the player whose login name is `name`.
    static void userStatistic(const std::string& name);
    // {"array": {field: value}}: one of the player's own values changed ("title", "avatar").
    static void updateInfo(const std::string& field, const std::string& value);
    // Tops the account up with a prepaid card of `network` ("viettel", ...).
    static void recharge(const std::string& pin, const std::string& serial, const std::string& network);
    // Exchanges gems for the gift `id` of the catalogue.
    static void exchangeGift(int id);
    // Marks the personal message `id` read.
    static void readUserMessage(int id);
};
