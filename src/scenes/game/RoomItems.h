#pragma once

#include "scenes/game/ItemBox.h"
#include "scenes/game/PacedRequests.h"

#include "objects/Torpedo.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>
#include <vector>

class EnemyFishNode;
class ParamObject;
class RoomFish;
class RoomHost;
class RoomKills;
class RoomSeats;
class UserNode;

// The items and special weapons of quick and free play. An item dropped by a fish flies to its
// owner's seat and is counted in the item box; pressed, it asks the server ("use_item"), which
// announces it to every seat; the owner's room reports what the weapon touched
// ("fire_hit_item"), the server kills and pays ("fish_dead_item") and the item ends
// ("item_time_out", after the owner's "confirm_item_time_out" where the item needs one). Only
// one item of the local player runs at a time, under its cooldown. What each kind does is one
// row of the table at the top of RoomItems.cpp.
//
// Challenge rooms build none of it: there every item message is ignored.
//
// Messages: "pick_up_item", "use_item", "fish_dead_item", "item_time_out", "change_item_state".
class RoomItems {
public:
    RoomItems(RoomHost& host, const RoomSeats& seats, const RoomFish& sea, RoomKills& kills);

    // The four torpedoes, the item box, the bomb, the thunder, the freeze and the nets.
    void buildItemsAndEffects();
    bool isBuilt() const { return _box.isBuilt(); }

    // --- the server's messages ---
    void onPickUpItem(ParamObject* params);
    void onUseItem(ParamObject* params);
    void onFishDeadItem(ParamObject* params);
    void onItemTimeOut(ParamObject* params);
    void onChangeItemState(ParamObject* params);

    // --- what the shots ask ---
    // The local player releases item button `item` (1..kItems).
    void useItemButton(int item);
    // The armed laser or torpedo fires at `at`: "use_item" with the last id of `item`.
    void fireArmedItem(int item, const engine::Vec2& at);
    // The local torpedo while it is in the water, else nullptr.
    const Torpedo* torpedoInWater() const;
    // The uid of the fish the room's lock follows, "" when nothing is locked.
    const std::string& lockTarget() const;
    // The local torpedo touched `fish`: reported on the torpedo's own paced line, ahead of the
    // item's end.
    void reportTorpedoHit(EnemyFishNode& fish);

    // --- what the room holds ---
    ItemBox& getItemBox() { return _box; }
    const ItemBox& getItemBox() const { return _box; }
    // How many of item `item` the local player holds, and their server ids (the last is used
    // first).
    int getItemCount(int item) const;
    const std::vector<std::string>& getItemIds(int item) const;
    // Seconds left on the local player's item cooldown; 0 when none runs.
    float getItemTimer() const { return _timer; }
    bool isTorpedoOn() const { return _torpedoOn; }
    bool isLockOn() const { return _lockOn; }
    // The fish the last lock named, whether or not it is still locked.
    const std::string& getLockedFishId() const { return _lockedFishId; }
    Torpedo* getTorpedo(int seat) const;
    engine::SkeletonAnimation* getBomb() const { return _bomb.get(); }
    engine::SkeletonAnimation* getThunder() const { return _thunder.get(); }
    engine::Sprite* getFreeze() const { return _freeze.get(); }
    engine::ParticleSystem* getFreezeParticles() const { return _freezeParticles.get(); }
    engine::SkeletonAnimation* getNet(int index) const;

private:
    // A successful "use_item" as every seat hears it.
    struct Use {
        const std::string& itemId;
        int seat;
        UserNode& node;
        const ParamObject& params;
    };
    // One frame of the local player's cooldown: what the pie shows (0..100) and whether it is over.
    struct Progress {
        float percent;
        bool over;
    };
    // What one kind of item does. An empty behaviour does nothing.
    struct Kind {
        // Seconds of the local player's cooldown.
        float cooldown = 0;
        // Whether the local player may press it now (else "OtherUse"); empty: always.
        bool (RoomItems::*check)(const UserNode& mine) const = nullptr;
        // The press arms the cannon instead of asking: the next shot asks, at the finger, and
        // the cooldown starts with that shot.
        void (UserNode::*arm)() = nullptr;
        // What the armed shot keeps for later: its aim.
        void (RoomItems::*fired)(const engine::Vec2& at) = nullptr;
        // The press names this fish to the server; the cooldown then starts with the answer.
        std::string (RoomItems::*target)() const = nullptr;
        // The server's "use_item", on every seat.
        void (RoomItems::*use)(const Use& use) = nullptr;
        // One frame of the cooldown; empty: the frame's time comes off the clock.
        Progress (RoomItems::*tick)(float dt) = nullptr;
        // The local player's cooldown is over.
        void (RoomItems::*cooldownEnd)(const std::string& itemId) = nullptr;
        // The server refused the local player's item, or could not show it.
        void (RoomItems::*abandon)(UserNode& mine) = nullptr;
        // The server's "item_time_out", on every seat.
        void (RoomItems::*timeOut)(UserNode& node) = nullptr;
    };
    // The row of item `item` (1..kItems).
    static const Kind& kindOf(int item);

