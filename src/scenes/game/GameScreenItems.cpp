// The room's items and special weapons: an item dropped by a fish flies to its owner's seat and
// is counted in the item box; pressed, it asks the server ("use_item"), which announces it to
// every seat; the owner's room reports what the weapon touched ("fire_hit_item"), the server
// kills and pays ("fish_dead_item") and the item ends ("item_time_out", after the owner's
// "confirm_item_time_out" where the item needs one). Challenge rooms have no items: there
// every item message is ignored.

#include "scenes/game/GameScreen.h"

#include "audio/AudioManager.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/FrameAnimation.h"
#include "objects/PolygonCustom.h"
#include "objects/ScreenShake.h"
#include "objects/Torpedo.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"
#include "utils/Utility.h"

#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

using Item = ItemBox::Item;

// Seconds of each item's cooldown, by item; the lock's starts with the server's answer, the
// torpedo's and the laser's with the shot.
constexpr float kCooldowns[ItemBox::kItems] = {1, 15, 15, 5, 13.0f / 6, 10, 5, 5, 2};
// The bomb's cooldown counts down this much a frame, however long the frame.
constexpr float kBombTick = 0.016f;
// Turns the atan2 angle in createTorpedoEffect from radians into degrees: pi / 2 becomes about 90.
constexpr float kDegreesPerRadian = 57.29578f;

// A picked-up item waits over its fish, then flies to the seat.
constexpr int kPickUpZ = 17;
constexpr float kPickUpWait = 2;
// With the wait before it, a picked-up item lands 2 + 1.5 = 3.5 s after its message, and it is
// counted at that landing.
constexpr float kPickUpFlight = 1.5f;
constexpr float kPickUpFrame = 0.1f;

constexpr float kShakeDelay = 1.0f / 3;
// Delay and shake together last 1/3 + 8/3 = 3 s.
constexpr float kShakeSeconds = 8.0f / 3;
constexpr float kShakeStrength = 12;
constexpr float kBombConfirmDelay = 1;
constexpr float kNetTrapDelay = 2.0f / 3;
constexpr float kNetCatchDelay = 0.2f;
constexpr float kNetReturnWait = 0.8f;
// The net's four steps add up to 2/3 + 0.2 + 0.8 + 0.5 = 13/6 s, a length that also stands in
// kCooldowns. Keep this in mind when changing one of them.
constexpr float kNetReturnSeconds = 0.5f;
constexpr float kLaserReportDelay = 3;
constexpr float kThunderReportDelay = 2;
constexpr unsigned char kFreezeOpacity = 150;
constexpr float kFreezeHold = 3;
constexpr float kFreezeFade = 2;

constexpr int kMaxMermaids = 10;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// Item types arrive from the server as plain integers, so this check has to come before entry()
// wherever the number is not already known to be an item.
bool isItem(int type) { return type >= 1 && type <= ItemBox::kItems; }

// Items count from 1 and the arrays from 0: item 1 is entry 0, item 9 is entry 8. Item 0 would
// wrap round to a huge index, so the argument must have passed isItem().
std::size_t entry(int item) { return static_cast<std::size_t>(item - 1); }

bool isMermaid(const EnemyFishNode& fish)
{
    switch (fish.getType()) {
    case EnemyFishNode::FISH_11:
    case EnemyFishNode::FISH_12:
    case EnemyFishNode::FISH_13:
    case EnemyFishNode::FISH_15: return true;
    default: return false;
    }
}

// The fish is within the last stretch of its path where a lock no longer follows it.
bool nearPathEnd(const EnemyFishNode& fish)
{
    // The size is made signed so that the subtraction below works on ints. A path shorter than
    // kLockPathEnd never counts as near its end, while one of exactly that many points counts from
    // step 0 on.
    const int points = static_cast<int>(fish.getPath().size());
    return points >= HitPass::kLockPathEnd && fish.getCount() >= points - HitPass::kLockPathEnd;
}

