// The room's panels: where each is built and what the room fills in when it opens one.

#include "scenes/game/GameScreen.h"

#include "net/Connector.h"
#include "state/Info.h"

// Builds the room's panels and passes them what the room knows: its mode, seat titles, avatars and
// amounts. The create methods store the built panels in members, so they must run before the
// matching show methods.
void GameScreen::createChatLayer(engine::Layer* layer)
{
    ChatPanel::build(layer, [this](const std::string& code) {
        // The panel closes before the message goes out, so one choice sends one message.
        turnOffChatLayer();
        Connector::getInstance()->sendChatMessage(code, Info::USER_NAME, "");
    });
}

void GameScreen::createWaitingDialog(engine::Layer* layer)
{
    _waiting = WaitingDialog::build(this, layer);
}

void GameScreen::createEffectLayer(engine::Layer* layer)
{
    _effect = EffectPanel::build(layer, _fMode);
}

void GameScreen::createLevelUpLayer(engine::Layer* layer)
{
    _levelUp = LevelUpPanel::build(layer);
}

void GameScreen::showEffectLayer(int seat, int payout, bool big)
{
    // Seats run from 0 to 3; another number would index past the per-seat titles and avatars.
    if (seat < 0 || seat > 3) return;
    _effect.show(getSeatTitle(seat), getSeatAvatar(seat), payout, big);
}

void GameScreen::showLevelUpLayer(int level)
{
    _levelUp.show(level);
}

void GameScreen::createRankResult(int seat, int index, int value)
{
    addRankResult(this, seat, index, value);
}

void GameScreen::createUserResult(int seat, const std::string&, int money)
{
    if (seat < 0 || seat > 3) return;
    // The name passed in is ignored: the local player appears under the stored display name,
    // others under their seat title.
    const std::string shown = seat == _fMySeat ? Info::NAME_DISPLAY : getSeatTitle(seat);
    addUserResult(this, seat, shown, getSeatAvatar(seat), money);
}
