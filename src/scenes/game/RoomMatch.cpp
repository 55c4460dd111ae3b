/*
 * Takes a challenge room through its matches as the server's messages arrive: preparing opens the
 * waiting dialog with a countdown, the start closes it and runs the match clock, the finish puts
 * up the cover and the results. Both clocks are repeating label actions that lower a member once a
 * second and stop themselves. Two separate timers end the results, one lifting the cover and one
 * clearing the cards, and closeResults cancels both. The match handlers test that the waiting
 * dialog is built, and the cover must exist before closeResults runs.
 */
#include "scenes/game/RoomMatch.h"

#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomFish.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomKills.h"
#include "scenes/game/RoomSeats.h"
#include "scenes/game/RoomZOrder.h"

#include "audio/AudioManager.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/UserNode.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kWinnerFont = "fonts/GROBOLD_0.TTF";
constexpr float kResultSeconds = 10;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// The match clock's "minutes:seconds", two digits each.
std::string clockText(int seconds)
{
    // A negative time reads as 00:00. Minutes do not roll over into hours: 125 gives 02:05 and
    // 3600 gives 60:00.
    seconds = std::max(0, seconds);
    char shown[24];
    std::snprintf(shown, sizeof shown, "%02d:%02d", seconds / 60, seconds % 60);
    return shown;
}

// The entries of the results' array `key` that count: the first one the server lists for each
// seat 0..3. The results are drawn by seat, so any other would only be drawn over its seat's.
std::vector<ParamObject*> onePerSeat(const ParamObject& params, const std::string& key)
{
    std::vector<ParamObject*> counted;
    std::array<bool, UserNode::kSeats> seen{};
    for (ParamObject* entry : params.GetParamObjectArray(key)) {
        const int seat = entry->GetInt(ParamsKey::SEAT);
        // The range test comes before the lookup in `seen`, which a bad seat would overrun. Seats
        // 2, 2, 5, 0 leave the first entry for 2 and the one for 0.
        if (seat < 0 || seat >= UserNode::kSeats || seen[static_cast<std::size_t>(seat)]) continue;
        seen[static_cast<std::size_t>(seat)] = true;
        counted.push_back(entry);
        if (counted.size() == seen.size()) break;
    }
    return counted;
}

} // namespace

RoomMatch::RoomMatch(RoomHost& host, int mode, const RoomSeats& seats, RoomFish& sea, RoomKills& kills)
    : _host(host), _mode(mode), _seats(seats), _sea(sea), _kills(kills)
{
}

void RoomMatch::buildResultCover()
{
    _resultCover = addCover(&_host.roomNode());
    _resultCover->setVisible(false);
}

void RoomMatch::createWaitingDialog(Layer* layer)
{
    _waiting = WaitingDialog::build(&_host.roomNode(), layer);
}

void RoomMatch::createLevelUpLayer(Layer* layer)
{
    _levelUp = LevelUpPanel::build(layer);
}

// --- the clocks ---

void RoomMatch::startMatchClock(int seconds)
{
    if (!_waiting.isBuilt()) return; // only challenge rooms have a match clock
    _matchSeconds = seconds;
    Label* clock = _waiting.clock;
    clock->setVisible(true);
    _waiting.clockBackdrop->setVisible(true);
    clock->setString(clockText(seconds));
    tickEverySecond(clock, &RoomMatch::tickMatchClock);
}

void RoomMatch::tickEverySecond(Label* label, void (RoomMatch::*tick)())
{
    // Drops the ticker of an earlier start; with two on one label the seconds would go down twice
    // as fast. The call comes before the delay in the sequence, so the first tick does not wait a
    // second. The action holds a plain `this` and must not run once this object is gone.
    label->stopAllActions();
    label->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([this, tick] { (this->*tick)(); }), DelayTime::create(1))));
}

void RoomMatch::tickMatchClock()
{
    Label* clock = _waiting.clock;
    if (_matchSeconds < 1) {
        clock->setString("");
        clock->stopAllActions();
        clock->setVisible(false);
        _waiting.clockBackdrop->setVisible(false);
        return;
    }
    clock->setString(clockText(_matchSeconds));
    // Lowered after it is shown: a start at 90 shows 01:30 and leaves 89 here, so between ticks
    // the member is one below the label. The tick after 00:01 finds 0 and hides the clock.
    --_matchSeconds;
}