    bool isMine(int seat) const;

    // --- checks ---
    bool bombIsIdle(const UserNode&) const;
    bool freezeIsIdle(const UserNode&) const;
    bool thunderIsIdle(const UserNode&) const;
    // An armed weapon needs a cannon that plays: one already armed, firing or locked keeps the item.
    bool cannonPlays(const UserNode& mine) const;
    bool torpedoIsReady(const UserNode& mine) const;
    // The lock needs a fish to name.
    bool hasBiggestFish(const UserNode&) const;
    std::string biggestFishId() const;

    // --- effects ---
    // The picked-up item flies from the fish to the seat and, for the local seat, is counted.
    void createItemEff(int type, int seat, const std::string& itemId, const std::string& fishId);
    void createBoomEffect(const Use& use);
    void useGoldBoost(const Use& use);
    void createNetEffect(const Use& use);
    void useLockTarget(const Use& use);
    // False when the fish or the seat is gone: nothing is locked.
    bool createLockEffect(const std::string& fishId, int seat);
    void useTorpedo(const Use& use);
    void createTorpedoEffect(const std::string& itemId, const engine::Vec2& target, int seat);
    void useLaser(const Use& use);
    void createLazeEffect(const std::string& itemId, const engine::Vec2& target, int seat);
    void createThunderEffect(const Use& use);
    void createFreezeEffect();
    void keepLaserAim(const engine::Vec2& at);

    // --- ends ---
    void hideBomb(UserNode&);
    void endGoldBoost(UserNode& node);
    void endLockTarget(UserNode& node);
    void endTorpedo(UserNode&);
    void endLaser(UserNode& node);
    void hideThunder(UserNode&);
    void abandonTorpedo(UserNode& mine);
    void abandonLaser(UserNode& mine);

    // --- requests ---
    // The bodies of "fire_hit_item" and "confirm_item_time_out" for item `itemId`.
    static ParamObject* hitsOf(const std::string& itemId, const std::vector<std::string>& fishIds);
    static ParamObject* timeOutOf(const std::string& itemId);
    void sendItemUse(const std::string& itemId, ParamObject* params);
    void sendItemHits(const std::string& itemId, const std::vector<std::string>& fishIds);
    void confirmItemTimeOut(const std::string& itemId);

    // --- the cooldown ---
    // The local player's item `item` runs: the timer icon and pie show it and its tick counts down.
    void startItemCooldown(int item, const std::string& itemId);
    void tickItemCooldown(float dt);
    Progress clockTick(float dt);
    Progress bombTick(float dt);
    Progress lockTick(float dt);
    // The torpedo's bounces, not the clock, end it.
    Progress torpedoTick(float dt);
    void reportNetCatch(const std::string& itemId);
    void torpedoSpent(const std::string& itemId);
    void endItemCooldown();
    // The server refused or could not show the local player's item `itemId`: its cooldown ends
    // and an armed or firing cannon plays again.
    void abandonItem(const std::string& itemId);

    RoomHost& _host;
    const RoomSeats& _seats;
    const RoomFish& _sea;
    RoomKills& _kills;

    // The local player's items: counts and server ids per kind, the cooldown of the one that
    // runs (seconds), and which item that is.
    std::array<int, ItemBox::kItems> _counts{};
    std::array<std::vector<std::string>, ItemBox::kItems> _ids;
    float _timer = 0;
    int _running = 0;
    std::string _runningId;
    // The local torpedo is in the water, fired by the item `_torpedoItemId`; its hit reports,
    // then its end, leave paced on a line of their own.
    bool _torpedoOn = false;
    std::string _torpedoItemId;
    PacedRequests _torpedoRequests;
    // Where the local player aimed the laser.
    engine::Vec2 _aimPoint;
    // The mermaids the local player's net caught, reported when its cooldown ends.
    std::vector<std::string> _netFishIds;
    // One lock target in the room, from whichever seat used it last.
    bool _lockOn = false;
    std::string _lockedFishId;

    ItemBox _box;
    std::array<engine::RefPtr<Torpedo>, 4> _torpedoes;
    engine::RefPtr<engine::SkeletonAnimation> _bomb, _thunder;
    engine::RefPtr<engine::Sprite> _freeze;
    engine::RefPtr<engine::ParticleSystem> _freezeParticles;
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> _nets;
};