// The point an armed weapon was fired at, or false when "extras" does not carry one in numbers.
bool aimedPoint(const ParamObject& params, Vec2& point)
{
    ParamObject* extras = params.GetParamObject(ParamsKey::EXTRAS);
    if (!extras) return false;
    // The raw JSON members are checked by hand first, so that a missing or non-numeric coordinate
    // makes the whole aim invalid before GetDouble reads it.
    const rapidjson::Value& aim = extras->getRoot();
    for (const std::string& key : {ParamsKey::VX, ParamsKey::VY}) {
        const auto member = aim.FindMember(key.c_str());
        if (member == aim.MemberEnd() || !member->value.IsNumber()) return false;
    }
    point = Vec2{static_cast<float>(extras->GetDouble(ParamsKey::VX)), static_cast<float>(extras->GetDouble(ParamsKey::VY))};
    // A number may be valid JSON and still too large for a float, hence the last test. The point
    // has been written by then, so a caller must not use it when the result is false.
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

// --- what the room holds ---

int GameScreen::getItemCount(int item) const
{
    return isItem(item) ? _fItemCounts[entry(item)] : 0;
}

const std::vector<std::string>& GameScreen::getItemIds(int item) const
{
    // The function returns a reference, so an item outside 1..9 needs an empty list that outlives
    // the call.
    static const std::vector<std::string> none;
    return isItem(item) ? _fItemIds[entry(item)] : none;
}

SkeletonAnimation* GameScreen::getNet(int index) const
{
    return index >= 0 && index < static_cast<int>(_nets.size()) ? _nets[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<EnemyFishNode*> GameScreen::getMermaid() const
{
    std::vector<EnemyFishNode*> mermaids;
    for (Node* child : _fishLayer->getChildren()) {
        // The cast is unchecked, here and in the other walks over the fish layer: nothing but
        // EnemyFishNode may ever be added to that layer.
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (!isMermaid(*fish)) continue;
        mermaids.push_back(fish);
        if (static_cast<int>(mermaids.size()) == kMaxMermaids) break;
    }
    return mermaids;
}

EnemyFishNode* GameScreen::getIDFishMax() const
{
    // Two passes: the first finds the highest kind on screen, the second returns the first fish of
    // that kind. With kinds 3, 9, 9 on screen in child order, it is the second child. With no fish
    // inside the screen the second pass matches nothing and the result is nullptr.
    int highest = 0;
    for (Node* child : _fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (!fish->checkInsideScreen(0) || fish->getType() <= highest) continue;
        highest = fish->getType();
        // Kind 16 is treated as the top kind, so looking further could not change the answer.
        if (highest == EnemyFishNode::FISH_16) break;
    }
    for (Node* child : _fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (fish->checkInsideScreen(0) && fish->getType() == highest) return fish;
    }
    return nullptr;
}

std::vector<std::string> GameScreen::everyFishId() const
{
    std::vector<std::string> ids;
    for (Node* child : _fishLayer->getChildren()) ids.push_back(static_cast<EnemyFishNode*>(child)->getUID());
    return ids;
}

// --- the item buttons ---

bool GameScreen::itemCheckPasses(int item, const UserNode& node) const
{
    switch (item) {
    // The effect's visibility doubles as its "in use" flag. The bomb, freeze and thunder nodes are
    // shared by the whole room, so another seat's running effect also keeps the local button from
    // working.
    case Item::BOMB: return !_bomb->isVisible();
    case Item::FREEZE: return !_freeze->isVisible();
    case Item::THUNDER: return !_thunder->isVisible();
    // An armed weapon needs a cannon that plays: one already armed, firing or locked keeps the item.
    case Item::TORPEDO: return !getTorpedo(_fMySeat)->getTShoot() && node.getGState() == UserNode::PS_PLAYING;
    case Item::LASER: return node.getGState() == UserNode::PS_PLAYING;
    // The lock needs a fish to name.
    case Item::LOCK_TARGET: return getIDFishMax() != nullptr;
    default: return true;
    }
}

void GameScreen::useItemButton(int item)
{
    UserNode* node = getSeat(_fMySeat);
    if (!_items.isBuilt() || !isItem(item) || !node) return;
    // Both are references into the room's arrays, so the decrements and the pop below change the
    // stored stock itself.
    int& count = _fItemCounts[entry(item)];
    std::vector<std::string>& ids = _fItemIds[entry(item)];
    // Count and ids are tested separately because they can differ: arming a torpedo or laser
    // lowers the count at once, while its id stays until the shot. Two torpedoes go from 2 counted
    // and 2 ids to 1 and 2 when armed, then to 1 and 1 when fired. The exact comparison of the
    // float works because endItemCooldown() sets the timer to plain 0.
    if (count <= 0 || ids.empty() || _fItemTimer != 0) return;
    if (!itemCheckPasses(item, *node)) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->OtherUse));
        return;
    }
    if (item == Item::TORPEDO || item == Item::LASER) {
        // Armed only: the next shot asks for it.
        if (item == Item::TORPEDO) node->setTorpedo();
        else node->setKamejoko();
        // The id is left in the list here; fireArmedItem() takes it when the shot is made.
        _items.setCount(item, --count);
        _items.closePanel();
        return;
    }
    const std::string itemId = ids.back();
    ids.pop_back();
    ParamObject* params = ParamObject::create();
    // The fish cannot be missing here: itemCheckPasses() has just found one in this same call, and
    // no fish is removed in between.
    if (item == Item::LOCK_TARGET) params->PutParamObject(ParamsKey::EXTRAS, getIDFishMax()->getUID());
    sendItemUse(itemId, params);
    _items.setCount(item, --count);
    _items.closePanel();
    // The lock has to wait for the answer because its tick looks up _fLockedFishId, which
    // createLockEffect() sets. Started now, the cooldown could find no such fish and end on its
    // first tick.
    if (item != Item::LOCK_TARGET) startItemCooldown(item, itemId);
}

