/*
 * Turns the server's messages about arrivals, departures and guns into the players' nodes in the
 * room, and keeps a record of names, titles and avatars by seat. An arrival is read into a
 * `SeatedPlayer`, checked for a seat, noted by `noteArrival` and then given a node by
 * `seatPlayer`. The nodes belong to the room's node and are found again by the tag `kSeatTag` plus
 * the seat, so record and node are separate and can differ for a while. `buildSeatMarker` has to
 * run before `onEnterGame`, which places the marker's sprites.
 */
#include "scenes/game/RoomSeats.h"

#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomZOrder.h"

#include "audio/AudioManager.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/GunTable.h"
#include "objects/UserNode.h"
#include "state/Info.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

#include <algorithm>

using namespace engine;

namespace {

// A gun the server names by an index outside the table is shown as the first one.
GunType gunOf(int gunId)
{
    const Gun* gun = GunTable::byIndex(gunId);
    return gun ? gun->type : GUN_TYPE_1;
}

// Where the seat marker's arrow rests, from the seat's side of the window, and the space between
// it and its text (points).
constexpr float kMarkerArrowX = 200;
constexpr float kMarkerGap = 6;

// The seat's state: the server's in challenge rooms (a state it has no meaning for waits),
// always playing elsewhere.
UserNode::Player_State stateOf(int mode, int serverState)
{
    if (mode != MODE_CHALLENGE) return UserNode::PS_PLAYING;
    if (serverState < UserNode::PS_WAITING || serverState > UserNode::PS_IDLE) return UserNode::PS_WAITING;
    return static_cast<UserNode::Player_State>(serverState);
}

} // namespace

RoomSeats::RoomSeats(RoomHost& host, int mode, Events events)
    : _host(host), _mode(mode), _events(std::move(events))
{
}

void RoomSeats::buildSeatMarker()
{
    _markerText = Sprite::createWithSpriteFrameName("text_location.png");
    _markerArrow = Sprite::createWithSpriteFrameName("arrow_location.png");
    for (Sprite* marker : {_markerText.get(), _markerArrow.get()}) {
        // Parked outside the window until `placeSeatMarker` gives the pair a place.
        marker->setPosition(-300, -300);
        _host.roomNode().addChild(marker, RoomZ::kSea);
    }
}

// --- what the rest of the room asks ---

UserNode* RoomSeats::getSeat(int seat) const
{
    // The range test keeps a wrong seat number from reaching a tag that belongs to something else
    // in the room.
    if (seat < 0 || seat >= UserNode::kSeats) return nullptr;
    return dynamic_cast<UserNode*>(_host.roomNode().getChildByTag(kSeatTag + seat));
}

// Counts nodes, not recorded names: a player whose name `onPlayerLeave` has cleared still counts
// while the node is in the room.
int RoomSeats::checkUserRemain() const
{
    int taken = 0;
    for (int seat = 0; seat < UserNode::kSeats; ++seat) taken += _host.roomNode().getChildByTag(kSeatTag + seat) != nullptr;
    return taken;
}

// The position in the list is the seat's number; the lowest match wins, and -1 means that no seat
// has the name.
int RoomSeats::seatOf(const std::string& name) const
{
    const auto seat = std::find(_seatNames.begin(), _seatNames.end(), name);
    return seat == _seatNames.end() ? -1 : static_cast<int>(seat - _seatNames.begin());
}

// Has to be asked before `noteArrival` and `seatPlayer`: the first would overwrite the local
// player's record and the second would remove their node.
bool RoomSeats::keepsLocalPlayer(const SeatedPlayer& player, const std::string& command) const
{
    const UserNode* node = getSeat(player.seat);
    if (!node || !node->getGSelf()) return false;
    engine::logWarning("room: " + command + " names the local player's seat " + std::to_string(player.seat)
                       + " for \"" + player.name + "\"; ignored");
    return true;
}

// Takes out only the node; the seat's recorded name, title and avatar and the player count stay as
// they are.
void RoomSeats::removeMySeat()
{
    _host.roomNode().removeChildByTag(kSeatTag + _mySeat);
}

// Challenge rooms show the bullets left and the winnings and ignore `balance`; the other modes
// show only `balance`.
void RoomSeats::showMoney(UserNode& node, long balance, int bullets, int winnings) const
{
    if (_mode != MODE_CHALLENGE) {
        node.setMoneyInfo(balance);
        return;
    }
    node.setMoneyRemain(bullets);
    node.setMoneyEarn(winnings);
}

// Unlike `getSeat`, these three getters throw `std::out_of_range` for a seat that does not exist;
// -1 becomes a huge index and throws too.
const std::string& RoomSeats::getSeatName(int seat) const { return _seatNames.at(static_cast<std::size_t>(seat)); }

