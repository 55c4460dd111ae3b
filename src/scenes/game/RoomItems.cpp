/*
 * Runs the items from button to end: what an item does is a row of hooks in kindOf, and the
 * general code calls the hooks that are set. A press or an armed shot spends an id, sends the
 * request and starts the cooldown, except that the lock's waits for the answer. onUseItem plays
 * the effect when the server answers, for whichever seat used it. The effects report hits and
 * confirm the end for the local seat alone, and onItemTimeOut runs the hook that takes an effect
 * down. One cooldown runs at a time, held in _running, _runningId and _timer.
 */
#include "scenes/game/RoomItems.h"

#include "scenes/game/HitPass.h"
#include "scenes/game/RoomButton.h"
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
#include "objects/EnemyFishNode.h"
#include "objects/FrameAnimation.h"
#include "objects/PolygonCustom.h"
#include "objects/ScreenShake.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"
#include "utils/Utility.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/Animation.h"
#include "engine/scene/EventDispatcher.h"

#include <cmath>
#include <iterator>

using namespace engine;

// item must be 1..kItems: it is used as index item - 1 without a check, so 0 would read before the
// table. Callers test each optional hook before they call it, so a row leaves out what its kind
// does not need.
const RoomItems::Kind& RoomItems::kindOf(int item)
{
    // What each kind does, in the order of the server's item types (1 first).
    static constexpr Kind kinds[] = {
        // 1 bomb: every fish at once.
        {.cooldown = 1,
         .check = &RoomItems::bombIsIdle,
         .use = &RoomItems::createBoomEffect,
         .tick = &RoomItems::bombTick,
         .timeOut = &RoomItems::hideBomb},
        // 2 and 3 gold boosts: the seat's payouts grow while its aura turns.
        {.cooldown = 15, .use = &RoomItems::useGoldBoost, .timeOut = &RoomItems::endGoldBoost},
        {.cooldown = 15, .use = &RoomItems::useGoldBoost, .timeOut = &RoomItems::endGoldBoost},
        // 4 freeze: it starts with "change_item_state", for every seat.
        {.cooldown = 5, .check = &RoomItems::freezeIsIdle},
        // 5 net: the mermaids, reported when the cooldown ends.
        {.cooldown = 13.0f / 6, .use = &RoomItems::createNetEffect, .cooldownEnd = &RoomItems::reportNetCatch},
        // 6 lock target: seeking bullets follow the biggest fish.
        {.cooldown = 10,
         .check = &RoomItems::hasBiggestFish,
         .target = &RoomItems::biggestFishId,
         .use = &RoomItems::useLockTarget,
         .tick = &RoomItems::lockTick,
         .cooldownEnd = &RoomItems::confirmItemTimeOut,
         .timeOut = &RoomItems::endLockTarget},
        // 7 torpedo: bounces round the sea, reporting each fish it touches.
        {.cooldown = 5,
         .check = &RoomItems::torpedoIsReady,
         .arm = &UserNode::setTorpedo,
         .use = &RoomItems::useTorpedo,
         .tick = &RoomItems::torpedoTick,
         .cooldownEnd = &RoomItems::torpedoSpent,
         .abandon = &RoomItems::abandonTorpedo,
         .timeOut = &RoomItems::endTorpedo},
        // 8 laser: every fish on the line to the finger.
        {.cooldown = 5,
         .check = &RoomItems::cannonPlays,
         .arm = &UserNode::setKamejoko,
         .fired = &RoomItems::keepLaserAim,
         .use = &RoomItems::useLaser,
         .abandon = &RoomItems::abandonLaser,
         .timeOut = &RoomItems::endLaser},
        // 9 thunder: every fish at once.
        {.cooldown = 2,
         .check = &RoomItems::thunderIsIdle,
         .use = &RoomItems::createThunderEffect,
         .timeOut = &RoomItems::hideThunder},
    };
    static_assert(std::size(kinds) == ItemBox::kItems, "one row of behaviours for every item kind");
    return kinds[item - 1];
}

