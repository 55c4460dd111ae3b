#pragma once

#include "scenes/game/HitPass.h"

#include "objects/BulletRing.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

class Bullet;
class EnemyFishNode;
class ParamObject;
class RoomFish;
class RoomHost;
class RoomItems;
class RoomKills;
class RoomSeats;
class UserNode;

// The road of a shot: the finger aims, "fire" asks (at most one every kShotInterval while the
// finger is held, and none while kMaxPendingFire are unanswered), the server's answer makes the
// bullet fly, the hit pass reports the local player's hits and the server's kills pay out. The
// ring of 40 bullets is shared by every seat. An armed laser or torpedo fires through the items,
// and a locked cannon fires at the lock's fish.
//
// Messages: "fire", "player_fire", "fish_dead".
class RoomShots {
public:
    static constexpr int kBulletLayerTag = 12;
    // A held finger fires this often, in seconds.
    static constexpr float kShotInterval = 0.23f;
    // "fire" requests unanswered at which taps only draw local shots.
    static constexpr int kMaxPendingFire = 3;

    RoomShots(RoomHost& host, int mode, const RoomSeats& seats, const RoomFish& sea, RoomItems& items,
              RoomKills& kills);

    // The bullet layer with its ring.
    void buildBulletLayer();
    // From now on "fire"s dropped on the way back from the background are no longer counted as
    // waiting for an answer.
    void listenForDroppedRequests();

    // --- the finger on the sea, in the room's coordinates ---
    void holdFinger(const engine::Vec2& at);
    void moveFinger(const engine::Vec2& at);
    void liftFinger();
    // The frame's time: a held finger fires when its interval has passed.
    void update(float dt);
    // One shot of the local cannon at the finger, as its state allows.
    void userShooting();
    // Every live fish against the local torpedo and every flying bullet (see HitPass).
    void hitPass();

    // --- the server's messages ---
    void onFire(ParamObject* params);
    void onPlayerFire(ParamObject* params);
    void onFishDead(ParamObject* params);

    BulletRing& getBulletRing() const { return *_ring; }
    int getPendingFire() const { return _pendingFire; }
    bool isTouchHeld() const { return _touchHeld; }
    const engine::Vec2& getTouchPos() const { return _touchPos; }

private:
    // The shot of a "fire" or "player_fire" answer for its seat, fired from `shooterSeat`.
    void showShot(ParamObject* params, int shooterSeat);
    void queueFire(const engine::Vec2& target, const std::string& lockedFishId);
    // The cannon fires a bullet that was never asked for (too many shots unanswered).
    void drawLocalShot(UserNode* node, const engine::Vec2& target);
    void reportHit(Bullet& bullet, EnemyFishNode& fish);

    RoomHost& _host;
    const int _mode;
    const RoomSeats& _seats;
    const RoomFish& _sea;
    RoomItems& _items;
    RoomKills& _kills;

    int _pendingFire = 0;
    float _shootTimer = 0;
    bool _touchHeld = false;
    engine::Vec2 _touchPos;
    HitPass _hits;
    engine::RefPtr<engine::Node> _bulletLayer;
    std::unique_ptr<BulletRing> _ring;
};
