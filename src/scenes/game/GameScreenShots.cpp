// The road of a shot: the finger aims, "fire" asks, the server's answer makes the bullet fly,
// the hit pass reports the local player's hits, and the server's kills pay out.

#include "scenes/game/GameScreen.h"

#include "audio/AudioManager.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/GunTable.h"
#include "objects/UserNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "ui/Toast.h"
#include "utils/Utility.h"

#include "engine/action/Actions.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kCoinFont = "fonts/canon_coin.fnt";

// What a balance's low 32 bits say: the room keeps and shows balances as 32-bit numbers.
int lowBits(int64_t balance)
{
    // The unsigned cast drops the high half, then the remaining bits are read as signed:
    // 4294967301 (2^32 + 5) gives 5, while 2147483648 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(balance));
}

const SoundName& gunSound(int gunId)
{
    // Sound numbers run one below the gun ids, so gun 6 plays GUN_5. Gun 1 and ids outside 2 to 6
    // fall back to GUN_0, so there is a sound for every id.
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
    // An answer without the SPEED object aims the shot at the origin.
    if (!speed) return Vec2::ZERO;
    return Vec2{static_cast<float>(speed->GetDouble(ParamsKey::VX)), static_cast<float>(speed->GetDouble(ParamsKey::VY))};
}

} // namespace

// --- the finger ---

bool GameScreen::onLayerTouchBegan(Touch* touch, Event*)
{
    // A touch fires nothing by itself here; it records the held flag and the aim point that
    // userShooting reads when a shot is taken.
    _fTouchHeld = true;
    _fTouchPos = touch->getLocation();
    turnOffChatLayer();
    return true;
}

void GameScreen::onLayerTouchMoved(Touch* touch, Event*)
{
    // Moving the finger shifts the aim of the next shot; requests already queued keep the point
    // they were built with.
    _fTouchPos = touch->getLocation();
}

void GameScreen::onLayerTouchEnded(Touch*, Event*)
{
    // The last aim point is kept, so a plain shot taken after release still goes there.
    _fTouchHeld = false;
}

void GameScreen::onLayerTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled touch has to clear the held flag too, or the flag would stay set with no finger
    // down.
    onLayerTouchEnded(touch, event);
}

// Takes one shot for the local seat, choosing by mode and then by seat state between a server
// request, a locally drawn shot and an armed item. The timer restarts even when nothing is fired,
// as with an empty seat or a locked fish that is gone.
void GameScreen::userShooting()
{
    _fShootTimer = 0;
    UserNode* node = getSeat(_fMySeat);
    if (!node) return;
    if (!node->getGMuster()) {
        node->setGMuster(true);
        node->musterGun();
    }
    // Challenge mode leaves before the switch: it fires only in PS_PLAYING, and at the pending
    // limit the shot is dropped instead of being drawn locally.
    if (_fMode == MODE_CHALLENGE) {
        if (node->getGState() == UserNode::PS_PLAYING && _fPendingFire < kMaxPendingFire) queueFire(_fTouchPos, "");
        return;
    }
    switch (node->getGState()) {
    case UserNode::PS_PLAYING:
        // Once kMaxPendingFire requests are unanswered, further shots are only drawn, so a slow
        // server does not make requests pile up.
        if (_fPendingFire < kMaxPendingFire) queueFire(_fTouchPos, "");
        else drawLocalShot(node, _fTouchPos);
        break;
    case UserNode::PS_LASER_ARMED: fireArmedItem(ItemBox::LASER); break;
    case UserNode::PS_TORPEDO_ARMED: fireArmedItem(ItemBox::TORPEDO); break;
    case UserNode::PS_LOCK_TARGET:
        // The fish is looked up anew for each shot, so the aim is its present position; if it is
        // gone, nothing is fired.
        if (EnemyFishNode* fish = findFish(_fLockedFishId)) {
            if (_fPendingFire < kMaxPendingFire) queueFire(fish->getPosition(), fish->getUID());
            else drawLocalShot(node, fish->getPosition());
        }
        break;
    default: break;
    }
}

void GameScreen::queueFire(const Vec2& target, const std::string& lockedFishId)
{
    ParamObject* params = ParamObject::create();
    params->PutDouble(ParamsKey::VX, target.x);
    params->PutDouble(ParamsKey::VY, target.y);
    if (!lockedFishId.empty()) params->PutParamObject(ParamsKey::EXTRAS, lockedFishId);
    Connector::getInstance()->sendQueue(Command::GAME + Command::FIRE, params);
    // Counts the request as unanswered until onFire takes one off. Sending FIRE without this step
    // would let the limit be passed.
    ++_fPendingFire;
}

