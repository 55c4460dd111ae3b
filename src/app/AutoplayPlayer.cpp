#include "app/AutoplayPlayer.h"

#include "scenes/game/GameScreen.h"

#include "net/Command.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/TillGun.h"
#include "objects/UserNode.h"
#include "state/Info.h"
#include "trace/Trace.h"

#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <limits>

namespace {

// Seconds: to be seated once the room is on screen; for the server to echo a gun change or a
// chat line; of a seat's gun in play before the fan is opened; between a tap and the next.
constexpr double kSeatTimeout = 30;
constexpr double kAnswerTimeout = 10;
constexpr double kChatAfter = 1;
constexpr double kGunAfter = 1.5;
constexpr double kPanelOpening = 0.8;
// Seconds between one item press and the next try.
constexpr double kItemRest = 2;
// A challenge match running when the stay is over is played to its results, up to this long.
constexpr double kLongestMatch = 300;
// Once the stay is over: quiet this long after the last answer or kill, or give up waiting.
constexpr double kSettleQuiet = 1.5;
constexpr double kSettleLongest = 15;
// Seconds between two presses of the back key that close what is open over the sea.
constexpr double kBackEvery = 0.5;
// A press on the sea that the room has not taken this long after was swallowed by something
// else (a panel closing, the gun fan): the finger is lifted and put down again.
constexpr double kPressTaken = 0.25;
// A stay that held a finger on fish this long without one "fire" leaving has failed.
constexpr double kAimedWithoutShot = 3;
// Fish under the bottom menu, the item box or a seat's corner would put the finger on them.
constexpr float kAimMarginX = 60;
constexpr float kAimMarginY = 220;

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

GameScreen* roomOnScreen()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* room = dynamic_cast<GameScreen*>(child)) return room;
    return nullptr;
}

engine::Vec2 middleOf(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
}

std::string text(const rapidjson::Value& object, const char* key)
{
    return object.IsObject() && object.HasMember(key) && object[key].IsString() ? object[key].GetString() : "";
}

int integer(const rapidjson::Value& object, const char* key)
{
    return object.IsObject() && object.HasMember(key) && object[key].IsInt() ? object[key].GetInt() : -1;
}

} // namespace

AutoplayPlayer::AutoplayPlayer(int mode, double seconds) : _mode(mode), _seconds(seconds) {}

AutoplayPlayer::~AutoplayPlayer()
{
    if (engine::Director* director = engine::Director::getInstanceIfAlive()) director->getScheduler().unscheduleUpdate(this);
}

void AutoplayPlayer::start()
{
    _trace.start();
    engine::Director::getInstance()->getScheduler().scheduleUpdate(this, [this](float dt) { step(dt); }, false);
}

std::string AutoplayPlayer::summaryLine() const
{
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: shots=%d answered=%d hits=%d kills=%d balance=%ld->%ld items=%d",
                  _summary.shots, _summary.answered, _summary.hits, _summary.kills, _summary.balanceBefore,
                  _summary.balanceAfter, _summary.items);
    return line;
}

// --- what the room asked and was told ---

void AutoplayPlayer::count(const rapidjson::Document& event)
{
    const std::string kind = text(event, "event");
    if (!event.HasMember("body")) return;
    const rapidjson::Value& body = event["body"];
    if (kind == "send") {
        const std::string command = text(body, "_cmd_");
        if (command == Command::FIRE) ++_summary.shots;
        if (command == Command::FIRE_HIT) ++_summary.hits;
        return;
    }
    if (kind != "recv") return;
    const std::string route = text(event, "route");
    const bool ownSeat = _mySeat >= 0 && integer(body, ParamsKey::SEAT.c_str()) == _mySeat;
    if (route == Command::FIRE) {
        ++_summary.answered;
        _quiet = 0;
    } else if (route == Command::FISH_DEAD && _mySeat >= 0 && integer(body, ParamsKey::SEAT.c_str()) == _mySeat) {
        ++_summary.kills;
        _quiet = 0;
    } else if (route == Command::USE_ITEM && ownSeat && body.HasMember(ParamsKey::SUCCESS.c_str())
               && body[ParamsKey::SUCCESS.c_str()].IsTrue()) {
        ++_summary.items;
        _quiet = 0;
    } else if (route == Command::FISH_DEAD_ITEM && ownSeat) {
        _quiet = 0;
    } else if (route == Command::CHANGE_GUN && _mySeat >= 0 && integer(body, ParamsKey::SEAT.c_str()) == _mySeat) {
        _gunChanged = body.HasMember(ParamsKey::SUCCESS.c_str()) && body[ParamsKey::SUCCESS.c_str()].IsTrue();
    } else if (route == Command::ONCHAT && text(body, ParamsKey::USERID.c_str()) == Info::USER_NAME) {
        _chatEchoed = true;
    }
}

