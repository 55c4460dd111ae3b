#pragma once

#include "scenes/lobby/ChallengeRoom.h"
#include "scenes/lobby/LobbyPanel.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
class Layout;
class ScrollView;
} // namespace ui
} // namespace engine

// The challenge room choice: a frame with the heading "LobbyChonPhong", a back strip over its
// top-left corner, the list of challenge rooms under a column header whose fee title opens a
// drop-down of table fees to filter by, and at the bottom "play now" (the server picks a room;
// 50 money at least) and refresh.
//
// A row's join button checks the player's money and the room's seats before it asks to join,
// and asks for a fresh list after a refusal; a tap on the row itself makes the same checks
// without the fresh list. Either way the chosen room goes to Info (name, number, fee) and the
// lobby's play mode becomes challenge. Going back leaves the challenge-only start
// (Config::GAME_TYPE 0).
class ChoiceRoomLayer : public LobbyPanel {
public:
    static constexpr int kTag = 3;
    static constexpr int kFrameTag = 4;
    static constexpr int kHeaderTag = 5;
    static constexpr int kFeeTitleTag = 7;
    static constexpr int kPlayersTitleTag = 8;
    static constexpr int kFeeArrowTag = 9;
    static constexpr int kPlayersArrowTag = 10;
    static constexpr int kFeeBoardTag = 11;
    // Money below this cannot play a challenge at once.
    static constexpr int kPlayNowMoney = 50;
    // Each row grows in this long after the one before it.
    static constexpr float kRowDelay = 0.05f;

    // `onClosed` runs when the player goes back, `onRoomChosen` when a room is chosen.
    static ChoiceRoomLayer* create(LobbyHost& host, std::function<void()> onClosed, std::function<void()> onRoomChosen);
    bool init(LobbyHost& host, std::function<void()> onClosed, std::function<void()> onRoomChosen);

    void back() override;

    // The fee drop-down from Config::table_fee: "all", then one button per fee that reads as a
    // number, in the list's order.
    void rebuildTableFees();
    // Replaces the rows by one per room, from the top of the list down.
    void showRooms(const std::vector<ChallengeRoom>& rooms);
    // The drop-down opens when closed and closes when open, over 0.1 s; the arrow beside the
    // fee title points down while it is open.
    void toggleFeeBoard();
    bool isFeeBoardOpen() const;

    engine::Sprite* getFrame() const { return _frame; }
    engine::ui::Layout* getBackStrip() const { return _backStrip; }
    engine::ui::Button* getBackButton() const { return _backButton; }
    engine::ui::Button* getPlayNowButton() const { return _playNow; }
    engine::ui::Button* getRefreshButton() const { return _refresh; }
    engine::ui::Button* getFeeTitle() const { return _feeTitle; }
    engine::ui::Button* getFeeArrow() const { return _feeArrow; }
    engine::ui::Button* getPlayersArrow() const { return _playersArrow; }
    engine::Sprite* getFeeBoard() const { return _feeBoard; }
    engine::ui::ScrollView* getFeeList() const { return _feeList; }
    engine::ui::ScrollView* getRoomList() const { return _roomList; }

private:
    void buildBottom();
    void buildList(float bottomTop);
    void buildColumnHeader(engine::Sprite* listFrame);
    void buildFeeBoard(engine::Sprite* header);
    // Closes the drop-down and asks for the rooms of `fee` (every room when `all`).
    void chooseFee(bool all, int fee);
    void closeFeeBoard();
    void chooseRoom(const ChallengeRoom& room, bool refreshAfterRefusal);

    std::function<void()> _onClosed;
    std::function<void()> _onRoomChosen;
    engine::Sprite* _frame = nullptr;
    engine::ui::Layout* _backStrip = nullptr;
    engine::ui::Button* _backButton = nullptr;
    engine::ui::Button* _playNow = nullptr;
    engine::ui::Button* _refresh = nullptr;
    engine::ui::Button* _feeTitle = nullptr;
    engine::ui::Button* _feeArrow = nullptr;
    engine::ui::Button* _playersArrow = nullptr;
    engine::Sprite* _feeBoard = nullptr;
    engine::ui::ScrollView* _feeList = nullptr;
    engine::ui::ScrollView* _roomList = nullptr;
};
