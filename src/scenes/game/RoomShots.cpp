/*
 * Turns a held finger into "fire" requests and the server's answers into bullets, money and kills.
 * The frame's update calls userShooting, which asks the server through queueFire, draws a shot
 * locally or hands an armed item to RoomItems. The count _pendingFire links the two directions:
 * queueFire raises it, and onFire or the dropped-request listener lowers it. Hits found by hitPass
 * go back to the server through reportHit, and the payout arrives later in onFishDead.
 * buildBulletLayer must run before a shot is drawn or hitPass is called, because both dereference
 * _ring.
 */
#include "scenes/game/RoomShots.h"

#include "scenes/game/ItemBox.h"
#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomFish.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomItems.h"
#include "scenes/game/RoomKills.h"
#include "scenes/game/RoomSeats.h"
#include "scenes/game/RoomZOrder.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "net/Response.h"
#include "objects/EnemyFishNode.h"
#include "objects/GunTable.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "ui/Toast.h"
#include "utils/Utility.h"

#include "engine/Director.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// What a balance's low 32 bits say: the room keeps and shows balances as 32-bit numbers.
int lowBits(int64_t balance)
{
    // Wraps modulo 2^32 instead of clamping: 4294967301 becomes 5, and 3000000000 becomes
    // -1294967296. The step through uint32_t drops the high half before the sign is applied.
    return static_cast<int32_t>(static_cast<uint32_t>(balance));
}

// Ids 2 to 6 map to the sound numbered one lower; ids 0, 1 and unknown ones fall back to GUN_0.
const SoundName& gunSound(int gunId)
{
    switch (gunId) {
    case 2: return SoundName::GUN_1;
    case 3: return SoundName::GUN_2;
    case 4: return SoundName::GUN_3;
    case 5: return SoundName::GUN_4;
    case 6: return SoundName::GUN_5;
    default: return SoundName::GUN_0;
    }
}

// The aimed point of a shot's answer ("speed" carries the point, not a velocity).
Vec2 aimOf(const ParamObject& shot)
{
    ParamObject* speed = shot.GetParamObject(ParamsKey::SPEED);
    // An answer without the point aims at the origin rather than failing.
    if (!speed) return Vec2::ZERO;
    return Vec2{static_cast<float>(speed->GetDouble(ParamsKey::VX)), static_cast<float>(speed->GetDouble(ParamsKey::VY))};
}

} // namespace

// The collaborators are kept as references, so they must outlive this object. The first callback
// captures this while _ring is still null, which is fine as long as HitPass calls it from run and
// not while being built.
RoomShots::RoomShots(RoomHost& host, int mode, const RoomSeats& seats, const RoomFish& sea, RoomItems& items,
                     RoomKills& kills)
    : _host(host), _mode(mode), _seats(seats), _sea(sea), _items(items), _kills(kills),
      _hits([this](Bullet& bullet, EnemyFishNode& fish) { reportHit(bullet, fish); },
            [&items](EnemyFishNode& fish) { items.reportTorpedoHit(fish); })
{
}

void RoomShots::buildBulletLayer()
{
    _bulletLayer = Node::create();
    _host.roomNode().addChild(_bulletLayer, RoomZ::kBullets, kBulletLayerTag);
    _ring = std::make_unique<BulletRing>(_bulletLayer);
}

void RoomShots::listenForDroppedRequests()
{
    // Requests dropped on the way back from the background never reach the server, so the
    // "fire"s among them will never be answered.
    EventListenerCustom* listener =
        EventListenerCustom::create(GameTransition::REQUESTS_DROPPED_EVENT, [this](EventCustom* event) {
            const auto* dropped = static_cast<const std::vector<RefPtr<Response>>*>(event->getUserData());
            if (!dropped) return;
            // A dropped "fire" gives back its slot in the count. Without this, three lost requests
            // would leave _pendingFire at the limit and queueFire would not be called again. The
            // floor of 0 keeps a surplus from allowing more than three waiting requests.
            for (const RefPtr<Response>& request : *dropped)
                if (request->getParams() && Connector::commandOf(*request->getParams()) == Command::FIRE)
                    _pendingFire = std::max(0, _pendingFire - 1);
        });
    // The callback uses this object, so the object must live as long as the room node the listener
    // is tied to.
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, &_host.roomNode());
}