// --- the frame ---

void AutoplayPlayer::step(float dt)
{
    _trace.take([this](const rapidjson::Document& event) {
        if (_phase != Phase::DONE) count(event);
    });
    if (hasFailed()) return;
    GameScreen* room = roomOnScreen();
    if (_phase == Phase::DONE) {
        // A payout may still land while the way out is taken: the balance at the end is the
        // room's last word on it.
        if (room && room->seats().getSeat(_mySeat)) _summary.balanceAfter = balance();
        return;
    }
    _inPhase += dt;
    _quiet += dt;
    if (!room) {
        // The room went (a lost connection, a refusal): whatever it showed, nothing is left to play.
        if (_phase != Phase::WAIT_ROOM) fail("the room closed while playing");
        return;
    }
    if (_phase == Phase::WAIT_ROOM) {
        _phase = Phase::WAIT_SEAT;
        _inPhase = 0;
    }
    UserNode* seat = room->seats().getSeat(room->seats().getMySeat());
    if (seat && !seat->getGSelf()) seat = nullptr;
    if (_phase == Phase::WAIT_SEAT) {
        if (!seat) {
            if (_inPhase > kSeatTimeout) fail("not seated within 30 s of entering the room");
            return;
        }
        _mySeat = room->seats().getMySeat();
        _summary.balanceBefore = balance();
        _phase = Phase::PLAY;
        _inPhase = 0;
        traceState("seated");
    }
    if (!seat) {
        fail("the own seat left the room while playing");
        return;
    }
    if (_phase == Phase::PLAY) play(*room, *seat, dt);
    if (_phase == Phase::SETTLE) settle(*room, *seat, dt);
}

void AutoplayPlayer::play(GameScreen& room, UserNode& seat, float dt)
{
    _played += dt;
    _chat.clock += dt;
    _gun.clock += dt;
    _item.clock += dt;
    if (!_chat.isDone() && _played >= kChatAfter) chat(room);
    const bool gunInPlay = seat.getGState() == UserNode::PS_PLAYING && _inPhase >= kGunAfter;
    if (_chat.isDone() && !_gun.isDone() && (_gun.step != NOT_YET || gunInPlay)) changeGun(seat);
    if (hasFailed()) return;
    if (_chat.isDone() && _gun.isDone()) useItems(room, seat);
    // A finger put down on the item panel would be the panel's, not the sea's, for as long as it stays.
    const bool panelOut = room.items().getItemBox().isBuilt() && room.items().getItemBox().panel->isVisible();
    if (_chat.isTapping() || _gun.isTapping() || _item.step != NOT_YET || panelOut || !shootingAllowed(room, seat))
        lift(_aimFinger);
    else aim(room, seat, dt);
    if (stayIsOver(room)) {
        lift(_aimFinger);
        _phase = Phase::SETTLE;
        _inPhase = 0;
    }
}

void AutoplayPlayer::chat(GameScreen& room)
{
    engine::Node* panel = room.chat().getChatLayer()->getChildren().front();
    tapTwiceForAnswer(_chat, *room.getChatButton(), *panel->getChildren().front(), _chatEchoed,
                      "the chat line did not come back within 10 s");
}

void AutoplayPlayer::changeGun(UserNode& seat)
{
    auto* entry = dynamic_cast<TillGun*>(seat.getPanel()->getChildByTag(1));
    if (!entry) {
        fail("the own seat has no gun fan");
        return;
    }
    tapTwiceForAnswer(_gun, *seat.getAvatarButton(), *entry->getfunGunIcon(), _gunChanged,
                      "the gun change was not answered within 10 s");
}

