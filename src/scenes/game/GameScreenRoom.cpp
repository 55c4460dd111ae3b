// Who sits in the room, the notices, the chat and the fish: the room's messages about its
// table.

#include "scenes/game/GameScreen.h"

#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/Form.h"
#include "objects/GunTable.h"
#include "objects/RandomUnit.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"
#include "ui/PlayerCard.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

using namespace engine;

namespace {

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// For requests that need nothing but their name: the parameters sent are empty.
void sendGame(const std::string& command)
{
    Connector::getInstance()->send(Command::GAME + command, ParamObject::create());
}

// The scale setting of a new fish: small (0) with the kind's chance, full size (2) otherwise.
int chanceScale(int type)
{
    static const float small[16] = {0.20f, 0.20f, 0.41f, 0.39f, 0.33f, 0.31f, 0.23f, 0.18f,
                                    0.18f, 0.15f, 0.15f, 0.10f, 0.20f, 0.10f, 0.05f, 0.05f};
    // A kind outside 1 to 16 gets chance 0 and so full size. For kind 3 the chance is 0.41: a draw
    // of 0.30 gives the small setting, while 0.41 itself gives full size because the comparison is
    // strict.
    const float p = type >= 1 && type <= 16 ? small[type - 1] : 0;
    return p > randomUnit() ? 0 : 2;
}

// A gun the server names by an index outside the table is shown as the first one.
GunType gunOf(int gunId)
{
    const Gun* gun = GunTable::byIndex(gunId);
    return gun ? gun->type : GUN_TYPE_1;
}

// The seat's state: the server's in challenge rooms (a state it has no meaning for waits),
// always playing elsewhere.
UserNode::Player_State stateOf(int mode, int serverState)
{
    if (mode != GameScreen::MODE_CHALLENGE) return UserNode::PS_PLAYING;
    // The range is checked before the cast, so a number from the server never becomes a state
    // beyond PS_IDLE or below PS_WAITING.
    if (serverState < UserNode::PS_WAITING || serverState > UserNode::PS_IDLE) return UserNode::PS_WAITING;
    return static_cast<UserNode::Player_State>(serverState);
}

// A notice with one close button.
void showNotice(Node* room, const std::string& title, const std::string& content,
                DialogFactory::Callback onClose)
{
    // The close button does nothing but call onClose, so the caller's callback has to remove the
    // dialog or leave the scene.
    auto* dialog = new DialogFactory(room, GameScreen::kNoticeZ, title, content, "", DialogFactory::kCentredFrame,
                                     DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kCloseButton,
                                     std::move(onClose), {});
    dialog->show();
}

} // namespace

// --- seats ---

void GameScreen::noteArrival(const SeatedPlayer& player)
{
    // The seat indexes the arrays directly, so callers must have passed hasSeat() first: a seat of
    // -1 would turn into a huge index here.
    const std::size_t seat = static_cast<std::size_t>(player.seat);
    _fSeatAvatars[seat] = player.avatar;
    _fSeatNames[seat] = player.name;
    _fSeatTitles[seat] = player.title;
    ++_fPlayerCount;
    _fRoomNames.push_back(player.name);
}

// Builds the player's node and puts it under the tag kSeatTag plus the seat number, the tag
// onLeaveRoom uses to take the local player's node away. isSelf is true just for the local player,
// seated by onEnterGame; the others come from onTableInfo and onNewPlayerEnter.
UserNode* GameScreen::seatPlayer(const SeatedPlayer& player, bool isSelf)
{
    UserNode::Spec spec;
    spec.userName = player.name;
    spec.avatar = player.avatar;
    spec.seat = player.seat;
    spec.mode = _fMode;
    spec.state = stateOf(_fMode, player.playerState);
    spec.gun = gunOf(player.gunId);
    spec.isSelf = isSelf;
    UserNode* node = UserNode::createUserNode(spec);
    // Checked before the old node is removed, so a failed creation leaves the seat's picture as it
    // was.
    if (!node) return nullptr;
    // A seat holds one player: one the server seats again replaces the one shown.
    removeChildByTag(kSeatTag + player.seat);
    addChild(node, kSeatZ, kSeatTag + player.seat);
    return node;
}