namespace {

using Item = ItemBox::Item;

// The bomb's cooldown counts down this much a frame, however long the frame.
constexpr float kBombTick = 0.016f;
constexpr float kDegreesPerRadian = 57.29578f;

// A picked-up item waits over its fish, then flies to the seat.
constexpr float kPickUpWait = 2;
constexpr float kPickUpFlight = 1.5f;
constexpr float kPickUpFrame = 0.1f;

constexpr float kShakeDelay = 1.0f / 3;
constexpr float kShakeSeconds = 8.0f / 3;
constexpr float kShakeStrength = 12;
constexpr float kBombConfirmDelay = 1;
// The four net steps last 2/3 + 0.2 + 0.8 + 0.5 = 13/6 s, the same as the net's cooldown in
// kindOf; change them together.
constexpr float kNetTrapDelay = 2.0f / 3;
constexpr float kNetCatchDelay = 0.2f;
constexpr float kNetReturnWait = 0.8f;
constexpr float kNetReturnSeconds = 0.5f;
constexpr float kLaserReportDelay = 3;
constexpr float kThunderReportDelay = 2;
constexpr unsigned char kFreezeOpacity = 150;
// Hold and fade make 5 s, the freeze's cooldown in kindOf.
constexpr float kFreezeHold = 3;
constexpr float kFreezeFade = 2;

constexpr int kNets = 10;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// The gate for numbers from the server or a button before kindOf and entry, which both subtract
// one and index.
bool isItem(int type) { return type >= 1 && type <= ItemBox::kItems; }

std::size_t entry(int item) { return static_cast<std::size_t>(item - 1); }

// The fish is within the last stretch of its path where a lock no longer follows it.
bool nearPathEnd(const EnemyFishNode& fish)
{
    // A path of 500 points counts as ending from point 300 on; one of fewer than 200 points never
    // does.
    const int points = static_cast<int>(fish.getPath().size());
    return points >= HitPass::kLockPathEnd && fish.getCount() >= points - HitPass::kLockPathEnd;
}

// The point an armed weapon was fired at, or false when "extras" does not carry one in numbers.
bool aimedPoint(const ParamObject& params, Vec2& point)
{
    ParamObject* extras = params.GetParamObject(ParamsKey::EXTRAS);
    if (!extras) return false;
    const rapidjson::Value& aim = extras->getRoot();
    // Both members are tested before either is read, so a missing or non-numeric coordinate gives
    // false.
    for (const std::string& key : {ParamsKey::VX, ParamsKey::VY}) {
        const auto member = aim.FindMember(key.c_str());
        if (member == aim.MemberEnd() || !member->value.IsNumber()) return false;
    }
    point = Vec2{static_cast<float>(extras->GetDouble(ParamsKey::VX)), static_cast<float>(extras->GetDouble(ParamsKey::VY))};
    // A number too large for a float is refused here as well. point has been written by now, so
    // callers use it only on true.
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

RoomItems::RoomItems(RoomHost& host, const RoomSeats& seats, const RoomFish& sea, RoomKills& kills)
    : _host(host), _seats(seats), _sea(sea), _kills(kills)
{
}

// Creates each effect once, hidden, and the handlers show and restart the same nodes for later
// uses. A use therefore loads no skeleton, and two uses of one effect share its node.
void RoomItems::buildItemsAndEffects()
{
    Node& room = _host.roomNode();
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 centre{window.width / 2, window.height / 2};
    for (int seat = 0; seat < UserNode::kSeats; ++seat) {
        RefPtr<Torpedo>& torpedo = _torpedoes[static_cast<std::size_t>(seat)];
        torpedo = Torpedo::createTorpedo(Vec2{1, 1}, Torpedo::kItemBounces, "");
        torpedo->setVisible(false);
        // Only the owner's room ends a torpedo's item, after the torpedo's last hit report.
        torpedo->setOnSpent([this, seat](const std::string& itemId) {
            if (isMine(seat)) _torpedoRequests.add(Command::GAME + Command::CONFIRM_ITEM_TIME_OUT, timeOutOf(itemId));
        });
        room.addChild(torpedo, RoomZ::kTorpedoes);
    }
    // This tick is what empties the torpedo's queue; it stops with the room's node.
    room.schedule([this](float dt) { _torpedoRequests.tick(dt); }, "torpedo_requests");
    _box = ItemBox::build(&room, [this](int item) { useItemButton(item); });
    addRoomButtonTouch(_box.box, [this] { _box.togglePanel(); });
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerBack::create([this] {
        if (!_box.isPanelOpen()) return false;
        _box.closePanel();
        return true;
    }),
                                                                                       _box.panel);

    _bomb = SkeletonAnimation::createWithJsonFile("res/hd/bom.json", "res/hd/bom.atlas", 2);
    _thunder = SkeletonAnimation::createWithJsonFile("res/hd/thunder.json", "res/hd/thunder.atlas", 1);
    // Fitted to the window in height only: 1 at a height of 1280, 0.75 at 960.
    _thunder->setScaleY(window.height / 1280);
    for (SkeletonAnimation* skeleton : {_bomb.get(), _thunder.get()}) {
        skeleton->setPosition(centre);
        skeleton->setVisible(false);
        room.addChild(skeleton, RoomZ::kEffects);
    }
    _freeze = Sprite::create("res/cross/broken-freeze.png");
    _freeze->setPosition(centre);
    _freeze->setVisible(false);
    room.addChild(_freeze, RoomZ::kEffects);
    _freezeParticles = ParticleSystem::create("particle_texture.plist");
    _freezeParticles->setPosition(centre);
    _freezeParticles->stopSystem();
    room.addChild(_freezeParticles, RoomZ::kEffects);
    for (int i = 0; i < kNets; ++i) {
        SkeletonAnimation* net = SkeletonAnimation::createWithJsonFile("res/hd/tronsang.json", "res/hd/tronsang.atlas", 1);
        net->setVisible(false);
        room.addChild(net, RoomZ::kEffects);
        _nets.push_back(net);
    }
}

// --- what the room holds ---

bool RoomItems::isMine(int seat) const { return seat == _seats.getMySeat(); }

int RoomItems::getItemCount(int item) const
{
    return isItem(item) ? _counts[entry(item)] : 0;
}

const std::vector<std::string>& RoomItems::getItemIds(int item) const
{
    // A static empty list, since the function returns a reference that must stay valid after it.
    static const std::vector<std::string> none;
    return isItem(item) ? _ids[entry(item)] : none;
}

Torpedo* RoomItems::getTorpedo(int seat) const
{
    // createTorpedoEffect tests for the nullptr of a seat out of range; torpedoIsReady does not
    // need to, as useItemButton has found the local seat's node first.
    if (seat < 0 || seat >= UserNode::kSeats) return nullptr;
    return _torpedoes[static_cast<std::size_t>(seat)].get();
}

SkeletonAnimation* RoomItems::getNet(int index) const
{
    return index >= 0 && index < static_cast<int>(_nets.size()) ? _nets[static_cast<std::size_t>(index)].get() : nullptr;
}

const Torpedo* RoomItems::torpedoInWater() const
{
    return _torpedoOn ? getTorpedo(_seats.getMySeat()) : nullptr;
}

const std::string& RoomItems::lockTarget() const
{
    static const std::string nothingLocked;
    // _lockedFishId can outlast the lock (see endLockTarget), so _lockOn decides whether it
    // counts.
    return _lockOn ? _lockedFishId : nothingLocked;
}

// --- the item buttons ---

bool RoomItems::bombIsIdle(const UserNode&) const { return !_bomb->isVisible(); }

// The idle checks read the effect's visibility: an effect still on screen, from this seat or
// another, refuses a new use until it is hidden.
bool RoomItems::freezeIsIdle(const UserNode&) const { return !_freeze->isVisible(); }

bool RoomItems::thunderIsIdle(const UserNode&) const { return !_thunder->isVisible(); }

bool RoomItems::cannonPlays(const UserNode& mine) const { return mine.getGState() == UserNode::PS_PLAYING; }

bool RoomItems::torpedoIsReady(const UserNode& mine) const
{
    return !getTorpedo(_seats.getMySeat())->getTShoot() && cannonPlays(mine);
}

bool RoomItems::hasBiggestFish(const UserNode&) const { return _sea.getIDFishMax() != nullptr; }

// Calls through the pointer untested: useItemButton has just run hasBiggestFish in the same call,
// and no frame passes in between.
std::string RoomItems::biggestFishId() const { return _sea.getIDFishMax()->getUID(); }

// The stock is two records, a count for the badge and the ids to spend. A direct item spends both
// now. An armed one lowers the count now and leaves its id for fireArmedItem, so between arming
// and firing ids is one longer than the count.
void RoomItems::useItemButton(int item)
{
    UserNode* node = _seats.mine();
    if (!isBuilt() || !isItem(item) || !node) return;
    int& count = _counts[entry(item)];
    std::vector<std::string>& ids = _ids[entry(item)];
    // A non-zero _timer means a cooldown is running; endItemCooldown puts it back to exactly 0,
    // whatever the last tick left.
    if (count <= 0 || ids.empty() || _timer != 0) return;
    const Kind& kind = kindOf(item);
    // A refusing check costs nothing: it comes before the count, the ids and the request are
    // touched.
    if (kind.check && !(this->*kind.check)(*node)) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->OtherUse));
        return;
    }
    if (kind.arm) {
        // Armed only: the next shot asks for it.
        (node->*kind.arm)();
        _box.setCount(item, --count);
        _box.closePanel();
        return;
    }
    // The id picked up last goes first.
    const std::string itemId = ids.back();
    ids.pop_back();
    ParamObject* params = ParamObject::create();
    if (kind.target) params->PutParamObject(ParamsKey::EXTRAS, (this->*kind.target)());
    sendItemUse(itemId, params);
    _box.setCount(item, --count);
    _box.closePanel();
    // The lock's cooldown waits for the answer in useLockTarget, since the lock may fail there;
    // the other direct items start it with the request.
    if (!kind.target) startItemCooldown(item, itemId);
}