void GameScreen::fireArmedItem(int item)
{
    std::vector<std::string>& ids = _fItemIds[entry(item)];
    // The cannon stays armed until the answer to the first shot changes its state; the shots
    // before that answer find the item's cooldown running and spend no other item.
    if (ids.empty() || _fItemTimer != 0) return;
    const std::string itemId = ids.back();
    ids.pop_back();
    ParamObject* params = ParamObject::create();
    params->PutParamObject(ParamsKey::EXTRAS, _fTouchPos.x, _fTouchPos.y);
    sendItemUse(itemId, params);
    // The laser's hits are worked out seconds later, when the finger may be elsewhere, so the aim
    // is kept apart from _fTouchPos. The torpedo's id is kept so that the cooldown tick can tell
    // this item's torpedo from an earlier one.
    if (item == Item::LASER) _fAimPoint = _fTouchPos;
    else _fItemInUseId = itemId;
    startItemCooldown(item, itemId);
}

void GameScreen::sendItemUse(const std::string& itemId, ParamObject* params)
{
    // The caller may already have put "extras" in the parameters; this adds the id and its
    // signature, the md5 of the id followed by the client key. sendItemHits() signs the same way,
    // so both have to change together.
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    params->PutUtfString(ParamsKey::SIGN, md5(itemId + Config::CLIENT_KEY));
    Connector::getInstance()->send(Command::GAME + Command::USE_ITEM, params);
}

void GameScreen::sendItemHits(const std::string& itemId, const std::vector<std::string>& fishIds)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    // The list may be empty, for example when the laser crossed no fish; the report is sent all
    // the same.
    params->PutParamStringArray(ParamsKey::FISH_LIST, fishIds);
    params->PutUtfString(ParamsKey::SIGN, md5(itemId + Config::CLIENT_KEY));
    Connector::getInstance()->send(Command::GAME + Command::FIRE_HIT_ITEM, params);
}

void GameScreen::confirmItemTimeOut(const std::string& itemId)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    Connector::getInstance()->send(Command::GAME + Command::CONFIRM_ITEM_TIME_OUT, params);
}

// --- the cooldown ---

void GameScreen::startItemCooldown(int item, const std::string& itemId)
{
    // One item runs at a time and these fields describe it. Zero in _fItemRunning means that none
    // does, which onUseItem() and abandonItem() rely on.
    _fItemRunning = item;
    _fItemRunningId = itemId;
    _fItemTimer = kCooldowns[entry(item)];
    _items.showTimer(item);
    // The tick hangs on the pie under the key "run", and endItemCooldown() must use the same key
    // to stop it.
    _items.pie->schedule([this](float dt) { tickItemCooldown(dt); }, "run");
}