// Brings a newly opened room to the state the table is in: clock, room state, seated players and
// fish. The request to enter goes out first; its answer, handled by onEnterGame, seats the local
// player.
void GameScreen::onTableInfo(ParamObject* params)
{
    sendGame(Command::ENTER_GAME);
    const int roomState = params->GetInt(ParamsKey::STATE_ROOM);
    if (params->ContainsKey(ParamsKey::TIME)) startMatchClock(params->GetInt(ParamsKey::TIME) / 1000);

    if (_fMode == MODE_QUICK) {
        setFRoomState(ROOM_PLAYING);
    } else if (_fMode == MODE_CHALLENGE) {
        // A match may be at any stage when the player arrives. Waiting opens the waiting layer and
        // finished opens the dialog with its text; a number that is none of the four states leaves
        // the room's state unchanged.
        switch (roomState) {
        case ROOM_WAITING:
            setFRoomState(ROOM_WAITING);
            showDialog(_waitingLayer);
            break;
        case ROOM_PLAYING: setFRoomState(ROOM_PLAYING); break;
        case ROOM_FINISHED:
            setFRoomState(ROOM_FINISHED);
            openWaitingDialog(ConstString::getInstance()->PleaseWating1);
            break;
        case ROOM_PREPARING: setFRoomState(ROOM_PREPARING); break;
        default: break;
        }
    }

    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::PLAYERS)) {
        SeatedPlayer player = SeatedPlayer::read(*entry);
        if (!player.hasSeat()) continue;
        noteArrival(player);
        UserNode* node = seatPlayer(player, false);
        if (!node) break;
        // Challenge seats get no balance or title here. In the other rooms the balance is gold in
        // free play and money in quick play.
        if (_fMode != MODE_CHALLENGE) {
            node->setMoneyInfo(_fMode == MODE_FREE ? player.gold : player.money);
            node->setLevelInfo(player.title);
        }
    }

    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::FISH_LIST, kMaxFish)) {
        const FishAnnouncement fish = FishAnnouncement::read(*entry);
        const Form* form = fish.form();
        if (!form) continue;
        // A fish in this list may already be under way, so its start is worked out from the number
        // of points on its path. onNewFishEnter, for fish just announced, needs no such count.
        const FishAnnouncement::Start start = fish.startInTable(static_cast<int>(form->getPoints().size()));
        if (start.create) scheduleFish(fish, start.index, start.delay);
    }
}

// Seats the local player. Name, title and avatar come from Info, while seat, gun and state come
// from the server; without a seat the method ends before it changes anything.
void GameScreen::onEnterGame(ParamObject* params)
{
    // The presence of this key, whatever its value, marks a refusal: its message is shown and the
    // player goes back to the lobby.
    if (params->ContainsKey(ParamsKey::SUCCESS)) {
        Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        goToLobby();
        return;
    }
    SeatedPlayer me;
    me.name = Info::USER_NAME;
    me.title = Info::NAME_DISPLAY;
    me.avatar = Info::URL_AVATAR;
    me.seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    me.gunId = params->GetInt(ParamsKey::GUN_ID);
    me.playerState = params->GetInt(ParamsKey::STATE_PLAYER);
    if (!me.hasSeat()) return;
    if (_fMode != MODE_CHALLENGE) _cover->setVisible(false);
    // Kept in Info because onStart hands this amount to the seats when a match begins.
    Info::AMOUNT_BULLET = params->GetInt(ParamsKey::CL_AMOUNT_BULLET);

    // From here on the room knows which seat is its own: results, level rises and leaving are
    // matched against it.
    _fMySeat = me.seat;
    noteArrival(me);

    if (_fMode == MODE_CHALLENGE && me.playerState == UserNode::PS_WAITING) {
        const Size window = Director::getInstance()->getWinSize();
        Label* note = _waiting.waitingNote;
        // Half the width keeps the note 50 from the side edge. A note 300 wide stands at x = 200
        // on the left, or at 1080 in a window 1280 wide. Seats 0 and 3 are on the left, 0 and 1 at
        // the bottom.
        const float half = note->getContentSize().width / 2;
        const bool left = me.seat == 0 || me.seat == 3;
        const bool bottom = me.seat < 2;
        note->setPosition(left ? half + 50 : window.width - half - 50, bottom ? 150 : window.height - 150);
        note->setVisible(true);
    }

    UserNode* node = seatPlayer(me, true);
    if (!node) return;
    if (_fMode == MODE_QUICK) node->setMoneyInfo(Info::MONEY);
    if (_fMode == MODE_FREE) node->setMoneyInfo(Info::GOLD);
    if (_fMode != MODE_CHALLENGE) node->setLevelInfo(Info::NAME_DISPLAY);
    placeSeatMarker(me.seat);
}