// Sends the armed item with its target point. The count was lowered at arming, so only the id is
// spent here.
void RoomItems::fireArmedItem(int item, const Vec2& at)
{
    std::vector<std::string>& ids = _ids[entry(item)];
    // The cannon stays armed until the answer to the first shot changes its state; the shots
    // before that answer find the item's cooldown running and spend no other item.
    if (ids.empty() || _timer != 0) return;
    const std::string itemId = ids.back();
    ids.pop_back();
    ParamObject* params = ParamObject::create();
    params->PutParamObject(ParamsKey::EXTRAS, at.x, at.y);
    sendItemUse(itemId, params);
    // Before the answer can come, as the laser's report later reads the point stored here.
    if (const auto fired = kindOf(item).fired) (this->*fired)(at);
    startItemCooldown(item, itemId);
}

void RoomItems::keepLaserAim(const Vec2& at) { _aimPoint = at; }

// --- requests ---

void RoomItems::sendItemUse(const std::string& itemId, ParamObject* params)
{
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    params->PutUtfString(ParamsKey::SIGN, md5(itemId + Config::CLIENT_KEY));
    Connector::getInstance()->send(Command::GAME + Command::USE_ITEM, params);
}

ParamObject* RoomItems::hitsOf(const std::string& itemId, const std::vector<std::string>& fishIds)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    params->PutParamStringArray(ParamsKey::FISH_LIST, fishIds);
    params->PutUtfString(ParamsKey::SIGN, md5(itemId + Config::CLIENT_KEY));
    return params;
}