void AutoplayPlayer::tapTwiceForAnswer(Taps& taps, const engine::Node& first, const engine::Node& second, bool answered,
                                       const char* failure)
{
    switch (taps.step) {
    case NOT_YET:
        taps.step = FIRST_TAP;
        break;
    case FIRST_TAP:
        if (tap(_tapFinger, first)) taps.next(OPENING);
        break;
    case OPENING:
        if (taps.clock >= kPanelOpening) taps.next(SECOND_TAP);
        break;
    case SECOND_TAP:
        if (tap(_tapFinger, second)) taps.next(ANSWER);
        break;
    case ANSWER:
        if (answered) taps.next(DONE);
        else if (taps.clock > kAnswerTimeout) fail(failure);
        break;
    default: break;
    }
}

void AutoplayPlayer::useItems(GameScreen& room, UserNode& seat)
{
    const ItemBox& box = room.items().getItemBox();
    if (!box.isBuilt()) return;
    switch (_item.step) {
    case NOT_YET:
        // Only one item of its own runs at a time; the gun fan moves the box away.
        if (_item.clock < kItemRest || room.items().getItemTimer() != 0 || seat.getGState() != UserNode::PS_PLAYING
            || seat.isGunFanOpen())
            return;
        // The next kind held after the last one pressed, so that one whose use is refused
        // for now (a lock with no fish to name) does not hold up the others.
        for (int k = 1; k <= ItemBox::kItems; ++k) {
            const int item = (_itemPressed + k - 1) % ItemBox::kItems + 1;
            if (room.items().getItemCount(item) == 0) continue;
            _itemPressed = item;
            _item.next(box.isPanelOpen() ? SECOND_TAP : FIRST_TAP);
            break;
        }
        break;
    case FIRST_TAP:
        if (tap(_tapFinger, *box.box)) _item.next(OPENING);
        break;
    case OPENING:
        if (_item.clock >= kPanelOpening) _item.next(SECOND_TAP);
        break;
    case SECOND_TAP:
        if (tap(_tapFinger, *box.buttons[static_cast<std::size_t>(_itemPressed - 1)])) _item.next(ANSWER);
        break;
    case ANSWER:
        // A used item closes the panel; one the room refused leaves it open, to be closed here.
        if (_item.clock < kPanelOpening) break;
        if (!box.isPanelOpen() || tap(_tapFinger, *box.box)) _item.next(NOT_YET);
        break;
    default: break;
    }
}

bool AutoplayPlayer::shootingAllowed(GameScreen& room, UserNode& seat) const
{
    // An armed torpedo or laser fires at the finger too, and a locked cannon at its fish.
    switch (seat.getGState()) {
    case UserNode::PS_PLAYING:
    case UserNode::PS_LASER_ARMED:
    case UserNode::PS_TORPEDO_ARMED:
    case UserNode::PS_LOCK_TARGET: break;
    default: return false;
    }
    return room.getFMode() != GameScreen::MODE_CHALLENGE || room.getFRoomState() == GameScreen::ROOM_PLAYING;
}

void AutoplayPlayer::aim(GameScreen& room, UserNode& seat, float dt)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto aimable = [&window](const EnemyFishNode* fish) {
        if (!fish || fish->getFDead() || !fish->checkInsideScreen(0)) return false;
        const engine::Vec2& at = fish->getPosition();
        return at.x > kAimMarginX && at.x < window.width - kAimMarginX && at.y > kAimMarginY
            && at.y < window.height - kAimMarginY;
    };
    EnemyFishNode* target = room.sea().findFish(_target);
    if (!aimable(target)) {
        // The nearest fish in the middle of its path, so the bullets reach it soon.
        target = nullptr;
        float nearest = std::numeric_limits<float>::max();
        const engine::Vec2 origin = seat.gunOrigin();
        for (engine::Node* child : room.sea().getFishLayer()->getChildren()) {
            auto* fish = static_cast<EnemyFishNode*>(child);
            const float distance = (fish->getPosition() - origin).length();
            if (aimable(fish) && distance < nearest) {
                nearest = distance;
                target = fish;
            }
        }
        _target = target ? target->getUID() : "";
    }
    if (!target) {
        lift(_aimFinger);
        return;
    }
    _aimed += dt;
    // Whatever took the press, the finger must reach the sea.
    if (_aimFinger.down && !room.shots().isTouchHeld() && _aimFinger.heldFor >= kPressTaken) lift(_aimFinger);
    hold(_aimFinger, target->getPositionX(), target->getPositionY(), dt);
}

