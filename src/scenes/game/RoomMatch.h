#pragma once

#include "scenes/game/RoomPanels.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"

#include <string>
#include <vector>

class ParamObject;
class RoomFish;
class RoomHost;
class RoomKills;
class RoomSeats;

namespace engine {
class Label;
class Layer;
class Node;
} // namespace engine

// The room's state and what changes it: a challenge room's matches (prepared with a countdown,
// started with the match clock, finished with the results behind the result cover), the
// summaries of a stay in the other rooms, and the local player's level rises. Only challenge
// rooms build the waiting dialog with its clock; the other rooms are always playing.
//
// A match's results (the cards, the winners' labels, the won or lost picture) stay 10 s, or
// until the waiting dialog opens for what comes next; while they are up a big catch waits.
// The results and the waiting dialog are the server's to close: over them the back key asks
// whether to leave. Each array of "cl_finish_match" counts one entry per seat, the first
// the server lists for it.
//
// Messages: "prepare_new_match", "start", "cl_finish_match", "ql_total_result",
// "fl_total_result", "level_up", and the state and clock of "table_info".
class RoomMatch {
public:
    enum Room_State : int {
        ROOM_WAITING = 0,   // a challenge room waiting for players
        ROOM_PLAYING = 1,   // shooting allowed; always so in quick play
        ROOM_FINISHED = 2,  // a challenge match has just ended, results on screen
        ROOM_PREPARING = 3, // a challenge match counts down to its start
    };

    RoomMatch(RoomHost& host, int mode, const RoomSeats& seats, RoomFish& sea, RoomKills& kills);

    // The cover shown over the sea while a match's results are on screen (hidden).
    void buildResultCover();
    // Challenge rooms only: the waiting dialog in `layer`, with the match clock, the waiting
    // note and the result image in the room.
    void createWaitingDialog(engine::Layer* layer);
    void createLevelUpLayer(engine::Layer* layer);

    // --- the server's messages ---
    // The room's state and the running match's clock, as "table_info" gives them.
    void onTableInfo(ParamObject* params);
    void onPrepareNewMatch(ParamObject* params);
    void onStart(ParamObject* params);
    void onFinishMatch(ParamObject* params);
    void onQuickPlayResult(ParamObject* params);
    void onFreePlayResult(ParamObject* params);
    void onLevelUp(ParamObject* params);

    // --- what the seats tell ---
    // The local player sits out the running match: the waiting note shows by `seat`.
    void showWaitingNote(int seat);
    // A player left: a second later, a challenge room of fewer than two players waits again.
    void onPlayerLeft();

    Room_State getState() const { return _state; }
    void setState(Room_State state) { _state = state; }
    int getPrepareSeconds() const { return _prepareSeconds; }
    int getMatchSeconds() const { return _matchSeconds; }
    bool hasFewPlayers() const { return _fewPlayers; }
    engine::ui::ImageView* getResultCover() const { return _resultCover.get(); }
    // A match's results are on screen.
    bool hasResults() const { return !_results.empty() || (_waiting.isBuilt() && _waiting.resultImage->isVisible()); }
    // Challenge rooms only (empty otherwise).
    const WaitingDialog& getWaitingDialog() const { return _waiting; }
    const LevelUpPanel& getLevelUpPanel() const { return _levelUp; }

private:
    void tickMatchClock();
    void tickPrepareCountdown();
    // Starts the match clock at `seconds`, showing minutes and seconds at once.
    void startMatchClock(int seconds);
    // Starts the pre-match countdown at `seconds`, showing "<seconds>s" at once.
    void startPrepareCountdown(int seconds);
    // Runs `tick` on `label` now and every second after, until the tick stops the label's actions.
    void tickEverySecond(engine::Label* label, void (RoomMatch::*tick)());
    // The waiting dialog opens over the sea; a match's results still up leave first.
    void showWaitingDialog();
    // The waiting dialog with `messageKey`'s text, its countdown under it.
    void openWaitingDialog(const std::string& messageKey);
    void createRankResult(int seat, int index, int value);
    void createUserResult(int seat, const std::string& name, int money);
    void showWinnerLabel(int seat, int moneyChange);
    // The results' time ("cl_finish_match"'s) is over: the cover goes, and a room left with too
    // few players waits again.
    void resultTimeOver();
    // The cards, labels and picture of a match's results go (the big catches they held back
    // may show), with their cover.
    void closeResults();
    void showLevelUpLayer(int level);
    // The stay's summary: balance, change, catch and shots (and level, where `contentKind` shows it).
    void showSummary(long balance, long change, long fish, long bullets, int level, int contentKind);

    RoomHost& _host;
    const int _mode;
    const RoomSeats& _seats;
    RoomFish& _sea;
    RoomKills& _kills;
    Room_State _state = ROOM_WAITING;
    int _prepareSeconds = 0;
    int _matchSeconds = 0;
    // The room fell below two players: it waits again once the running match's results are gone.
    bool _fewPlayers = false;
    engine::RefPtr<engine::ui::ImageView> _resultCover;
    // The cards and labels the last match's results put in the room (the picture is the
    // waiting dialog's).
    std::vector<engine::RefPtr<engine::Node>> _results;
    WaitingDialog _waiting;
    LevelUpPanel _levelUp;
};