void GameScreen::tickItemCooldown(float dt)
{
    // Item and id are copied first because endItemCooldown() clears both fields before the switch
    // at the end needs them.
    const int item = _fItemRunning;
    const std::string itemId = _fItemRunningId;
    _fItemTimer -= item == Item::BOMB ? kBombTick : dt;
    bool over = _fItemTimer <= 0;
    // The share of the cooldown still left: 4 s of a 10 s cooldown shows 40 percent.
    float percent = _fItemTimer / kCooldowns[entry(item)] * 100;
    if (item == Item::TORPEDO) {
        // The torpedo's bounces, not the clock, end it; a torpedo of this item already put
        // away has used them all.
        const Torpedo* torpedo = getTorpedo(_fMySeat);
        percent = static_cast<float>(torpedo->getNBounce()) / Torpedo::kItemBounces * 100;
        // Until the server's answer arrives the torpedo does not carry this item's id, so its not
        // being in flight does not by itself end the cooldown.
        over = torpedo->getNBounce() < 1 || (torpedo->getTID() == _fItemInUseId && !torpedo->getTShoot());
    } else if (item == Item::LOCK_TARGET) {
        const EnemyFishNode* fish = findFish(_fLockedFishId);
        // A lock ends early when its fish has left, is dead or nears the end of its path, even
        // with time left on the clock.
        over = over || !fish || fish->getFDead() || nearPathEnd(*fish);
    }
    _items.pie->setPercentage(percent);
    if (!over) return;
    // The cooldown is closed before the item's closing step, so that step runs with no item marked
    // as running.
    endItemCooldown();
    switch (item) {
    case Item::NET:
        // The catch goes out before the confirmation, since the confirmation is what lets the
        // server end the item. With no mermaid caught the list is empty, and both messages are
        // still sent.
        sendItemHits(itemId, _fNetFishIds);
        _fNetFishIds.clear();
        confirmItemTimeOut(itemId);
        break;
    // The lock has no hits of its own to report, so it only confirms.
    case Item::LOCK_TARGET: confirmItemTimeOut(itemId); break;
    case Item::TORPEDO:
        if (UserNode* node = getSeat(_fMySeat)) node->setGState(UserNode::PS_PLAYING);
        break;
    // Bomb, laser and thunder confirm from their own delayed steps in the create...Effect methods,
    // not from here.
    default: break;
    }
}

void GameScreen::endItemCooldown()
{
    _items.pie->unschedule("run");
    _fItemTimer = 0;
    _fItemRunning = 0;
    _fItemRunningId.clear();
    _items.hideTimer();
}

void GameScreen::abandonItem(const std::string& itemId)
{
    // The id must be that of the running item. A refusal of an item without a cooldown, such as a
    // lock that was never granted, therefore changes nothing here.
    if (_fItemRunning == 0 || itemId != _fItemRunningId) return;
    const int item = _fItemRunning;
    endItemCooldown();
    UserNode* node = getSeat(_fMySeat);
    if (!node) return;
    if (item == Item::LASER) node->unsetKamejoko();
    if (item == Item::TORPEDO) {
        _fTorpedoOn = false;
        node->shootTorpedo(); // puts the launcher away
        node->setGState(UserNode::PS_PLAYING);
    }
}

// --- the server's item messages ---

void GameScreen::onPickUpItem(ParamObject* params)
{
    if (!_items.isBuilt()) return;
    const std::string itemId = params->GetUtfString(ParamsKey::ITEM_ID);
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    const int seat = params->GetInt(ParamsKey::SEAT);
    const std::string fishId = params->GetUtfString(ParamsKey::FISH_ID);
    AudioManager::getInstance()->playSound(SoundName::GET_ITEM_2);
    createItemEff(type, seat, itemId, fishId);
}

void GameScreen::createItemEff(int type, int seat, const std::string& itemId, const std::string& fishId)
{
    // A type the client has no item for has no picture, count or id to keep.
    if (!isItem(type) || itemId.empty()) return;
    EnemyFishNode* fish = findFish(fishId);
    UserNode* node = getSeat(seat);
    // The flight needs a fish to start from and a seat to end at; without either, nothing is shown
    // or counted.
    if (!fish || !node) return;
    Sprite* sparkle = Sprite::createWithSpriteFrameName("effect_item_1.png");
    // Without the animation the sparkle stays on its first frame and the flight goes on as usual.
    if (Animation* animation = cachedFrameAnimation("itemeff", "effect_item_", 4, kPickUpFrame)) sparkle->runAction(RepeatForever::create(Animate::create(animation)));
    sparkle->setPosition(fish->getPosition());
    addChild(sparkle, kPickUpZ);
    Sprite* picture = Sprite::createWithSpriteFrameName(ItemBox::picture(type));
    const Size size = sparkle->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    // As a child of the sparkle, the picture flies along with it and disappears with it.
    sparkle->addChild(picture);
    sparkle->runAction(Sequence::create(DelayTime::create(kPickUpWait),
                                        EaseBackInOut::create(MoveTo::create(kPickUpFlight, node->getPosition())),
                                        CallFunc::create([this, type, seat, itemId] {
                                            // Every seat's pick-up is shown, but stock is kept for
                                            // the local player alone. Count and id are added
                                            // together at the landing, so the item cannot be
                                            // pressed while it is still flying.
                                            if (seat != _fMySeat) return;
                                            int& count = _fItemCounts[entry(type)];
                                            _items.setCount(type, ++count);
                                            _fItemIds[entry(type)].push_back(itemId);
                                        }),
                                        RemoveSelf::create()));
}