ParamObject* RoomItems::timeOutOf(const std::string& itemId)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ITEM_ID, itemId);
    return params;
}

// An empty list is sent too, as a net or laser that caught nothing still ends with a report.
void RoomItems::sendItemHits(const std::string& itemId, const std::vector<std::string>& fishIds)
{
    Connector::getInstance()->send(Command::GAME + Command::FIRE_HIT_ITEM, hitsOf(itemId, fishIds));
}

void RoomItems::confirmItemTimeOut(const std::string& itemId)
{
    Connector::getInstance()->send(Command::GAME + Command::CONFIRM_ITEM_TIME_OUT, timeOutOf(itemId));
}

void RoomItems::reportTorpedoHit(EnemyFishNode& fish)
{
    // Carries _torpedoItemId, the id from the server's answer, since _runningId may already be
    // cleared when a late hit comes.
    _torpedoRequests.add(Command::GAME + Command::FIRE_HIT_ITEM, hitsOf(_torpedoItemId, {fish.getUID()}));
}

// --- the cooldown ---

void RoomItems::startItemCooldown(int item, const std::string& itemId)
{
    // Set before the schedule, because the tick finds its kind, its id and its time in these three
    // fields.
    _running = item;
    _runningId = itemId;
    _timer = kindOf(item).cooldown;
    _box.showTimer(item);
    // The tick lives on the pie under the name "run", which endItemCooldown uses to stop it.
    _box.pie->schedule([this](float dt) { tickItemCooldown(dt); }, "run");
}

void RoomItems::tickItemCooldown(float dt)
{
    const Kind& kind = kindOf(_running);
    // A copy, because endItemCooldown clears _runningId before the closing hook needs the id.
    const std::string itemId = _runningId;
    const Progress progress = kind.tick ? (this->*kind.tick)(dt) : clockTick(dt);
    _box.pie->setPercentage(progress.percent);
    if (!progress.over) return;
    endItemCooldown();
    if (kind.cooldownEnd) (this->*kind.cooldownEnd)(itemId);
}

