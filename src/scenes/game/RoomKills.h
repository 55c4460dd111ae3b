#pragma once

#include "scenes/game/RoomPanels.h"

#include <optional>

class EnemyFishNode;
class ParamObject;
class RoomHost;
class RoomSeats;
class UserNode;

namespace engine {
class Layer;
}

// How the room shows a kill, whether a bullet or an item made it: the fish caught in its bubble
// flies to the catcher's cannon, a "+<payout>" label rises where it died and the two biggest
// kinds open the big-catch panel, which this owns.
class RoomKills {
public:
    // A kill's seat, payout and the catcher's new balance, in the mode's money (gold in free play).
    struct Kill {
        int seat = 0;
        int payout = 0;
        int balance = 0;
    };
    // A bullet's kill sounds by the fish's size and its label bounces in; an item's, one of many
    // in a message, is silent and its label springs up.
    enum class Style { BULLET, ITEM };

    RoomKills(RoomHost& host, int mode, const RoomSeats& seats);

    void createEffectLayer(engine::Layer* layer);

    // Reads the kill of "fish_dead" or "fish_dead_item"; the own seat's balance is kept in Info.
    Kill takeKill(ParamObject* params) const;
    // `fish` dies, caught by `catcher`, the kill's seat.
    void showKill(const Kill& kill, EnemyFishNode& fish, const UserNode& catcher, Style style);
    // The big-catch panel shows `seat`'s title, avatar and payout; `big`: the god fish's banner.
    void showEffectLayer(int seat, int payout, bool big);
    // While a match's results are on screen the panel would cover them: one showing goes, and
    // the last big catch made meanwhile waits until they are released.
    void holdBigCatches();
    void releaseBigCatches();

    const EffectPanel& getEffectPanel() const { return _effect; }

private:
    struct BigCatch {
        int seat;
        int payout;
        bool big;
    };

    RoomHost& _host;
    const int _mode;
    const RoomSeats& _seats;
    EffectPanel _effect;
    bool _holding = false;
    std::optional<BigCatch> _heldCatch;
};