bool AutoplayPlayer::stayIsOver(GameScreen& room) const
{
    if (_played < _seconds) return false;
    if (room.getFMode() != GameScreen::MODE_CHALLENGE || _played >= _seconds + kLongestMatch) return true;
    // A match that is running, or about to, is played to its results.
    const GameScreen::Room_State state = room.getFRoomState();
    return state != GameScreen::ROOM_PLAYING && state != GameScreen::ROOM_PREPARING;
}

void AutoplayPlayer::settle(GameScreen& room, UserNode& seat, float dt)
{
    _chat.clock += dt;
    _gun.clock += dt;
    // A gun change or chat line under way still owes its answer.
    if (_chat.step == ANSWER) chat(room);
    if (_gun.step == ANSWER) changeGun(seat);
    if (hasFailed()) return;
    // An item of its own that still runs may still report its hits and be paid.
    const bool waiting = room.shots().getPendingFire() > 0 || _quiet < kSettleQuiet || _chat.step == ANSWER
        || _gun.step == ANSWER || room.items().getItemTimer() > 0;
    if (waiting && _inPhase < kSettleLongest) return;
    // The way out starts with the back key, which closes what is open over the sea before it asks
    // to leave: what is still open is closed first, a press at a time.
    if (room.chat().isChatOpen() || room.items().getItemBox().isPanelOpen() || seat.isGunFanOpen()) {
        if (_backClock >= kBackEvery) {
            dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
            dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
            _backClock = 0;
        }
        _backClock += dt;
        return;
    }
    if (_summary.shots == 0 && _aimed >= kAimedWithoutShot) {
        fail("no shot was fired in " + std::to_string(static_cast<long>(_aimed)) + " s with a finger on fish");
        return;
    }
    _summary.balanceAfter = balance();
    _phase = Phase::DONE;
    traceState("done");
}

long AutoplayPlayer::balance() const
{
    return _mode == GameScreen::MODE_FREE ? Info::GOLD : Info::MONEY;
}

void AutoplayPlayer::fail(const std::string& why)
{
    _failure = why;
    lift(_aimFinger);
    lift(_tapFinger);
    std::fprintf(stderr, "autoplay: %s\n", why.c_str());
    engine::Director::getInstance()->end();
}

void AutoplayPlayer::traceState(const char* state) const
{
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("state", rapidjson::StringRef(state), allocator);
    fields.AddMember("seat", _mySeat, allocator);
    Trace::write(kEvent, fields);
}

// --- fingers ---

bool AutoplayPlayer::tap(Finger& finger, const engine::Node& node)
{
    const engine::Vec2 at = middleOf(node);
    if (!finger.down) {
        dispatcher().handleTouchesBegin({finger.id}, {at});
        finger.down = true;
        return false;
    }
    dispatcher().handleTouchesEnd({finger.id}, {at});
    finger.down = false;
    return true;
}

void AutoplayPlayer::hold(Finger& finger, float x, float y, float dt)
{
    if (!finger.down) {
        dispatcher().handleTouchesBegin({finger.id}, {engine::Vec2{x, y}});
        finger.heldFor = 0;
    } else {
        dispatcher().handleTouchesMove({finger.id}, {engine::Vec2{x, y}});
        finger.heldFor += dt;
    }
    finger.down = true;
}

void AutoplayPlayer::lift(Finger& finger)
{
    if (!finger.down) return;
    engine::Touch* touch = dispatcher().getTouch(finger.id);
    dispatcher().handleTouchesEnd({finger.id}, {touch ? touch->getLocation() : engine::Vec2{}});
    finger.down = false;
}