RoomItems::Progress RoomItems::clockTick(float dt)
{
    _timer -= dt;
    // The gold boost's 15 s with 9 s left give 60 percent.
    return {_timer / kindOf(_running).cooldown * 100, _timer <= 0};
}

RoomItems::Progress RoomItems::bombTick(float)
{
    // 1 s in steps of 0.016 lasts 63 frames: 62 leave 0.008 s.
    return clockTick(kBombTick);
}

RoomItems::Progress RoomItems::lockTick(float dt)
{
    Progress progress = clockTick(dt);
    const EnemyFishNode* fish = _sea.findFish(_lockedFishId);
    // The lock also ends early when its fish has left the layer, is dead or nears the end of its
    // path; the same three tests stop the gun's turning in createLockEffect.
    progress.over = progress.over || !fish || fish->getFDead() || nearPathEnd(*fish);
    return progress;
}

RoomItems::Progress RoomItems::torpedoTick(float dt)
{
    // The time runs down but decides nothing: the pie shows the share of bounces left, and half of
    // kItemBounces shows as 50.
    _timer -= dt;
    // A torpedo of this item already put away has used all its bounces.
    const Torpedo* torpedo = getTorpedo(_seats.getMySeat());
    // The id comparison keeps a torpedo still waiting for its launch, with an older id, from
    // counting as put away.
    return {static_cast<float>(torpedo->getNBounce()) / Torpedo::kItemBounces * 100,
            torpedo->getNBounce() < 1 || (torpedo->getTID() == _runningId && !torpedo->getTShoot())};
}

void RoomItems::reportNetCatch(const std::string& itemId)
{
    sendItemHits(itemId, _netFishIds);
    _netFishIds.clear();
    confirmItemTimeOut(itemId);
}

// Only the gun's state is put back here; the confirmation comes from the torpedo's own onSpent
// callback, behind its last hit.
void RoomItems::torpedoSpent(const std::string&)
{
    if (UserNode* node = _seats.mine()) node->setGState(UserNode::PS_PLAYING);
}

// Clears the cooldown without running cooldownEnd, so abandonItem can use it without a report
// going out.
void RoomItems::endItemCooldown()
{
    _box.pie->unschedule("run");
    _timer = 0;
    _running = 0;
    _runningId.clear();
    _box.hideTimer();
}

void RoomItems::abandonItem(const std::string& itemId)
{
    // A refusal of some other item, or one that comes after the cooldown ended, must not stop the
    // item now running.
    if (_running == 0 || itemId != _runningId) return;
    // Taken before endItemCooldown sets _running to 0.
    const Kind& kind = kindOf(_running);
    endItemCooldown();
    UserNode* node = _seats.mine();
    if (node && kind.abandon) (this->*kind.abandon)(*node);
}

void RoomItems::abandonTorpedo(UserNode& mine)
{
    _torpedoOn = false;
    mine.shootTorpedo(); // puts the launcher away
    mine.setGState(UserNode::PS_PLAYING);
}

void RoomItems::abandonLaser(UserNode& mine) { mine.unsetKamejoko(); }

// --- the server's item messages ---

void RoomItems::onPickUpItem(ParamObject* params)
{
    if (!isBuilt()) return;
    const std::string itemId = params->GetUtfString(ParamsKey::ITEM_ID);
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    const int seat = params->GetInt(ParamsKey::SEAT);
    const std::string fishId = params->GetUtfString(ParamsKey::FISH_ID);
    AudioManager::getInstance()->playSound(SoundName::GET_ITEM_2);
    createItemEff(type, seat, itemId, fishId);
}