void RoomMatch::tickPrepareCountdown()
{
    Label* countdown = _waiting.countdown;
    if (_prepareSeconds < 1) {
        countdown->setString("");
        countdown->stopAllActions();
        // The dialog goes when the countdown runs out, even if "start" has not come yet; the state
        // stays ROOM_PREPARING until onStart changes it.
        _host.removeDialog(_waiting.layer);
        return;
    }
    countdown->setString(std::to_string(_prepareSeconds) + "s");
    --_prepareSeconds;
}

void RoomMatch::startPrepareCountdown(int seconds)
{
    _prepareSeconds = seconds;
    Label* countdown = _waiting.countdown;
    countdown->setString(std::to_string(seconds) + "s");
    tickEverySecond(countdown, &RoomMatch::tickPrepareCountdown);
}

void RoomMatch::showWaitingDialog()
{
    // Besides clearing the cards this cancels both result timers, so neither fires later, while
    // the next match is being prepared or played.
    closeResults();
    _host.showDialog(_waiting.layer);
}

void RoomMatch::openWaitingDialog(const std::string& messageKey)
{
    _waiting.message->setString(text(messageKey));
    _waiting.placeCountdown();
    showWaitingDialog();
}

// --- the room's state ---

void RoomMatch::onTableInfo(ParamObject* params)
{
    const int roomState = params->GetInt(ParamsKey::STATE_ROOM);
    // The server's time is in milliseconds and the division drops the rest: 95500 starts the clock
    // at 95 s. Without the key a running clock is left alone.
    if (params->ContainsKey(ParamsKey::TIME)) startMatchClock(params->GetInt(ParamsKey::TIME) / 1000);

    // Quick play ignores the state the server sends. A challenge room follows it, and a value
    // outside the four known ones changes nothing.
    if (_mode == MODE_QUICK) {
        setState(ROOM_PLAYING);
    } else if (_mode == MODE_CHALLENGE) {
        switch (roomState) {
        case ROOM_WAITING:
            setState(ROOM_WAITING);
            showWaitingDialog();
            break;
        case ROOM_PLAYING: setState(ROOM_PLAYING); break;
        case ROOM_FINISHED:
            setState(ROOM_FINISHED);
            openWaitingDialog(ConstString::getInstance()->PleaseWating1);
            break;
        // Only the state is taken over here; the dialog and its countdown come with
        // onPrepareNewMatch.
        case ROOM_PREPARING: setState(ROOM_PREPARING); break;
        default: break;
        }
    }
}

void RoomMatch::showWaitingNote(int seat)
{
    const Size window = Director::getInstance()->getWinSize();
    Label* note = _waiting.waitingNote;
    const float half = note->getContentSize().width / 2;
    // Seats run round the corners from the bottom left: 0 bottom left, 1 bottom right, 2 top
    // right, 3 top left. A centred note 200 wide in a window of 1280 gets x 150 or 1130, which
    // keeps its edge 50 from the side.
    const bool left = seat == 0 || seat == 3;
    const bool bottom = seat < 2;
    note->setPosition(left ? half + 50 : window.width - half - 50, bottom ? 150 : window.height - 150);
    note->setVisible(true);
}

void RoomMatch::onPlayerLeft()
{
    _host.runAfter(1, [this] {
        // Players and state are read when the second is over, not when the player left, so
        // somebody who sat down in between counts.
        if (_mode != MODE_CHALLENGE || _seats.checkUserRemain() >= 2) return;
        // A countdown still running would reach zero and take away the dialog that opens below.
        _waiting.countdown->setString("");
        _waiting.countdown->stopAllActions();
        if (getState() == ROOM_WAITING || getState() == ROOM_PREPARING)
            openWaitingDialog(ConstString::getInstance()->PleaseWating);
        // No dialog interrupts a running match; the flag leaves that to resultTimeOver, once the
        // results have had their time.
        _fewPlayers = true;
    });
}

// --- matches ---

void RoomMatch::onPrepareNewMatch(ParamObject* params)
{
    if (!_waiting.isBuilt()) return; // only challenge rooms play matches
    setState(ROOM_PREPARING);
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        // An empty seat has no node and is passed over.
        if (UserNode* node = _seats.getSeat(seat)) {
            node->setGState(UserNode::PS_PREPARING);
            node->resetLBTD();
        }
    }
    showWaitingDialog();
    _waiting.message->setString(text(ConstString::getInstance()->TimeToStart));
    _waiting.placeCountdown();
    startPrepareCountdown(params->GetInt(ParamsKey::TIME) / 1000);
}

