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
};