void RoomItems::createItemEff(int type, int seat, const std::string& itemId, const std::string& fishId)
{
    // A type the client has no item for has no picture, count or id to keep.
    if (!isItem(type) || itemId.empty()) return;
    EnemyFishNode* fish = _sea.findFish(fishId);
    UserNode* node = _seats.getSeat(seat);
    if (!fish || !node) return;
    Sprite* sparkle = Sprite::createWithSpriteFrameName("effect_item_1.png");
    if (Animation* animation = cachedFrameAnimation("itemeff", "effect_item_", 4, kPickUpFrame))
        sparkle->runAction(RepeatForever::create(Animate::create(animation)));
    sparkle->setPosition(fish->getPosition());
    _host.roomNode().addChild(sparkle, RoomZ::kPickUps);
    Sprite* picture = Sprite::createWithSpriteFrameName(ItemBox::picture(type));
    const Size size = sparkle->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    sparkle->addChild(picture);
    // The item joins the stock only on landing, 2 + 1.5 = 3.5 s after the message.
    sparkle->runAction(Sequence::create(DelayTime::create(kPickUpWait),
                                        EaseBackInOut::create(MoveTo::create(kPickUpFlight, node->getPosition())),
                                        CallFunc::create([this, type, seat, itemId] {
                                            if (!isMine(seat)) return;
                                            int& count = _counts[entry(type)];
                                            _box.setCount(type, ++count);
                                            _ids[entry(type)].push_back(itemId);
                                        }),
                                        RemoveSelf::create()));
}

void RoomItems::onUseItem(ParamObject* params)
{
    if (!isBuilt()) return;
    const std::string itemId = params->GetUtfString(ParamsKey::ITEM_ID);
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    const int seat = params->GetInt(ParamsKey::SEAT);
    if (!params->GetBool(ParamsKey::SUCCESS)) {
        Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        abandonItem(itemId);
        return;
    }
    UserNode* node = _seats.getSeat(seat);
    if (!node || !isItem(type)) return;
    // The Use is good for this call alone, so the handlers copy the id into the steps they run
    // later. Freeze has no use hook and does nothing here.
    if (const auto use = kindOf(type).use) (this->*use)(Use{itemId, seat, *node, *params});
}

void RoomItems::createBoomEffect(const Use& use)
{
    if (_bomb->isVisible()) return;
    _host.roomNode().runAction(
        Sequence::create(DelayTime::create(kShakeDelay), ScreenShake::actionWithDuration(kShakeSeconds, kShakeStrength)));
    _bomb->setVisible(true);
    _bomb->setAnimation(0, "bom", false);
    if (!isMine(use.seat)) return;
    // The fish are listed at the moment of the answer, unlike the thunder's, which are listed when
    // its delay ends.
    sendItemHits(use.itemId, _sea.everyFishId());
    _host.runAfter(kBombConfirmDelay, [this, itemId = use.itemId] { confirmItemTimeOut(itemId); });
}

void RoomItems::useGoldBoost(const Use& use) { use.node.setEffectGold(); }

// Pairs mermaid i with net i, for the seat that used the item. Each pair runs three stages: the
// trap is shot after 2/3 s, the fish dies 0.2 s later, and the net then waits and flies home. The
// local seat's ids wait in _netFishIds for reportNetCatch.
void RoomItems::createNetEffect(const Use& use)
{
    const int seat = use.seat;
    const std::vector<EnemyFishNode*> mermaids = _sea.getMermaid();
    // Ids left from an earlier net must not be reported again, even when no mermaid is found now.
    if (isMine(seat)) _netFishIds.clear();
    if (mermaids.empty()) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->NoMermaid));
        return;
    }
    for (std::size_t i = 0; i < mermaids.size() && i < _nets.size(); ++i) {
        EnemyFishNode* fish = mermaids[i];
        const std::string uid = fish->getUID();
        if (isMine(seat)) _netFishIds.push_back(uid);
        SkeletonAnimation* net = _nets[i].get();
        // The net may still be flying home from its last use.
        net->stopAllActions();
        net->setVisible(true);
        net->setAnimation(0, "tronsang", true);
        net->setPosition(fish->getPosition());
        // Dead from now on for lockTick and swimAway, though it is still in the layer.
        fish->setFDead(true);
        // The seat or the fish may be gone by the time each step comes: both are looked up again.
        const int spear = static_cast<int>(i);
        _host.roomNode().runAction(Sequence::create(
            DelayTime::create(kNetTrapDelay), CallFunc::create([this, seat, uid, spear] {
                UserNode* node = _seats.getSeat(seat);
                EnemyFishNode* caught = _sea.findFish(uid);
                if (node && caught) node->shootTrap(caught->getPosition(), spear);
            }),
            DelayTime::create(kNetCatchDelay), CallFunc::create([this, seat, uid, net] {
                UserNode* node = _seats.getSeat(seat);
                // With the seat gone the net keeps its place and just hides.
                const Vec2 home = node ? node->getPosition() : net->getPosition();
                if (EnemyFishNode* caught = _sea.findFish(uid)) caught->fishDieByPlayer(home);
                if (node) node->unsetTrap();
                net->runAction(Sequence::create(DelayTime::create(kNetReturnWait),
                                                MoveTo::create(kNetReturnSeconds, home), Hide::create()));
            })));
    }
}