void RoomMatch::onStart(ParamObject* params)
{
    if (!_waiting.isBuilt()) return;
    // The server's start decides, not the local countdown: what is left of it is dropped, or its
    // last tick would still act on the dialog during the match.
    _waiting.countdown->setString("");
    _waiting.countdown->stopAllActions();
    _host.removeDialog(_waiting.layer);
    setState(ROOM_PLAYING);
    startMatchClock(params->GetInt(ParamsKey::TIME) / 1000);
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        if (UserNode* node = _seats.getSeat(seat)) {
            // Each occupied seat, the local player's included, begins with the same remaining
            // amount and nothing earned.
            node->prepareForShooting();
            node->setMoneyRemain(Info::AMOUNT_BULLET);
            node->setMoneyEarn(0);
        }
    }
}

void RoomMatch::onFinishMatch(ParamObject* params)
{
    if (!_waiting.isBuilt()) return;
    closeResults(); // an earlier match's, if they are still up
    _waiting.waitingNote->setVisible(false);
    _waiting.clockBackdrop->setVisible(false);
    const int resultMs = params->GetInt(ParamsKey::TIME);
    setState(ROOM_FINISHED);
    _waiting.clock->setVisible(false);

    // Has to follow the closeResults above, which ends by releasing the hold. The other way round
    // big catches would open over the new results.
    _kills.holdBigCatches();
    _resultCover->setVisible(true);
    // The cover keeps the server's time in whole seconds, the cards keep kResultSeconds. With 5000
    // ms the sea is uncovered after 5 s while the cards stay for another 5, unless the waiting
    // dialog opens first.
    _resultCover->runAction(Sequence::create(DelayTime::create(static_cast<float>(resultMs / 1000)),
                                             CallFunc::create([this] { resultTimeOver(); })));

    const int mySeat = _seats.getMySeat();
    int outcome = -1; // -1 the local player did not play, 0 lost, 1 won
    for (ParamObject* rank : onePerSeat(*params, ParamsKey::RANK)) {
        const int seat = rank->GetInt(ParamsKey::SEAT);
        createRankResult(seat, rank->GetInt(ParamsKey::INDEX), rank->GetInt(ParamsKey::CL_MONEY));
        if (seat == mySeat) outcome = 0;
    }
    // Runs after the ranks because a winner may be ranked too: the rank sets 0 and this raises it
    // to 1. In the opposite order a win could end as a loss.
    for (ParamObject* winner : onePerSeat(*params, ParamsKey::DELTA_MONEY)) {
        const int seat = winner->GetInt(ParamsKey::SEAT);
        if (seat == mySeat) outcome = 1;
        showWinnerLabel(seat, winner->GetInt(ParamsKey::MONEY_CHANGE));
    }
    for (ParamObject* player : onePerSeat(*params, ParamsKey::PLAYERS))
        createUserResult(player->GetInt(ParamsKey::SEAT), player->GetUtfString(ParamsKey::NAME),
                         player->GetInt(ParamsKey::MONEY));

    // The picture carries the results' own clock, shown or not.
    Sprite* image = _waiting.resultImage;
    // With -1 there is no sound and the picture stays hidden, as closeResults left it; a player
    // who sat out still sees the cards and labels.
    if (outcome >= 0) {
        AudioManager::getInstance()->playSound(outcome == 1 ? SoundName::WIN : SoundName::THUA);
        image->setSpriteFrame(outcome == 1 ? "ketqua_chienthang.png" : "ketqua_thatbai.png");
        image->setVisible(true);
    }
    image->runAction(Sequence::create(DelayTime::create(kResultSeconds), CallFunc::create([this] { closeResults(); })));

    _sea.swimAway();
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        if (UserNode* node = _seats.getSeat(seat)) {
            node->setGState(UserNode::PS_PREPARING);
            node->actionFinishMatch();
        }
    }
}

void RoomMatch::resultTimeOver()
{
    _resultCover->setVisible(false);
    if (!_fewPlayers) return;
    // Cleared first so that one shortage opens the dialog once. Opening it closes the results, so
    // the cards do not wait out their ten seconds. That also stops the cover's sequence from
    // inside its own callback, which is its last step.
    _fewPlayers = false;
    openWaitingDialog(ConstString::getInstance()->PleaseWating1);
}

void RoomMatch::closeResults()
{
    // May run with nothing on screen, as each opening of the waiting dialog calls it: the stops
    // and hides then change nothing and the list is empty.
    _resultCover->stopAllActions();
    _resultCover->setVisible(false);
    if (_waiting.isBuilt()) {
        _waiting.resultImage->stopAllActions();
        _waiting.resultImage->setVisible(false);
    }
    // The list's references keep the nodes alive through their removal; clearing it afterwards
    // lets them go.
    for (const RefPtr<Node>& shown : _results) shown->removeFromParent();
    _results.clear();
    // Comes last, so that a stored big catch opens its panel on a room already free of cards.
    _kills.releaseBigCatches();
}