const std::string& RoomSeats::getSeatTitle(int seat) const { return _seatTitles.at(static_cast<std::size_t>(seat)); }

const std::string& RoomSeats::getSeatAvatar(int seat) const
{
    return _seatAvatars.at(static_cast<std::size_t>(seat));
}

// --- arrivals ---

void RoomSeats::noteArrival(const SeatedPlayer& player)
{
    // The seat is not checked here, so callers have to make sure of it first.
    const std::size_t seat = static_cast<std::size_t>(player.seat);
    _seatAvatars[seat] = player.avatar;
    _seatNames[seat] = player.name;
    _seatTitles[seat] = player.title;
    ++_playerCount;
    _roomNames.push_back(player.name);
}

UserNode* RoomSeats::seatPlayer(const SeatedPlayer& player, bool isSelf)
{
    UserNode::Spec spec;
    spec.userName = player.name;
    spec.avatar = player.avatar;
    spec.seat = player.seat;
    spec.mode = _mode;
    spec.state = stateOf(_mode, player.playerState);
    spec.gun = gunOf(player.gunId);
    spec.isSelf = isSelf;
    UserNode* node = UserNode::createUserNode(spec);
    // Returning before the removal below leaves whoever is shown at the seat in place when no node
    // could be made.
    if (!node) return nullptr;
    if (isSelf) node->setOnGunFanChanged(_events.gunFanChanged);
    // A seat holds one player: one the server seats again replaces the one shown.
    Node& room = _host.roomNode();
    room.removeChildByTag(kSeatTag + player.seat);
    room.addChild(node, RoomZ::kSeats, kSeatTag + player.seat);
    return node;
}

void RoomSeats::seatTable(ParamObject* params)
{
    for (ParamObject* entry : params->GetParamObjectArray(ParamsKey::PLAYERS)) {
        SeatedPlayer player = SeatedPlayer::read(*entry);
        // An entry that is skipped leaves neither a record nor a node; the rest of the table is
        // still read.
        if (!player.hasSeat() || keepsLocalPlayer(player, "table_info")) continue;
        noteArrival(player);
        UserNode* node = seatPlayer(player, false);
        if (!node) break;
        // Challenge rooms get neither a balance nor a level from the table message.
        if (_mode != MODE_CHALLENGE) {
            node->setMoneyInfo(_mode == MODE_FREE ? player.gold : player.money);
            node->setLevelInfo(player.title);
        }
    }
}

void RoomSeats::onEnterGame(ParamObject* params)
{
    // It is the presence of the key that marks a refusal; its value is not read.
    if (params->ContainsKey(ParamsKey::SUCCESS)) {
        // The server may still hold a seat for the player ("already seated"): it is told the
        // player left, or it would go on sending the room to the lobby.
        Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        Connector::getInstance()->send(Command::GAME + Command::LEAVE_ROOM, ParamObject::create());
        _host.goToLobby();
        return;
    }
    SeatedPlayer me;
    me.name = Info::USER_NAME;
    me.title = Info::NAME_DISPLAY;
    me.avatar = Info::URL_AVATAR;
    // -1 keeps a message without a seat apart from one that names seat 0.
    me.seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    me.gunId = params->GetInt(ParamsKey::GUN_ID);
    me.playerState = params->GetInt(ParamsKey::STATE_PLAYER);
    if (!me.hasSeat()) return;
    // In a challenge room the cover stays up after the player is seated.
    if (_mode != MODE_CHALLENGE) _host.hideCover();
    Info::AMOUNT_BULLET = params->GetInt(ParamsKey::CL_AMOUNT_BULLET);

    _mySeat = me.seat;
    noteArrival(me);
    // Sent before the player's node is made, so a handler that calls `getSeat` does not find the
    // new node yet, though `_mySeat` and the record are already set.
    if (_mode == MODE_CHALLENGE && me.playerState == UserNode::PS_WAITING) _events.localPlayerWaits(me.seat);

    UserNode* node = seatPlayer(me, true);
    if (!node) return;
    if (_mode == MODE_QUICK) node->setMoneyInfo(Info::MONEY);
    if (_mode == MODE_FREE) node->setMoneyInfo(Info::GOLD);
    if (_mode != MODE_CHALLENGE) node->setLevelInfo(Info::NAME_DISPLAY);
    placeSeatMarker(me.seat);
}