void RoomItems::useLockTarget(const Use& use)
{
    ParamObject* extras = use.params.GetParamObject(ParamsKey::EXTRAS);
    const bool locked = createLockEffect(extras ? extras->GetUtfString(ParamsKey::FISH_ID) : "", use.seat);
    // An item pressed while the lock's answer was on its way keeps its own cooldown (and the
    // report at its end); the server then ends the lock by itself.
    if (locked && isMine(use.seat) && _running == 0) startItemCooldown(Item::LOCK_TARGET, use.itemId);
}

// Shows the lock and keeps the seat's gun turned to the fish. The fish is looked up by id on each
// tick, as it may leave the layer while the lock lasts.
bool RoomItems::createLockEffect(const std::string& fishId, int seat)
{
    EnemyFishNode* fish = _sea.findFish(fishId);
    UserNode* node = _seats.getSeat(seat);
    if (!fish || !node) return false;
    _lockOn = true;
    _lockedFishId = fishId;
    fish->setLockVisible(true);
    node->setGState(UserNode::PS_LOCK_TARGET);
    node->schedule(
        [this, node, fishId](float) {
            const EnemyFishNode* locked = _sea.findFish(fishId);
            // Once the fish is lost only the turning stops; the lock state stays until
            // endLockTarget.
            if (locked && !locked->getFDead() && !nearPathEnd(*locked)) node->setLockTarget(locked->getPosition());
            else node->unschedule("rotate");
        },
        "rotate");
    return true;
}

void RoomItems::useTorpedo(const Use& use)
{
    Vec2 aim;
    // An answer without a usable point cannot be flown, so the own cooldown is given up and the
    // gun put back through abandonTorpedo.
    if (!aimedPoint(use.params, aim)) {
        if (isMine(use.seat)) abandonItem(use.itemId);
        return;
    }
    if (isMine(use.seat)) {
        // The answer names the item, whether or not this room's tap asked for it.
        _torpedoOn = true;
        _torpedoItemId = use.itemId;
    }
    use.node.shootTorpedo();
    createTorpedoEffect(use.itemId, aim, use.seat);
}

void RoomItems::createTorpedoEffect(const std::string& itemId, const Vec2& target, int seat)
{
    UserNode* node = _seats.getSeat(seat);
    Torpedo* torpedo = getTorpedo(seat);
    if (!node || !torpedo) return;
    const Vec2 muzzle = node->gunOrigin();
    const Vec2 d = target - muzzle;
    // Going through the angle gives a vector of length 1 and still works for a target on the
    // muzzle itself, where atan2 returns 0 and the torpedo flies to the right.
    const float a = std::atan2(d.y, d.x);
    const Vec2 direction{std::cos(a), std::sin(a)};
    // The gun turns in its seat's space, the torpedo in the room's.
    node->getGunMain()->setRotation(node->aimAngle(target));
    // The rotation is the negated angle in degrees: straight up, pi / 2, becomes -90. The id goes
    // along so that torpedoTick and onSpent know which item is flying.
    torpedo->setTorpedo(direction, -a * kDegreesPerRadian, Torpedo::kItemBounces, itemId);
    // Starts one gun width along the shot: direction (0, 1) and a width of 100 put it 100 above
    // the muzzle.
    torpedo->setPosition(muzzle + direction * node->getGunMain()->getContentSize().width);
}

void RoomItems::useLaser(const Use& use)
{
    Vec2 aim;
    if (!aimedPoint(use.params, aim)) {
        if (isMine(use.seat)) abandonItem(use.itemId);
        return;
    }
    createLazeEffect(use.itemId, aim, use.seat);
}

// The beam is drawn for any seat, the report made for the local one. It tests the fish where they
// are after 3 s, not where they were at the shot.
void RoomItems::createLazeEffect(const std::string& itemId, const Vec2& target, int seat)
{
    UserNode* node = _seats.getSeat(seat);
    if (!node) return;
    node->shootKamejoko(target);
    if (!isMine(seat)) return;
    _host.runAfter(kLaserReportDelay, [this, itemId] {
        std::vector<std::string> crossed;
        if (UserNode* shooter = _seats.mine()) {
            for (Node* child : _sea.getFishLayer()->getChildren()) {
                auto* fish = static_cast<EnemyFishNode*>(child);
                // The line runs from the seat's position to the point keepLaserAim stored.
                if (fish->getPolyFish()->intersectLinePoly(shooter->getPosition(), _aimPoint))
                    crossed.push_back(fish->getUID());
            }
        }
        sendItemHits(itemId, crossed);
        confirmItemTimeOut(itemId);
    });
}