void RoomMatch::createRankResult(int seat, int index, int value)
{
    // A null card is not stored, because closeResults calls every entry without a test.
    if (Layer* card = addRankResult(&_host.roomNode(), seat, index, value)) _results.push_back(card);
}

void RoomMatch::createUserResult(int seat, const std::string&, int money)
{
    // Checked before the title and avatar are looked up by seat.
    if (seat < 0 || seat > 3) return;
    const std::string shown = seat == _seats.getMySeat() ? Info::NAME_DISPLAY : _seats.getSeatTitle(seat);
    if (Layer* card = addUserResult(&_host.roomNode(), seat, shown, _seats.getSeatAvatar(seat), money))
        _results.push_back(card);
}

void RoomMatch::showWinnerLabel(int seat, int moneyChange)
{
    if (seat < 0 || seat >= UserNode::kSeats) return;
    const Size window = Director::getInstance()->getWinSize();
    // The left edge of a block 668 wide centred in the window, moved 10 further left. At a width
    // of 1280 it is 296, so the labels stand at x 463 and 817, equally far from the middle. The
    // rows mirror each other too, 327 from the bottom and 327 from the top. The order is by seat,
    // as in showWaitingNote.
    const float u = (window.width - 668) * 0.5f - 10;
    const Vec2 places[UserNode::kSeats] = {{u + 167, 327},
                                           {window.width - 167 - u, 327},
                                           {window.width - 167 - u, window.height - 247 - 80},
                                           {u + 167, window.height - 247 - 80}};
    char content[24];
    std::snprintf(content, sizeof content, "+%d", moneyChange);
    Label* label = Label::createWithTTF(content, kWinnerFont, 40);
    label->setTextColor(Color4B{255, 255, 0, 255});
    label->setPosition(places[seat]);
    _host.roomNode().addChild(label, RoomZ::kMenu);
    _results.push_back(label);
}

// --- summaries and level ---

void RoomMatch::onQuickPlayResult(ParamObject* params)
{
    showSummary(params->GetLong(ParamsKey::MONEY), params->GetLong(ParamsKey::MONEY_CHANGE),
                params->GetLong(ParamsKey::MONEY_FISH), params->GetLong(ParamsKey::MONEY_BULLET),
                params->GetInt(ParamsKey::LEVEL), DialogFactory::kSummaryWithLevel);
}

void RoomMatch::onFreePlayResult(ParamObject* params)
{
    showSummary(params->GetLong(ParamsKey::GOLD), params->GetLong(ParamsKey::GOLD_CHANGE),
                params->GetLong(ParamsKey::GOLD_FISH), params->GetLong(ParamsKey::GOLD_BULLET),
                params->GetInt(ParamsKey::LEVEL), DialogFactory::kSummaryContent);
}

void RoomMatch::showSummary(long balance, long change, long fish, long bullets, int level, int contentKind)
{
    char content[128];
    // The dialog takes its numbers as one string, so their order is fixed: 1000, 50, 80, 30 and
    // level 4 become "1000.50.80.30.4". Five values of full length still fit the buffer.
    std::snprintf(content, sizeof content, "%ld.%ld.%ld.%ld.%d", balance, change, fish, bullets, level);
    auto* summary = new DialogFactory(&_host.roomNode(), RoomZ::kNotices, "", content, "", DialogFactory::kTallFrame,
                                      DialogFactory::kNoTitle, contentKind, DialogFactory::kBackStrip,
                                      [this](DialogFactory* shown, const std::string&) {
                                          // Closing the summary is what leaves the room: the
                                          // request goes out first, then the dialog is removed,
                                          // and the change to the lobby comes last.
                                          Connector::getInstance()->send(Command::GAME + Command::LEAVE_ROOM,
                                                                         ParamObject::create());
                                          shown->remove();
                                          _host.goToLobby();
                                      },
                                      {});
    summary->show();
}

void RoomMatch::onLevelUp(ParamObject* params)
{
    const int level = params->GetInt(ParamsKey::LEVEL);
    // Other seats' rises are ignored, and a challenge room does not show even the local player's.
    if (params->GetInt(ParamsKey::SEAT) == _seats.getMySeat() && _mode != MODE_CHALLENGE) showLevelUpLayer(level);
}

void RoomMatch::showLevelUpLayer(int level)
{
    _levelUp.show(level);
}
