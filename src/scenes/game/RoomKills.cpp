/*
 * Turns a kill message into what the room shows. takeKill reads the numbers, showKill plays the
 * death and the payout label, and the two biggest kinds go on to showEffectLayer. There the hold
 * flag decides whether the panel opens now or the catch is stored for releaseBigCatches.
 * createEffectLayer has to come first, since the hold reaches straight into the panel's layer.
 */
#include "scenes/game/RoomKills.h"

#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomSeats.h"
#include "scenes/game/RoomZOrder.h"

#include "audio/AudioManager.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/EnemyFishNode.h"
#include "objects/UserNode.h"
#include "state/Info.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kCoinFont = "fonts/canon_coin.fnt";

// The "+<payout>" label at `at`, for the kill's style to animate.
Label* addCoinLabel(Node& room, const Vec2& at, int payout)
{
    char text[24];
    std::snprintf(text, sizeof text, "%s%d", "+", payout);
    Label* coins = Label::createWithBMFont(kCoinFont, text);
    coins->setPosition(at);
    room.addChild(coins, RoomZ::kCoins);
    return coins;
}

} // namespace

RoomKills::RoomKills(RoomHost& host, int mode, const RoomSeats& seats) : _host(host), _mode(mode), _seats(seats) {}

void RoomKills::createEffectLayer(Layer* layer)
{
    _effect = EffectPanel::build(layer, _mode);
}

RoomKills::Kill RoomKills::takeKill(ParamObject* params) const
{
    const bool gold = _mode == MODE_FREE;
    const Kill kill{params->GetInt(ParamsKey::SEAT), params->GetInt(gold ? ParamsKey::DELTA_GOLD : ParamsKey::DELTA_MONEY),
                    params->GetInt(gold ? ParamsKey::GOLD : ParamsKey::MONEY)};
    // The conditional yields the Info field itself, so the assignment writes GOLD in free play and
    // MONEY otherwise; other seats' balances are only returned.
    if (kill.seat == _seats.getMySeat()) (gold ? Info::GOLD : Info::MONEY) = kill.balance;
    return kill;
}

void RoomKills::showKill(const Kill& kill, EnemyFishNode& fish, const UserNode& catcher, Style style)
{
    const bool god = fish.getType() == EnemyFishNode::FISH_16;
    const bool bigCatch = god || fish.getType() == EnemyFishNode::FISH_15;
    if (style == Style::BULLET)
        AudioManager::getInstance()->playSound(bigCatch ? SoundName::ANTIENCA : SoundName::ANDIEM);
    if (bigCatch) showEffectLayer(kill.seat, kill.payout, god);
    fish.fishDieByPlayer(catcher.getPosition());

    Label* coins = addCoinLabel(_host.roomNode(), fish.getPosition(), kill.payout);
    if (style == Style::BULLET) {
        coins->setScale(0.4f);
        coins->setOpacity(0);
        // 0.8 s of fading in and growing, 0.3 s at rest and 0.5 s of fading out: the label removes
        // itself after 1.6 s.
        coins->runAction(Sequence::create(Spawn::create(FadeIn::create(0.8f), EaseBounceOut::create(ScaleTo::create(0.8f, 2))),
                                          DelayTime::create(0.3f), FadeOut::create(0.5f), RemoveSelf::create()));
    } else {
        coins->setScale(0);
        coins->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.8f, 2)), FadeOut::create(0.5f),
                                          RemoveSelf::create()));
    }
}

void RoomKills::showEffectLayer(int seat, int payout, bool big)
{
    if (seat < 0 || seat > 3) return;
    if (_holding) {
        // Overwrites an earlier one: payouts of 500 and then 300 during one hold leave only the
        // 300 to show.
        _heldCatch = BigCatch{seat, payout, big};
        return;
    }
    _effect.show(_seats.getSeatTitle(seat), _seats.getSeatAvatar(seat), payout, big);
}

void RoomKills::holdBigCatches()
{
    _holding = true;
    _effect.layer->stopAllActions();
    _effect.layer->setVisible(false);
}

void RoomKills::releaseBigCatches()
{
    // Cleared before the stored catch is shown, or showEffectLayer would just store it again.
    _holding = false;
    if (!_heldCatch) return;
    const BigCatch held = *_heldCatch;
    _heldCatch.reset();
    showEffectLayer(held.seat, held.payout, held.big);
}