void RoomItems::createThunderEffect(const Use& use)
{
    _thunder->setVisible(true);
    // Loops until hidden: by the report below for the local seat, by hideThunder for another.
    _thunder->setAnimation(0, "thunder", true);
    if (!isMine(use.seat)) return;
    _host.runAfter(kThunderReportDelay, [this, itemId = use.itemId] {
        _thunder->setVisible(false);
        sendItemHits(itemId, _sea.everyFishId());
        confirmItemTimeOut(itemId);
    });
}

void RoomItems::onFishDeadItem(ParamObject* params)
{
    if (!isBuilt()) return;
    const RoomKills::Kill kill = _kills.takeKill(params);
    UserNode* node = _seats.getSeat(kill.seat);
    if (!node) return;
    // The balance is set even when none of the listed fish is still in the layer.
    node->setMoneyInfo(kill.balance);
    // The message's payout is the item's total, counted once in the balance; each fish shows its own.
    for (ParamObject* killed : params->GetParamObjectArray(ParamsKey::FISH_LIST)) {
        EnemyFishNode* fish = _sea.findFish(killed->GetUtfString(ParamsKey::FISH_ID));
        if (!fish) continue;
        RoomKills::Kill ofFish = kill;
        ofFish.payout = killed->GetInt(ParamsKey::MONEY);
        _kills.showKill(ofFish, *fish, *node, RoomKills::Style::ITEM);
    }
}

void RoomItems::onItemTimeOut(ParamObject* params)
{
    if (!isBuilt()) return;
    const int type = params->GetInt(ParamsKey::ITEM_TYPE);
    UserNode* node = _seats.getSeat(params->GetInt(ParamsKey::SEAT));
    if (!node || !isItem(type)) return;
    // Net and freeze have no timeOut hook; they end by their own actions.
    if (const auto timeOut = kindOf(type).timeOut) (this->*timeOut)(*node);
}

void RoomItems::hideBomb(UserNode&) { _bomb->setVisible(false); }

void RoomItems::endGoldBoost(UserNode& node) { node.unEffectGold(); }

void RoomItems::endLockTarget(UserNode& node)
{
    node.unschedule("rotate");
    node.unsetLockTarget();
    _lockOn = false;
    // The id is cleared only with the fish still there; a leftover id is not handed out, since
    // lockTarget looks at _lockOn first.
    if (EnemyFishNode* fish = _sea.findFish(_lockedFishId)) {
        fish->setLockVisible(false);
        _lockedFishId.clear();
    }
}

void RoomItems::endTorpedo(UserNode& node)
{
    // Another seat's torpedo ending leaves the own one in the water.
    if (node.getGSelf()) _torpedoOn = false;
}

void RoomItems::endLaser(UserNode& node) { node.unsetKamejoko(); }

void RoomItems::hideThunder(UserNode&) { _thunder->setVisible(false); }

void RoomItems::onChangeItemState(ParamObject* params)
{
    if (!isBuilt() || params->GetInt(ParamsKey::ITEM_STATE) != 1) return;
    createFreezeEffect();
}

void RoomItems::createFreezeEffect()
{
    for (Node* child : _sea.getFishLayer()->getChildren()) static_cast<EnemyFishNode*>(child)->fizzFreezeEffect();
    _freeze->stopAllActions();
    _freeze->setVisible(true);
    // FadeOut left it transparent last time.
    _freeze->setOpacity(kFreezeOpacity);
    _freezeParticles->resetSystem();
    AudioManager::getInstance()->playSound(SoundName::COUNTDOWN);
    _host.roomNode().runAction(Sequence::create(DelayTime::create(kFreezeHold),
                                                CallFunc::create([this] { _freeze->runAction(FadeOut::create(kFreezeFade)); }),
                                                DelayTime::create(kFreezeFade), CallFunc::create([this] {
                                                    // Hidden and not just transparent, because
                                                    // freezeIsIdle reads the visibility.
                                                    _freeze->setVisible(false);
                                                    _freezeParticles->stopSystem();
                                                })));
}