void GameScreen::drawLocalShot(UserNode* node, const Vec2& target)
{
    const Gun* gun = GunTable::byType(node->getGType());
    const int cost = gun ? gun->cost : 0;
    // Only the shown balance drops; Info keeps its value until the server answers. With 1000 in
    // Info and a cost of 50 the seat shows 950, and a second local shot shows 950 again. An
    // unknown gun type costs 0.
    node->setMoneyInfo((_fMode == MODE_FREE ? Info::GOLD : Info::MONEY) - cost);
    // A local shot has no server id, so it passes true and an empty id where showShot passes false
    // and the answer's bullet id.
    node->shoot(*_ring, _fMySeat, true, target, "");
}

// --- the hit pass ---

void GameScreen::hitPass()
{
    const Torpedo* torpedo = _fMode != MODE_CHALLENGE && _fTorpedoOn ? getTorpedo(_fMySeat) : nullptr;
    static const std::string nothingLocked;
    // An empty id tells the pass that no fish is locked. Keeping it as a static string lets both
    // branches be passed by reference, with no new string built on each pass.
    _hits.run(*_fishLayer, *_ring, torpedo, _fLockOn ? _fLockedFishId : nothingLocked);
}

void GameScreen::reportHit(Bullet& bullet, EnemyFishNode& fish)
{
    AudioManager::getInstance()->playSound(SoundName::BANTRUNG_2);
    // Any bullet makes the sound and bursts, but a report is sent only for one that belongs to the
    // local seat and is not fake.
    if (bullet.getBSelf() == _fMySeat && !bullet.getBFake()) {
        ParamObject* params = ParamObject::create();
        params->PutUtfString(ParamsKey::BULLET_ID, bullet.getBID());
        params->PutUtfString(ParamsKey::FISH_ID, fish.getUID());
        // The digest covers bullet id, fish id and client key joined in exactly this order;
        // another order would give a different signature for the same hit.
        params->PutUtfString(ParamsKey::SIGN, md5(bullet.getBID() + fish.getUID() + Config::CLIENT_KEY));
        Connector::getInstance()->send(Command::GAME + Command::FIRE_HIT, params);
    }
    bullet.headShoot();
    fish.fishBeShoot();
}

void GameScreen::reportTorpedoHit(EnemyFishNode& fish)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ITEM_ID, _fItemInUseId);
    // The pass calls back once per fish, so the list holds a single uid.
    params->PutParamStringArray(ParamsKey::FISH_LIST, {fish.getUID()});
    params->PutUtfString(ParamsKey::SIGN, md5(_fItemInUseId + Config::CLIENT_KEY));
    Connector::getInstance()->sendQueue(Command::GAME + Command::FIRE_HIT_ITEM, params);
}

// --- the server's answers ---

void GameScreen::onChangeGun(ParamObject* params)
{
    // Here the value of SUCCESS decides, unlike in onFire, where the mere presence of the key
    // marks a refusal.
    if (!params->GetBool(ParamsKey::SUCCESS)) return;
    AudioManager::getInstance()->playSound(SoundName::CHON_SUNG);
    const int gunId = params->GetInt(ParamsKey::GUN_ID);
    const int seat = params->GetInt(ParamsKey::SEAT);
    UserNode* node = getSeat(seat);
    if (!node) return;
    if (seat == _fMySeat) node->changeGunAction(gunId);
    else node->otherChangeGunAntion(gunId);
}

void GameScreen::showMoney(UserNode* node, long balance, int clAmountBullet, int clMoney)
{
    // Outside challenge mode the seat shows the balance and the two challenge values are ignored;
    // in challenge mode it is the other way round.
    if (_fMode != MODE_CHALLENGE) {
        node->setMoneyInfo(balance);
        return;
    }
    node->setMoneyRemain(clAmountBullet);
    node->setMoneyEarn(clMoney);
}

void GameScreen::showShot(ParamObject* params, int shooterSeat)
{
    // The node that shoots is found by the answer's own SEAT, while shooterSeat is what the bullet
    // is given; onFire passes the local seat there and onPlayerFire passes SEAT again.
    UserNode* node = getSeat(params->GetInt(ParamsKey::SEAT));
    if (!node) return;
    const int balance = lowBits(params->GetLong(_fMode == MODE_FREE ? ParamsKey::GOLD : ParamsKey::MONEY));
    showMoney(node, balance, params->GetInt(ParamsKey::CL_AMOUNT_BULLET), params->GetInt(ParamsKey::CL_MONEY));

    const std::string bulletId = params->GetUtfString(ParamsKey::BULLET_ID);
    if (params->ContainsKey(ParamsKey::EXTRAS)) {
        // Aimed at a locked fish: where it is now. A fish already gone takes no shot.
        ParamObject* extras = params->GetParamObject(ParamsKey::EXTRAS);
        EnemyFishNode* fish = extras ? findFish(extras->GetUtfString(ParamsKey::FISH_ID)) : nullptr;
        if (fish) node->shoot(*_ring, shooterSeat, false, fish->getPosition(), bulletId);
        return;
    }
    node->shoot(*_ring, shooterSeat, false, aimOf(*params), bulletId);
}

