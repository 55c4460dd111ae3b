#pragma once

#include <string>
#include <vector>

class ParamObject;

// One challenge room as the server lists it ("challenge_list_room"). Missing or mistyped
// members read as 0 and "".
struct ChallengeRoom {
    // A room holds this many players.
    static constexpr int kFullRoom = 4;

    int index = 0;    // the room's number
    std::string name; // joins the room
    int tableFee = 0;
    int maxPlayer = 0;
    int numberPlayers = 0;

    static ChallengeRoom read(const ParamObject& room);
    // Every element of the list; elements that are not objects read as empty rooms.
    static std::vector<ChallengeRoom> readList(const ParamObject& answer);
    bool isFull() const { return numberPlayers >= kFullRoom; }
};