// --- the finger ---

void RoomShots::holdFinger(const Vec2& at)
{
    // Nothing is fired here: the shot comes from the next update that finds the interval passed.
    _touchHeld = true;
    _touchPos = at;
}

void RoomShots::moveFinger(const Vec2& at) { _touchPos = at; }

void RoomShots::liftFinger() { _touchHeld = false; }

void RoomShots::update(float dt)
{
    // The timer also runs while no finger is down, so a touch after a pause of 0.23 s or more
    // fires on the next frame. A frame of 1 s still gives one shot, not four, because userShooting
    // resets the timer to 0 and drops the rest.
    _shootTimer += dt;
    if (_touchHeld && _shootTimer >= kShotInterval) userShooting();
}

void RoomShots::userShooting()
{
    // Reset before the checks, so an attempt that fires nothing also uses up the interval.
    _shootTimer = 0;
    UserNode* node = _seats.mine();
    if (!node) return;
    if (!node->getGMuster()) {
        node->setGMuster(true);
        node->musterGun();
    }
    // Challenge rooms draw no local shots and ignore the armed and locked states; with three
    // requests waiting the shot is simply skipped.
    if (_mode == MODE_CHALLENGE) {
        if (node->getGState() == UserNode::PS_PLAYING && _pendingFire < kMaxPendingFire) queueFire(_touchPos, "");
        return;
    }
    switch (node->getGState()) {
    case UserNode::PS_PLAYING:
        if (_pendingFire < kMaxPendingFire) queueFire(_touchPos, "");
        else drawLocalShot(node, _touchPos);
        break;
    case UserNode::PS_LASER_ARMED: _items.fireArmedItem(ItemBox::LASER, _touchPos); break;
    case UserNode::PS_TORPEDO_ARMED: _items.fireArmedItem(ItemBox::TORPEDO, _touchPos); break;
    case UserNode::PS_LOCK_TARGET:
        // A lock whose fish is no longer in the sea fires nothing. Otherwise the fish's current
        // position replaces the finger's.
        if (EnemyFishNode* fish = _sea.findFish(_items.getLockedFishId())) {
            if (_pendingFire < kMaxPendingFire) queueFire(fish->getPosition(), fish->getUID());
            else drawLocalShot(node, fish->getPosition());
        }
        break;
    default: break;
    }
}

void RoomShots::queueFire(const Vec2& target, const std::string& lockedFishId)
{
    ParamObject* params = ParamObject::create();
    params->PutDouble(ParamsKey::VX, target.x);
    params->PutDouble(ParamsKey::VY, target.y);
    if (!lockedFishId.empty()) params->PutParamObject(ParamsKey::EXTRAS, lockedFishId);
    Connector::getInstance()->sendQueue(Command::GAME + Command::FIRE, params);
    // Must stay paired with one decrement per request, in onFire or in the dropped-request
    // listener.
    ++_pendingFire;
}

void RoomShots::drawLocalShot(UserNode* node, const Vec2& target)
{
    // The cost is taken off the displayed amount and Info stays as it is, since the server has not
    // confirmed the shot. With 1000 gold and a cost of 50, two local shots in a row both show 950.
    // A gun type missing from the table costs 0.
    const Gun* gun = GunTable::byType(node->getGType());
    const int cost = gun ? gun->cost : 0;
    node->setMoneyInfo((_mode == MODE_FREE ? Info::GOLD : Info::MONEY) - cost);
    node->shoot(*_ring, _seats.getMySeat(), true, target, "");
}

// --- the hit pass ---

void RoomShots::hitPass()
{
    _hits.run(*_sea.getFishLayer(), *_ring, _items.torpedoInWater(), _items.lockTarget());
}

