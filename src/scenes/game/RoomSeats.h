#pragma once

#include "scenes/game/FishAnnouncement.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ParamObject;
class RoomHost;
class UserNode;

// Who sits in the room: the four seats and their cannons, the players arriving and leaving, the
// local player's seat with its marker, the seats' gun changes and the money their cannons show.
// A seat's player is the room's child tagged kSeatTag + seat at RoomZ::kSeats; a missing child
// is an empty seat. Seats outside 0..3 match no child. Main thread only.
//
// Messages: "enter_game", "new_player_enter", "player_leave", "change_gun", and the players of
// "table_info".
class RoomSeats {
public:
    static constexpr int kSeatTag = 100; // + seat

    // What the seats tell the rest of the room.
    struct Events {
        // The local player was seated to wait for the next match (challenge rooms).
        std::function<void(int seat)> localPlayerWaits;
        // A player left the room.
        std::function<void()> playerLeft;
        // The local seat's gun fan came out (true) or went back in (false).
        std::function<void(bool open)> gunFanChanged;
    };

    RoomSeats(RoomHost& host, int mode, Events events);

    // The seat marker, off screen until the local player is seated.
    void buildSeatMarker();

    // --- the server's messages ---
    // The players "table_info" lists: each is seated with its money and title.
    void seatTable(ParamObject* params);
    void onEnterGame(ParamObject* params);
    void onNewPlayerEnter(ParamObject* params);
    void onPlayerLeave(ParamObject* params);
    void onChangeGun(ParamObject* params);

    // --- what the rest of the room asks ---
    // The player in `seat`, or nullptr for an empty seat or one outside 0..3.
    UserNode* getSeat(int seat) const;
    // The local player's seat, 0 until "enter_game" seats it, and its player (nullptr until then).
    int getMySeat() const { return _mySeat; }
    UserNode* mine() const { return getSeat(_mySeat); }
    // How many of the four seats are taken.
    int checkUserRemain() const;
    // The seat of account `name`, or -1 when no seat has that name.
    int seatOf(const std::string& name) const;
    // The local player's seat is emptied ("leave_room").
    void removeMySeat();
    // What `node`'s cannon shows of its purse: the balance, or in challenge rooms the bullets
    // left and the match's winnings.
    void showMoney(UserNode& node, long balance, int bullets, int winnings) const;

    // The account name, display title and avatar address of the player in `seat` ("" when empty).
    const std::string& getSeatName(int seat) const;
    const std::string& getSeatTitle(int seat) const;
    const std::string& getSeatAvatar(int seat) const;
    // The account names of the players present, in order of arrival, and how many they are.
    const std::vector<std::string>& getRoomNames() const { return _roomNames; }
    int getPlayerCount() const { return _playerCount; }
    engine::Sprite* getSeatMarkerText() const { return _markerText.get(); }
    engine::Sprite* getSeatMarkerArrow() const { return _markerArrow.get(); }

private:
    // The seat's name, title and avatar, and the room's head count and names, for an arrival.
    void noteArrival(const SeatedPlayer& player);
    // Whether `player`, listed by `command`, names the seat the local player sits in: only
    // "leave_room" takes the local player out, so such an entry is logged and ignored.
    bool keepsLocalPlayer(const SeatedPlayer& player, const std::string& command) const;
    // Seats a player listed by the server; nullptr when the seat cannot be built.
    UserNode* seatPlayer(const SeatedPlayer& player, bool isSelf);
    void placeSeatMarker(int seat);

    RoomHost& _host;
    const int _mode;
    const Events _events;
    int _mySeat = 0;
    std::array<std::string, 4> _seatNames, _seatTitles, _seatAvatars;
    std::vector<std::string> _roomNames;
    int _playerCount = 0;
    engine::RefPtr<engine::Sprite> _markerText, _markerArrow;
};