// Shows the local player where they sit: a text and an arrow near the seat's corner, the arrow
// nudging towards the corner and back before both disappear.
void GameScreen::placeSeatMarker(int seat)
{
    const Size window = Director::getInstance()->getWinSize();
    const float w = _markerText->getContentSize().width;
    const bool left = seat == 0 || seat == 3;
    const bool bottom = seat < 2;
    _markerText->setPosition(left ? w : window.width - w, bottom ? 150 : window.height - 150);
    _markerArrow->setPosition(left ? 200 : window.width - 200, bottom ? 200 : window.height - 200);
    // The picture is used unturned for seat 0, at the bottom left, and mirrored across one or both
    // axes for the other corners.
    _markerArrow->setFlippedX(!left);
    _markerArrow->setFlippedY(!bottom);
    const Vec2 offset{left ? -30.0f : 30.0f, bottom ? -30.0f : 30.0f};

    for (Sprite* marker : {_markerText.get(), _markerArrow.get()}) {
        // An earlier showing may still be running or may have faded the arrow out, so both sprites
        // start again from full opacity with no actions.
        marker->stopAllActions();
        marker->setVisible(true);
        marker->setOpacity(255);
    }
    std::vector<FiniteTimeAction*> steps;
    // Each nudge goes out and back by the same offset in 0.6 s, so five of them take 3 s and end
    // where they began.
    steps.push_back(Repeat::create(Sequence::create(MoveBy::create(0.3f, offset), MoveBy::create(0.3f, -offset)), 5));
    steps.push_back(FadeOut::create(0.5f));
    // The arrow is already transparent by then, so this second fade adds half a second before both
    // sprites are hidden: 4 s in all, against 3.5 s for seat 0.
    if (seat != 0) steps.push_back(FadeOut::create(0.5f));
    Sprite* text = _markerText;
    Sprite* arrow = _markerArrow;
    // The text runs no action of its own; the end of the arrow's sequence hides it too.
    steps.push_back(CallFunc::create([text, arrow] {
        text->setVisible(false);
        arrow->setVisible(false);
    }));
    _markerArrow->runAction(Sequence::createWithVector(steps));
}

void GameScreen::onNewPlayerEnter(ParamObject* params)
{
    ParamObject* described = params->GetParamObject(ParamsKey::PLAYER);
    // Without a description an empty object is read instead, so the player gets default details.
    // The seat is then taken from the message itself, not from the description.
    SeatedPlayer player = SeatedPlayer::read(described ? *described : *ParamObject::create());
    player.seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    if (!player.hasSeat()) return;
    noteArrival(player);
    UserNode* node = seatPlayer(player, false);
    if (!node) return;
    if (_fMode == MODE_QUICK) node->setMoneyInfo(player.money);
    if (_fMode == MODE_FREE) node->setMoneyInfo(player.gold);
    if (player.playerState == UserNode::PS_WAITING) node->setMoneyInfo(player.money);
    // In a challenge room a newcomer shows balance and title just while waiting; one arriving in
    // another state shows neither.
    if (_fMode != MODE_CHALLENGE || player.playerState == UserNode::PS_WAITING) node->setLevelInfo(player.title);
}