void GameScreen::onFire(ParamObject* params)
{
    // Any answer, refusal included, frees one pending slot. The floor at 0 keeps an unmatched
    // answer from making the count negative, which would allow extra requests later.
    _fPendingFire = std::max(0, _fPendingFire - 1);
    // A refusal carries a message and draws no bullet; Info is left as it was.
    if (params->ContainsKey(ParamsKey::SUCCESS)) {
        if (getSeat(_fMySeat)) {
            AudioManager::getInstance()->playSound(SoundName::HETDAN);
            Toast::getInstance()->toast(params->GetUtfString(ParamsKey::MESSAGE));
        }
        return;
    }
    // The balance is stored before the shot is shown, so Info is right even if showShot finds no
    // node. This also replaces the lowered figure that drawLocalShot may have left on the seat.
    const int balance = lowBits(params->GetLong(_fMode == MODE_FREE ? ParamsKey::GOLD : ParamsKey::MONEY));
    if (_fMode == MODE_FREE) Info::GOLD = balance;
    else Info::MONEY = balance;
    AudioManager::getInstance()->playSound(gunSound(params->GetInt(ParamsKey::GUN_ID)));
    showShot(params, _fMySeat);
}

void GameScreen::onPlayerFire(ParamObject* params)
{
    // Another player's shot changes only what is shown at that seat, never the local balance in
    // Info.
    showShot(params, params->GetInt(ParamsKey::SEAT));
}

GameScreen::Kill GameScreen::takeKill(ParamObject* params)
{
    const bool gold = _fMode == MODE_FREE;
    const Kill kill{params->GetInt(ParamsKey::SEAT), params->GetInt(gold ? ParamsKey::DELTA_GOLD : ParamsKey::DELTA_MONEY),
                    params->GetInt(gold ? ParamsKey::GOLD : ParamsKey::MONEY)};
    // The conditional picks which Info field is assigned: GOLD in free mode, MONEY otherwise.
    // Kills by other seats leave both alone.
    if (kill.seat == _fMySeat) (gold ? Info::GOLD : Info::MONEY) = kill.balance;
    return kill;
}

void GameScreen::onFishDead(ParamObject* params)
{
    const std::string fishId = params->GetUtfString(ParamsKey::FISH_ID);
    // The kill is credited before any node lookup, so an absent seat or fish costs only the
    // display, not the payout.
    const auto [seat, payout, balance] = takeKill(params);

    UserNode* node = getSeat(seat);
    if (!node) return;
    showMoney(node, balance, params->GetInt(ParamsKey::CL_AMOUNT_BULLET), params->GetInt(ParamsKey::CL_MONEY));
    EnemyFishNode* fish = findFish(fishId);
    if (!fish) return;

    // Only FISH_15 and FISH_16 open the effect layer, with the flag true for FISH_16; the death
    // and the coin label below are common to all types.
    switch (fish->getType()) {
    case EnemyFishNode::FISH_16:
        AudioManager::getInstance()->playSound(SoundName::ANTIENCA);
        showEffectLayer(seat, payout, true);
        break;
    case EnemyFishNode::FISH_15:
        AudioManager::getInstance()->playSound(SoundName::ANTIENCA);
        showEffectLayer(seat, payout, false);
        break;
    default: AudioManager::getInstance()->playSound(SoundName::ANDIEM); break;
    }
    fish->fishDieByPlayer(node->getPosition());
    showCoinLabel(fish->getPosition(), payout);
}

Label* GameScreen::addCoinLabel(const Vec2& at, int payout)
{
    char text[24];
    // A payout of 250 reads "+250". The longest int takes 11 characters, so with the plus sign and
    // the terminator 13 of the 24 bytes are enough.
    std::snprintf(text, sizeof text, "%s%d", "+", payout);
    Label* coins = Label::createWithBMFont(kCoinFont, text);
    coins->setPosition(at);
    addChild(coins, kCoinZ);
    return coins;
}

void GameScreen::showCoinLabel(const Vec2& at, int payout)
{
    Label* coins = addCoinLabel(at, payout);
    coins->setScale(0.4f);
    coins->setOpacity(0);
    // The fade and the bouncing growth from 0.4 to 2 run together for 0.8 seconds, then come a 0.3
    // second hold and a 0.5 second fade, 1.6 in all. RemoveSelf must stay last, or finished labels
    // would pile up on the screen.
    coins->runAction(Sequence::create(Spawn::create(FadeIn::create(0.8f), EaseBounceOut::create(ScaleTo::create(0.8f, 2))),
                                      DelayTime::create(0.3f), FadeOut::create(0.5f), RemoveSelf::create()));
}