void GameScreen::onUseItem(ParamObject* params)
{
    if (!_items.isBuilt()) return;
    const std::string itemId = params->GetUtfString(ParamsKey::ITEM_ID);
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    const int seat = params->GetInt(ParamsKey::SEAT);
    // The seat need not be compared here: abandonItem() goes by the item's id and leaves any other
    // running item alone.
    if (!params->GetBool(ParamsKey::SUCCESS)) {
        Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        abandonItem(itemId);
        return;
    }
    UserNode* node = getSeat(seat);
    if (!node) return;
    Vec2 aim;
    switch (type) {
    case Item::BOMB: createBoomEffect(itemId, seat); break;
    case Item::GOLD_X2:
    case Item::GOLD_X3: node->setEffectGold(); break;
    case Item::NET: createNetEffect(seat); break;
    case Item::LOCK_TARGET: {
        ParamObject* extras = params->GetParamObject(ParamsKey::EXTRAS);
        const bool locked = createLockEffect(extras ? extras->GetUtfString(ParamsKey::FISH_ID) : "", seat);
        // An item pressed while the lock's answer was on its way keeps its own cooldown (and
        // the report at its end); the server then ends the lock by itself.
        if (locked && seat == _fMySeat && _fItemRunning == 0) startItemCooldown(Item::LOCK_TARGET, itemId);
        break;
    }
    case Item::TORPEDO:
        // Without a usable aim no seat shows a shot. The local seat must also be released, because
        // its cooldown has been running since the request was sent.
        if (!aimedPoint(*params, aim)) {
            if (seat == _fMySeat) abandonItem(itemId);
            break;
        }
        if (seat == _fMySeat) _fTorpedoOn = true;
        node->shootTorpedo();
        createTorpedoEffect(itemId, aim, seat);
        break;
    case Item::LASER:
        if (!aimedPoint(*params, aim)) {
            if (seat == _fMySeat) abandonItem(itemId);
            break;
        }
        createLazeEffect(itemId, aim, seat);
        break;
    case Item::THUNDER: createThunderEffect(itemId, seat); break;
    default: break; // the freeze starts with "change_item_state"
    }
}

void GameScreen::createBoomEffect(const std::string& itemId, int seat)
{
    if (_bomb->isVisible()) return;
    // The shake runs on the room itself, so it moves everything in the room along with the sea.
    runAction(Sequence::create(DelayTime::create(kShakeDelay), ScreenShake::actionWithDuration(kShakeSeconds, kShakeStrength)));
    _bomb->setVisible(true);
    _bomb->setAnimation(0, "bom", false);
    // All rooms play the effect, but just the owner's reports hits; otherwise four players would
    // report one bomb four times. The laser and the thunder follow the same rule.
    if (seat != _fMySeat) return;
    sendItemHits(itemId, everyFishId());
    runAfter(kBombConfirmDelay, [this, itemId] { confirmItemTimeOut(itemId); });
}

