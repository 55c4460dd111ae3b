// Challenge matches (prepared, started, finished with their results), the summaries of a stay
// in the other rooms, and level rises.

#include "scenes/game/GameScreen.h"

#include "audio/AudioManager.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/UserNode.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cinttypes>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kWinnerFont = "fonts/GROBOLD_0.TTF";
// Seconds the win or loss image and the winners' amounts stay up. The result cover does not use
// it: its time comes with the server's message.
constexpr float kResultSeconds = 10;

} // namespace

// Puts a challenge room into the countdown before a match: the room and its taken seats go to
// their preparing states, then the waiting layer opens with the time left. onStart stops that
// countdown and closes the layer, so a change to what is opened here needs its counterpart there.
void GameScreen::onPrepareNewMatch(ParamObject* params)
{
    if (!_waiting.isBuilt()) return; // only challenge rooms play matches
    setFRoomState(ROOM_PREPARING);
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        if (UserNode* node = getSeat(seat)) {
            node->setGState(UserNode::PS_PREPARING);
            node->resetLBTD();
        }
    }
    showDialog(_waitingLayer);
    _waiting.message->setString(ConstString::getInstance()->getString(ConstString::getInstance()->TimeToStart));
    _waiting.placeCountdown();
    // The time is divided down to whole seconds and the remainder is dropped, so 5900 starts the
    // countdown at 5.
    startPrepareCountdown(params->GetInt(ParamsKey::TIME) / 1000);
}

// Ends the countdown and opens play. The countdown's actions are stopped as well as its text
// cleared, since an action still running could write a number back.
void GameScreen::onStart(ParamObject* params)
{
    if (!_waiting.isBuilt()) return;
    _waiting.countdown->setString("");
    _waiting.countdown->stopAllActions();
    removeDialog(_waitingLayer);
    setFRoomState(ROOM_PLAYING);
    startMatchClock(params->GetInt(ParamsKey::TIME) / 1000);
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        if (UserNode* node = getSeat(seat)) {
            node->prepareForShooting();
            // Every taken seat starts with the same bullet amount, the one onEnterGame stored in
            // Info, and with nothing earned, so no figures carry over from the match before.
            node->setMoneyRemain(Info::AMOUNT_BULLET);
            node->setMoneyEarn(0);
        }
    }
}

// Closes a match: the clock gives way to the results, the local player hears and sees the outcome,
// and the sea is cleared. The room is then finished while its seats are already back to preparing.
void GameScreen::onFinishMatch(ParamObject* params)
{
    if (!_waiting.isBuilt()) return;
    _waiting.waitingNote->setVisible(false);
    _waiting.clockBackdrop->setVisible(false);
    const int resultMs = params->GetInt(ParamsKey::TIME);
    setFRoomState(ROOM_FINISHED);
    _waiting.clock->setVisible(false);

    _resultCover->setVisible(true);
    // The cover stays for whole seconds, so 8500 gives 8.
    runAfter(static_cast<float>(resultMs / 1000), [this] {
        _resultCover->setVisible(false);
        // onPlayerLeave raises this flag when fewer than two seats remain taken. The waiting
        // dialog is held back until the results are gone, and clearing the flag keeps it from
        // opening again after the next match.
        if (!_fFewPlayers) return;
        _fFewPlayers = false;
        openWaitingDialog(ConstString::getInstance()->PleaseWating1);
    });

    int outcome = -1; // -1 the local player did not play, 0 lost, 1 won
    for (ParamObject* rank : params->GetParamObjectArray(ParamsKey::RANK)) {
        const int seat = rank->GetInt(ParamsKey::SEAT);
        createRankResult(seat, rank->GetInt(ParamsKey::INDEX), rank->GetInt(ParamsKey::CL_MONEY));
        if (seat == _fMySeat) outcome = 0;
    }
    // Must follow the rank loop, because a winner may be ranked too: with the local player in seat
    // 2 and in both lists, the outcome goes from -1 to 0 and then to 1. The other way round a win
    // would end as a loss.
    for (ParamObject* winner : params->GetParamObjectArray(ParamsKey::DELTA_MONEY)) {
        const int seat = winner->GetInt(ParamsKey::SEAT);
        if (seat == _fMySeat) outcome = 1;
        showWinnerLabel(seat, winner->GetInt(ParamsKey::MONEY_CHANGE));
    }
    for (ParamObject* player : params->GetParamObjectArray(ParamsKey::PLAYERS))
        createUserResult(player->GetInt(ParamsKey::SEAT), player->GetUtfString(ParamsKey::NAME),
                         player->GetInt(ParamsKey::MONEY));

    if (outcome >= 0) {
        AudioManager::getInstance()->playSound(outcome == 1 ? SoundName::WIN : SoundName::THUA);
        Sprite* image = _waiting.resultImage;
        image->setSpriteFrame(outcome == 1 ? "ketqua_chienthang.png" : "ketqua_thatbai.png");
        // An earlier result's delayed Hide may still be pending and would take the new image away
        // too soon.
        image->stopAllActions();
        image->setVisible(true);
        image->runAction(Sequence::create(DelayTime::create(kResultSeconds), Hide::create()));
    }

    // The sea empties: every fish still swimming leaves by the edge it faces.
    const std::vector<Node*> fish = _fishLayer->getChildren();
    // Walks a copy of the child list, so a fish that leaves the layer during its call does not
    // disturb the loop. Fish already dead are left to finish as they are.
    for (Node* child : fish) {
        auto* swimmer = static_cast<EnemyFishNode*>(child);
        if (!swimmer->getFDead()) swimmer->fishMoveToEndPoint();
    }
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        if (UserNode* node = getSeat(seat)) {
            node->setGState(UserNode::PS_PREPARING);
            node->actionFinishMatch();
        }
    }
}