// Forgets the player in the seat records and the name list, lets the seat's node leave, and a
// second later checks whether a challenge room still has enough players.
void GameScreen::onPlayerLeave(ParamObject* params)
{
    const int seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    if (seat < 0 || seat >= UserNode::kSeats) return;
    const std::string name = params->GetUtfString(ParamsKey::NAME);
    const std::size_t index = static_cast<std::size_t>(seat);
    _fSeatTitles[index].clear();
    _fSeatNames[index].clear();
    _fSeatAvatars[index].clear();
    // The count never goes below zero, even if a departure is reported for someone who was not
    // counted.
    _fPlayerCount = std::max(0, _fPlayerCount - 1);
    const auto found = std::find(_fRoomNames.begin(), _fRoomNames.end(), name);
    if (found != _fRoomNames.end()) _fRoomNames.erase(found);
    if (UserNode* node = getSeat(seat)) node->leaveRoom();

    // The seats are counted when the second is up, not now, so a player who arrives in between
    // still counts. With two or more taken nothing changes.
    runAfter(1, [this] {
        if (_fMode != MODE_CHALLENGE || checkUserRemain() >= 2) return;
        _waiting.countdown->setString("");
        _waiting.countdown->stopAllActions();
        // Before a match the dialog opens at once. During play or results it does not; the flag
        // set below lets onFinishMatch open it once the results are gone.
        if (getFRoomState() == ROOM_WAITING || getFRoomState() == ROOM_PREPARING)
            openWaitingDialog(ConstString::getInstance()->PleaseWating);
        _fFewPlayers = true;
    });
}

// Applies to challenge rooms and a granted request; standing up there also means leaving the room,
// so the leave request is sent before the lobby opens.
void GameScreen::onStandUp(ParamObject* params)
{
    if (!params->GetBool(ParamsKey::SUCCESS) || _fMode != MODE_CHALLENGE) return;
    sendGame(Command::LEAVE_ROOM);
    goToLobby();
}

// Takes the local player out, with the reason deciding how. Reasons 1 to 4 go to the lobby with
// the server's message; an unknown reason just removes the player's node.
void GameScreen::onLeaveRoom(ParamObject* params)
{
    const std::string message = params->GetUtfString(ParamsKey::MESSAGE);
    const int reason = params->GetInt(ParamsKey::REASON);
    removeChildByTag(kSeatTag + _fMySeat);
    if (reason == 0) {
        // The frame stops at once, because a challenge room stays on screen for 3 s more before
        // the lobby opens.
        unscheduleUpdate();
        if (_fMode != MODE_CHALLENGE) goToLobby();
        else runAfter(3, [this] { goToLobby(); });
    } else if (reason >= 1 && reason <= 4) {
        goToLobby();
        Toast::getInstance()->toast(message);
    }
}

// --- notices ---

void GameScreen::onComeback(ParamObject*)
{
    // This question and the connection notice share one flag, so while one is up the other is not
    // opened over it.
    if (_fNoticeShown) return;
    _fNoticeShown = true;
    ConstString* texts = ConstString::getInstance();
    auto* dialog = new DialogFactory(
        this, kQuestionZ, text(texts->Confirm), text(texts->OutStanding), "", DialogFactory::kCentredFrame,
        DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kYesNoButtons,
        [this](DialogFactory* asked, const std::string&) {
            asked->remove();
            Config::DISPATCH_ROUTER = true;
            // Staying in the room lets a later question or notice open again. The other answer
            // leaves the flag set and asks to stand up.
            _fNoticeShown = false;
        },
        [](DialogFactory* asked, const std::string&) {
            asked->remove();
            Config::DISPATCH_ROUTER = true;
            sendGame(Command::STAND_UP);
        });
    dialog->show();
}

// The flag is never cleared here, since closing the notice leaves the room for the loading scene.
void GameScreen::onConnectionLost(ParamObject*)
{
    if (_fNoticeShown) return;
    _fNoticeShown = true;
    ConstString* texts = ConstString::getInstance();
    showNotice(this, text(texts->SettingNotification), text(texts->NetworkError),
               [this](DialogFactory*, const std::string&) { goToLoading(); });
}

