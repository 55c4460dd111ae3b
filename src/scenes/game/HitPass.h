#pragma once

#include <functional>
#include <string>

class Bullet;
class BulletRing;
class EnemyFishNode;
class ScreenQuarters;
class Torpedo;

namespace engine {
class Node;
}

// The room's per-frame search for shots touching fish. Every live fish of the fish layer, in
// child order, is tested first against the local torpedo in the water (a fish it has not yet
// drilled), then against every flying bullet of the ring, in ring order. A pair is tested only
// when the fish and the shot share a screen quarter (checkCell), then circle against the fish's
// hit polygon. A plain bullet hits any live fish; a seeking bullet passes through every fish but
// the locked one, and stops seeking it in the last kLockPathEnd points of its path.
//
// What a hit does is the room's: the callbacks run at once, inside the pass (a bullet that
// bursts there is no longer flying for the fish after it).
class HitPass {
public:
    using BulletHit = std::function<void(Bullet& bullet, EnemyFishNode& fish)>;
    using TorpedoHit = std::function<void(EnemyFishNode& fish)>;

    static constexpr int kLockPathEnd = 200;

    HitPass(BulletHit onBulletHit, TorpedoHit onTorpedoHit);

    // The quarter test before the polygon test; turned off only to measure what it saves.
    void setByQuarter(bool byQuarter) { _byQuarter = byQuarter; }

    // `fishLayer` holds only fish. `torpedo`: the local torpedo while it is in the water, else
    // nullptr. `lockedFishId`: the uid of the locked fish, "" when nothing is locked.
    void run(const engine::Node& fishLayer, const BulletRing& ring, const Torpedo* torpedo,
             const std::string& lockedFishId) const;

    // Whether the fish and the shot flag a quarter in common.
    static bool checkCell(const EnemyFishNode& fish, const ScreenQuarters& shot);

private:
    bool sharesQuarter(const EnemyFishNode& fish, const ScreenQuarters& shot) const;

    BulletHit _onBulletHit;
    TorpedoHit _onTorpedoHit;
    bool _byQuarter = true;
};