void GameScreen::createNetEffect(int seat)
{
    const std::vector<EnemyFishNode*> mermaids = getMermaid();
    // Cleared before the early return below, so that a net which finds no mermaid cannot report
    // the catch of an earlier one.
    if (seat == _fMySeat) _fNetFishIds.clear();
    if (mermaids.empty()) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->NoMermaid));
        return;
    }
    // Bounded by both lists, since each mermaid needs a net of its own: further mermaids are
    // neither caught nor reported.
    for (std::size_t i = 0; i < mermaids.size() && i < _nets.size(); ++i) {
        EnemyFishNode* fish = mermaids[i];
        const std::string uid = fish->getUID();
        if (seat == _fMySeat) _fNetFishIds.push_back(uid);
        SkeletonAnimation* net = _nets[i].get();
        // A net from an earlier use may still be on its way home, and its final Hide would make
        // this one vanish.
        net->stopAllActions();
        net->setVisible(true);
        net->setAnimation(0, "tronsang", true);
        net->setPosition(fish->getPosition());
        // The mark is set at once, before the spear flies. It also ends a lock on this fish, as
        // both lock ticks test getFDead().
        fish->setFDead(true);
        // The seat or the fish may be gone by the time each step comes: both are looked up again.
        const int spear = static_cast<int>(i);
        // Counted from now: the spear at 0.67 s, the catch at 0.87 s, the net leaving for the seat
        // at 1.67 s and hidden at 2.17 s.
        runAction(Sequence::create(
            DelayTime::create(kNetTrapDelay), CallFunc::create([this, seat, uid, spear] {
                UserNode* node = getSeat(seat);
                EnemyFishNode* caught = findFish(uid);
                if (node && caught) node->shootTrap(caught->getPosition(), spear);
            }),
            DelayTime::create(kNetCatchDelay), CallFunc::create([this, seat, uid, net] {
                UserNode* node = getSeat(seat);
                // With the seat empty there is no home to return to, so the net stays where it is
                // until it hides.
                const Vec2 home = node ? node->getPosition() : net->getPosition();
                if (EnemyFishNode* caught = findFish(uid)) caught->fishDieByPlayer(home);
                if (node) node->unsetTrap();
                net->runAction(Sequence::create(DelayTime::create(kNetReturnWait),
                                                MoveTo::create(kNetReturnSeconds, home), Hide::create()));
            })));
    }
}

bool GameScreen::createLockEffect(const std::string& fishId, int seat)
{
    EnemyFishNode* fish = findFish(fishId);
    UserNode* node = getSeat(seat);
    if (!fish || !node) return false;
    // A new lock from any seat replaces the room's lock target.
    _fLockOn = true;
    _fLockedFishId = fishId;
    fish->setLockVisible(true);
    node->setGState(UserNode::PS_LOCK_TARGET);
    node->schedule(
        [this, node, fishId](float) {
            // The id is captured by value, so this seat's gun keeps following its own fish even
            // after another seat's lock has changed _fLockedFishId. The fish is looked up by id on
            // every tick because it may have been removed since the last one.
            const EnemyFishNode* locked = findFish(fishId);
            if (locked && !locked->getFDead() && !nearPathEnd(*locked)) node->setLockTarget(locked->getPosition());
            else node->unschedule("rotate");
        },
        "rotate");
    return true;
}

void GameScreen::createTorpedoEffect(const std::string& itemId, const Vec2& target, int seat)
{
    UserNode* node = getSeat(seat);
    Torpedo* torpedo = getTorpedo(seat);
    if (!node || !torpedo) return;
    const Vec2 muzzle = node->gunOrigin();
    const Vec2 d = target - muzzle;
    // Going through the angle gives a direction of length 1 without dividing by the distance, so a
    // target right on the muzzle yields angle 0 instead of a division by zero. A target straight
    // above gives pi / 2 and the direction (0, 1), handed on as -90 degrees.
    const float a = std::atan2(d.y, d.x);
    const Vec2 direction{std::cos(a), std::sin(a)};
    // The gun turns in its seat's space, the torpedo in the room's.
    node->getGunMain()->setRotation(node->aimAngle(target));
    torpedo->setTorpedo(direction, -a * kDegreesPerRadian, Torpedo::kItemBounces, itemId);
    // The torpedo starts one gun length along the shot: from a muzzle at (100, 50) with a gun 80
    // wide, fired straight up, it appears at (100, 130).
    torpedo->setPosition(muzzle + direction * node->getGunMain()->getContentSize().width);
}

void GameScreen::createLazeEffect(const std::string& itemId, const Vec2& target, int seat)
{
    UserNode* node = getSeat(seat);
    if (!node) return;
    node->shootKamejoko(target);
    if (seat != _fMySeat) return;
    // Hits are judged when the delay ends, by where the fish are then and not where they were at
    // the shot.
    runAfter(kLaserReportDelay, [this, itemId] {
        std::vector<std::string> crossed;
        // The seat is looked up again because it may have emptied meanwhile. The report and the
        // confirmation go out even so, with an empty list.
        if (UserNode* shooter = getSeat(_fMySeat)) {
            for (Node* child : _fishLayer->getChildren()) {
                auto* fish = static_cast<EnemyFishNode*>(child);
                if (fish->getPolyFish()->intersectLinePoly(shooter->getPosition(), _fAimPoint))
                    crossed.push_back(fish->getUID());
            }
        }
        sendItemHits(itemId, crossed);
        confirmItemTimeOut(itemId);
    });
}