void GameScreen::showWinnerLabel(int seat, int moneyChange)
{
    // The seat comes from the server and indexes the table of places below.
    if (seat < 0 || seat >= UserNode::kSeats) return;
    const Size window = Director::getInstance()->getWinSize();
    // Places the labels symmetrically about the middle: in a window 1280 wide u is 296, which puts
    // the left pair at 463 and the right pair at 817. Seats 0 and 1 are the lower pair, 2 and 3
    // the upper.
    const float u = (window.width - 668) * 0.5f - 10;
    const Vec2 places[UserNode::kSeats] = {{u + 167, 327},
                                           {window.width - 167 - u, 327},
                                           {window.width - 167 - u, window.height - 247 - 80},
                                           {u + 167, window.height - 247 - 80}};
    char text[24];
    std::snprintf(text, sizeof text, "+%d", moneyChange);
    Label* label = Label::createWithTTF(text, kWinnerFont, 40);
    label->setTextColor(Color4B{255, 255, 0, 255});
    label->setPosition(places[seat]);
    addChild(label, kMenuZ);
    label->runAction(Sequence::create(DelayTime::create(kResultSeconds), RemoveSelf::create()));
}

// Quick play is settled in money and free play in gold, so the two results read different keys and
// share showSummary for the rest.
void GameScreen::onQuickPlayResult(ParamObject* params)
{
    showSummary(params->GetLong(ParamsKey::MONEY), params->GetLong(ParamsKey::MONEY_CHANGE),
                params->GetLong(ParamsKey::MONEY_FISH), params->GetLong(ParamsKey::MONEY_BULLET),
                params->GetInt(ParamsKey::LEVEL), DialogFactory::kSummaryWithLevel);
}

void GameScreen::onFreePlayResult(ParamObject* params)
{
    showSummary(params->GetLong(ParamsKey::GOLD), params->GetLong(ParamsKey::GOLD_CHANGE),
                params->GetLong(ParamsKey::GOLD_FISH), params->GetLong(ParamsKey::GOLD_BULLET),
                params->GetInt(ParamsKey::LEVEL), DialogFactory::kSummaryContent);
}

// Shows the summary of a stay. Closing it is what leaves the room: the leave request goes out
// first, then the scene changes.
void GameScreen::showSummary(long balance, long change, long fish, long bullets, int level, int contentKind)
{
    char content[128];
    std::snprintf(content, sizeof content, "%ld.%ld.%ld.%ld.%d", balance, change, fish, bullets, level);
    auto* summary = new DialogFactory(this, kNoticeZ, "", content, "", DialogFactory::kTallFrame,
                                      DialogFactory::kNoTitle, contentKind, DialogFactory::kBackStrip,
                                      [this](DialogFactory* shown, const std::string&) {
                                          Connector::getInstance()->send(Command::GAME + Command::LEAVE_ROOM,
                                                                         ParamObject::create());
                                          shown->remove();
                                          goToLobby();
                                      },
                                      {});
    summary->show();
}

// A rise of another seat, or one during a challenge, shows nothing.
void GameScreen::onLevelUp(ParamObject* params)
{
    const int level = params->GetInt(ParamsKey::LEVEL);
    if (params->GetInt(ParamsKey::SEAT) == _fMySeat && _fMode != MODE_CHALLENGE) showLevelUpLayer(level);
}