// Does not use the shared flag, so several such notices can be open together, each removed by its
// own button.
void GameScreen::onNotifyAll(ParamObject* params)
{
    showNotice(this, text(ConstString::getInstance()->SettingNotification), params->GetUtfString(ParamsKey::CONTENT),
               [](DialogFactory* notice, const std::string&) { notice->remove(); });
}

void GameScreen::onUserStatistic(ParamObject* params)
{
    const std::string content = PlayerCard::statisticsText(*params);
    auto* card = new DialogFactory(this, kNoticeZ, "", content, "", DialogFactory::kTallFrame, DialogFactory::kNoTitle,
                                   DialogFactory::kProfileContent, DialogFactory::kBackStrip,
                                   [](DialogFactory* shown, const std::string&) {
                                       // Cleared when the card is closed, not when it opens, so
                                       // the setting stays as it was while the card is on screen.
                                       Config::GET_STATISTIC = false;
                                       shown->remove();
                                   },
                                   {});
    card->show();
}

void GameScreen::onChat(ParamObject* params)
{
    const std::string from = params->GetUtfString(ParamsKey::USERID);
    const std::string content = params->GetUtfString(ParamsKey::CONTENT);
    // The position of the name in the list is the seat number: with names "", "Ann", "", "" a
    // message from Ann goes to seat 1. A sender who is not seated is ignored.
    const auto seat = std::find(_fSeatNames.begin(), _fSeatNames.end(), from);
    if (seat == _fSeatNames.end()) return;
    if (UserNode* node = getSeat(static_cast<int>(seat - _fSeatNames.begin()))) node->userChat(content);
}

// --- fish ---

void GameScreen::onNewFishEnter(ParamObject* params)
{
    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::FISH_LIST, kMaxFish)) {
        const FishAnnouncement fish = FishAnnouncement::read(*entry);
        // A fish whose path is not known cannot swim and is passed over; the rest of the list
        // still enters.
        if (!fish.form()) continue;
        const FishAnnouncement::Start start = fish.startOnEntry();
        if (start.create) scheduleFish(fish, start.index, start.delay);
    }
}

// Puts a fish in the sea now or after its delay. Fish still waiting count towards kMaxFish as well
// as those swimming, so a burst of delayed fish cannot overfill the sea later. One above the limit
// is dropped, not queued.
void GameScreen::scheduleFish(const FishAnnouncement& fish, int startIndex, float delay)
{
    if (static_cast<int>(_fishLayer->getChildrenCount()) + _fishWaiting >= kMaxFish) return;
    if (delay <= 0) {
        createFish(fish, startIndex);
        return;
    }
    ++_fishWaiting;
    // The announcement is captured by copy, because the caller's object is gone by the time the
    // delay ends.
    runAfter(delay, [this, fish, startIndex] {
        // The fish stops counting as waiting just before it joins the layer, so it is not counted
        // twice.
        --_fishWaiting;
        createFish(fish, startIndex);
    });
}

// Turns an announcement into a swimming node and returns nullptr if its path is unknown or the
// node cannot be made.
EnemyFishNode* GameScreen::createFish(const FishAnnouncement& fish, int startIndex)
{
    const Form* form = fish.form();
    if (!form) return nullptr;
    EnemyFishNode::Spec spec;
    spec.scale = chanceScale(fish.type);
    spec.kind = static_cast<EnemyFishNode::EnemyFishType>(fish.type);
    spec.path = form->getPoints();
    spec.direction = fish.startDirect;
    spec.offset = fish.offset;
    spec.startIndex = startIndex;
    spec.uid = fish.uid;
    EnemyFishNode* node = EnemyFishNode::create(spec);
    if (!node) return nullptr;
    // The uid becomes the node's name in the layer, which is how findFish gets it back. The node
    // keeps the drawing order it chose for itself.
    _fishLayer->addChild(node, node->getLocalZOrder(), fish.uid);
    return node;
}

EnemyFishNode* GameScreen::findFish(const std::string& uid) const
{
    // An empty uid finds nothing, so a fish without a name is never returned by accident.
    if (uid.empty()) return nullptr;
    return static_cast<EnemyFishNode*>(_fishLayer->getChildByName(uid));
}