void GameScreen::createThunderEffect(const std::string& itemId, int seat)
{
    _thunder->setVisible(true);
    // The animation loops, so it has to be hidden explicitly: by the delayed step below for the
    // local seat, by onItemTimeOut() for the others.
    _thunder->setAnimation(0, "thunder", true);
    if (seat != _fMySeat) return;
    runAfter(kThunderReportDelay, [this, itemId] {
        _thunder->setVisible(false);
        // Unlike the bomb, which lists the fish at once, the thunder lists those present after its
        // delay, including any that arrived in between.
        sendItemHits(itemId, everyFishId());
        confirmItemTimeOut(itemId);
    });
}

void GameScreen::onFishDeadItem(ParamObject* params)
{
    if (!_items.isBuilt()) return;
    const auto [seat, payout, balance] = takeKill(params);
    UserNode* node = getSeat(seat);
    if (!node) return;
    node->setMoneyInfo(balance);
    for (ParamObject* killed : params->GetParamObjectArray(ParamsKey::FISH_LIST)) {
        EnemyFishNode* fish = findFish(killed->GetUtfString(ParamsKey::FISH_ID));
        // A fish may have left this screen before the message came; it is skipped and the rest of
        // the list still handled.
        if (!fish) continue;
        if (fish->getType() == EnemyFishNode::FISH_15) showEffectLayer(seat, payout, false);
        if (fish->getType() == EnemyFishNode::FISH_16) showEffectLayer(seat, payout, true);
        fish->fishDieByPlayer(node->getPosition());
        Label* coins = addCoinLabel(fish->getPosition(), payout);
        // The label grows from nothing to double size in 0.8 s, fades in 0.5 s and then removes
        // itself. Each fish in the list shows the same payout.
        coins->setScale(0);
        coins->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.8f, 2)), FadeOut::create(0.5f),
                                          RemoveSelf::create()));
    }
}

void GameScreen::onItemTimeOut(ParamObject* params)
{
    if (!_items.isBuilt()) return;
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    UserNode* node = getSeat(params->GetInt(ParamsKey::SEAT));
    if (!node) return;
    switch (type) {
    case Item::BOMB: _bomb->setVisible(false); break;
    case Item::GOLD_X2:
    case Item::GOLD_X3: node->unEffectGold(); break;
    case Item::LOCK_TARGET:
        // The following tick stops first, so that it cannot turn the gun towards the fish again
        // once the lock is undone.
        node->unschedule("rotate");
        node->unsetLockTarget();
        _fLockOn = false;
        if (EnemyFishNode* fish = findFish(_fLockedFishId)) {
            fish->setLockVisible(false);
            _fLockedFishId.clear();
        }
        break;
    case Item::TORPEDO: _fTorpedoOn = false; break;
    case Item::LASER: node->unsetKamejoko(); break;
    case Item::THUNDER: _thunder->setVisible(false); break;
    default: break;
    }
}

void GameScreen::onChangeItemState(ParamObject* params)
{
    // State 1 alone starts the freeze; other states are ignored.
    if (!_items.isBuilt() || params->GetInt(ParamsKey::ITEM_STATE) != 1) return;
    createFreezeEffect();
}

void GameScreen::createFreezeEffect()
{
    for (Node* child : _fishLayer->getChildren()) static_cast<EnemyFishNode*>(child)->fizzFreezeEffect();
    // A fade left over from an earlier freeze would go on dimming this one. The opacity is set
    // again below because a finished fade leaves it at 0.
    _freeze->stopAllActions();
    _freeze->setVisible(true);
    _freeze->setOpacity(kFreezeOpacity);
    _freezeParticles->resetSystem();
    AudioManager::getInstance()->playSound(SoundName::COUNTDOWN);
    // The fade runs on the freeze sprite, not in this sequence, so the second delay must match its
    // length: the sprite is hidden and the particles stop after 3 + 2 = 5 s.
    runAction(Sequence::create(DelayTime::create(kFreezeHold),
                               CallFunc::create([this] { _freeze->runAction(FadeOut::create(kFreezeFade)); }),
                               DelayTime::create(kFreezeFade), CallFunc::create([this] {
                                   _freeze->setVisible(false);
                                   _freezeParticles->stopSystem();
                               })));
}