void RoomShots::reportHit(Bullet& bullet, EnemyFishNode& fish)
{
    AudioManager::getInstance()->playSound(SoundName::BANTRUNG_2);
    // Hits by other seats' bullets and by fake ones are shown but not sent; a fake bullet has no
    // server id to report.
    if (bullet.getBSelf() == _seats.getMySeat() && !bullet.getBFake()) {
        ParamObject* params = ParamObject::create();
        params->PutUtfString(ParamsKey::BULLET_ID, bullet.getBID());
        params->PutUtfString(ParamsKey::FISH_ID, fish.getUID());
        // The digest covers bullet id, fish id and client key joined in this order with no
        // separator; another order gives another value.
        params->PutUtfString(ParamsKey::SIGN, md5(bullet.getBID() + fish.getUID() + Config::CLIENT_KEY));
        Connector::getInstance()->send(Command::GAME + Command::FIRE_HIT, params);
    }
    bullet.headShoot();
    fish.fishBeShoot();
}

// --- the server's answers ---

void RoomShots::showShot(ParamObject* params, int shooterSeat)
{
    // The message's seat picks the cannon and the purse, while shooterSeat is what the bullet
    // itself carries. reportHit later compares that seat with the local one.
    UserNode* node = _seats.getSeat(params->GetInt(ParamsKey::SEAT));
    if (!node) return;
    const int balance = lowBits(params->GetLong(_mode == MODE_FREE ? ParamsKey::GOLD : ParamsKey::MONEY));
    _seats.showMoney(*node, balance, params->GetInt(ParamsKey::CL_AMOUNT_BULLET), params->GetInt(ParamsKey::CL_MONEY));

    const std::string bulletId = params->GetUtfString(ParamsKey::BULLET_ID);
    // The money above is already updated when the locked fish turns out to be gone, so the balance
    // stays right even though no bullet flies.
    if (params->ContainsKey(ParamsKey::EXTRAS)) {
        // Aimed at a locked fish: where it is now. A fish already gone takes no shot.
        ParamObject* extras = params->GetParamObject(ParamsKey::EXTRAS);
        EnemyFishNode* fish = extras ? _sea.findFish(extras->GetUtfString(ParamsKey::FISH_ID)) : nullptr;
        if (fish) node->shoot(*_ring, shooterSeat, false, fish->getPosition(), bulletId);
        return;
    }
    node->shoot(*_ring, shooterSeat, false, aimOf(*params), bulletId);
}

void RoomShots::onFire(ParamObject* params)
{
    // Lowered before the outcome is looked at, because a refusal answers a request too.
    _pendingFire = std::max(0, _pendingFire - 1);
    // The mere presence of the key marks a refusal here, whatever its value: the message is shown,
    // and neither balance nor bullet changes.
    if (params->ContainsKey(ParamsKey::SUCCESS)) {
        if (_seats.mine()) {
            AudioManager::getInstance()->playSound(SoundName::HETDAN);
            Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        }
        return;
    }
    // The stored balance follows the room's mode, and drawLocalShot subtracts from this same
    // value.
    const int balance = lowBits(params->GetLong(_mode == MODE_FREE ? ParamsKey::GOLD : ParamsKey::MONEY));
    if (_mode == MODE_FREE) Info::GOLD = balance;
    else Info::MONEY = balance;
    AudioManager::getInstance()->playSound(gunSound(params->GetInt(ParamsKey::GUN_ID)));
    showShot(params, _seats.getMySeat());
}

void RoomShots::onPlayerFire(ParamObject* params)
{
    showShot(params, params->GetInt(ParamsKey::SEAT));
}

void RoomShots::onFishDead(ParamObject* params)
{
    const std::string fishId = params->GetUtfString(ParamsKey::FISH_ID);
    // Taken before the seat check, so the kill is processed even when its seat is empty.
    const RoomKills::Kill kill = _kills.takeKill(params);
    UserNode* node = _seats.getSeat(kill.seat);
    if (!node) return;
    _seats.showMoney(*node, kill.balance, params->GetInt(ParamsKey::CL_AMOUNT_BULLET), params->GetInt(ParamsKey::CL_MONEY));
    // A fish that has already left the sea gets no kill display, but the seat's money has been
    // refreshed above.
    if (EnemyFishNode* fish = _sea.findFish(fishId)) _kills.showKill(kill, *fish, *node, RoomKills::Style::BULLET);
}