void RoomSeats::placeSeatMarker(int seat)
{
    const Size window = Director::getInstance()->getWinSize();
    // Seats run from the lower left: 0 lower left, 1 lower right, 2 upper right, 3 upper left.
    const bool left = seat == 0 || seat == 3;
    const bool bottom = seat < 2;
    // The arrow points at the seat from beside its text, on the side away from the corner, so
    // that it never covers a letter as it moves towards the corner and back.
    const float textX = kMarkerArrowX + _markerArrow->getContentSize().width / 2 + kMarkerGap
        + _markerText->getContentSize().width / 2;
    // With an arrow 60 wide and a text 200 wide, `textX` is 200 + 30 + 6 + 100 = 336; in a window
    // 1280 wide the right-hand seats mirror it to 944.
    _markerText->setPosition(left ? textX : window.width - textX, bottom ? 150 : window.height - 150);
    _markerArrow->setPosition(left ? kMarkerArrowX : window.width - kMarkerArrowX, bottom ? 200 : window.height - 200);
    // The picture as drawn serves the lower left seat; the other seats flip it.
    _markerArrow->setFlippedX(!left);
    _markerArrow->setFlippedY(!bottom);
    const Vec2 offset{left ? -30.0f : 30.0f, bottom ? -30.0f : 30.0f};

    // An earlier run ends with both sprites hidden and the arrow faded out, so both are restored
    // before a new one.
    for (Sprite* marker : {_markerText.get(), _markerArrow.get()}) {
        marker->stopAllActions();
        marker->setVisible(true);
        marker->setOpacity(255);
    }
    std::vector<FiniteTimeAction*> steps;
    // Each swing goes out and back in 0.6 s, so five take 3 s and leave the arrow where it
    // started.
    steps.push_back(Repeat::create(Sequence::create(MoveBy::create(0.3f, offset), MoveBy::create(0.3f, -offset)), 5));
    steps.push_back(FadeOut::create(0.5f));
    if (seat != 0) steps.push_back(FadeOut::create(0.5f));
    Sprite* text = _markerText;
    Sprite* arrow = _markerArrow;
    // The steps run on the arrow alone, so this last one has to take the text away as well.
    steps.push_back(CallFunc::create([text, arrow] {
        text->setVisible(false);
        arrow->setVisible(false);
    }));
    _markerArrow->runAction(Sequence::createWithVector(steps));
}

void RoomSeats::onNewPlayerEnter(ParamObject* params)
{
    ParamObject* described = params->GetParamObject(ParamsKey::PLAYER);
    // With no description in the message an empty object is read instead, so that `read` always
    // has something to refer to.
    SeatedPlayer player = SeatedPlayer::read(described ? *described : *ParamObject::create());
    // The seat comes from the message itself and replaces whatever the description gave.
    player.seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    if (!player.hasSeat() || keepsLocalPlayer(player, "new_player_enter")) return;
    noteArrival(player);
    UserNode* node = seatPlayer(player, false);
    if (!node) return;
    if (_mode == MODE_QUICK) node->setMoneyInfo(player.money);
    if (_mode == MODE_FREE) node->setMoneyInfo(player.gold);
    if (player.playerState == UserNode::PS_WAITING) node->setMoneyInfo(player.money);
    if (_mode != MODE_CHALLENGE || player.playerState == UserNode::PS_WAITING) node->setLevelInfo(player.title);
}

// --- departures and guns ---

void RoomSeats::onPlayerLeave(ParamObject* params)
{
    const int seat = params->ContainsKey(ParamsKey::SEAT) ? params->GetInt(ParamsKey::SEAT) : -1;
    if (seat < 0 || seat >= UserNode::kSeats) return;
    const std::string name = params->GetUtfString(ParamsKey::NAME);
    const std::size_t index = static_cast<std::size_t>(seat);
    _seatTitles[index].clear();
    _seatNames[index].clear();
    _seatAvatars[index].clear();
    _playerCount = std::max(0, _playerCount - 1);
    // Removes one entry at most, so another player of the same name stays listed.
    const auto found = std::find(_roomNames.begin(), _roomNames.end(), name);
    if (found != _roomNames.end()) _roomNames.erase(found);
    // The record is already cleared here, while the node is left to carry out its own departure.
    if (UserNode* node = getSeat(seat)) node->leaveRoom();
    // Called last, so that a handler sees the record and count without the player; it is called
    // even when the seat had no node.
    _events.playerLeft();
}

void RoomSeats::onChangeGun(ParamObject* params)
{
    // A refused change does nothing, not even the sound.
    if (!params->GetBool(ParamsKey::SUCCESS)) return;
    AudioManager::getInstance()->playSound(SoundName::CHON_SUNG);
    const int gunId = params->GetInt(ParamsKey::GUN_ID);
    const int seat = params->GetInt(ParamsKey::SEAT);
    UserNode* node = getSeat(seat);
    if (!node) return;
    // The local player's gun and another player's are changed by different methods of the node,
    // and `_mySeat` decides between them.
    if (seat == _mySeat) node->changeGunAction(gunId);
    else node->otherChangeGunAntion(gunId);
}
