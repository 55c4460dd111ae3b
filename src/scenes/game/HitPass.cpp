/*
 * Compares each live fish with the torpedo and the flying bullets, using the cheap quarter check
 * to skip most of the polygon work. The locked fish is resolved once per run, before the loops.
 * Results leave only through the two callbacks, which may change fish and bullets while the loops
 * are still going.
 */
#include "scenes/game/HitPass.h"

#include "objects/Bullet.h"
#include "objects/BulletRing.h"
#include "objects/EnemyFishNode.h"
#include "objects/Torpedo.h"

#include "engine/scene/Node.h"

HitPass::HitPass(BulletHit onBulletHit, TorpedoHit onTorpedoHit)
    : _onBulletHit(std::move(onBulletHit)), _onTorpedoHit(std::move(onTorpedoHit))
{
}

bool HitPass::checkCell(const EnemyFishNode& fish, const ScreenQuarters& shot)
{
    return fish.getQuarters().sharesQuarterWith(shot);
}

bool HitPass::sharesQuarter(const EnemyFishNode& fish, const ScreenQuarters& shot) const
{
    return !_byQuarter || checkCell(fish, shot);
}

void HitPass::run(const engine::Node& fishLayer, const BulletRing& ring, const Torpedo* torpedo,
                  const std::string& lockedFishId) const
{
    // The locked fish, while seeking bullets may still follow it.
    const EnemyFishNode* locked = nullptr;
    if (!lockedFishId.empty()) {
        locked = static_cast<const EnemyFishNode*>(fishLayer.getChildByName(lockedFishId));
        if (locked) {
            const int points = static_cast<int>(locked->getPath().size());
            // With a 500-point path the lock holds up to count 299 and is dropped from 300 on. A
            // path shorter than 200 points never drops it.
            if (points >= kLockPathEnd && locked->getCount() >= points - kLockPathEnd) locked = nullptr;
        }
    }

    for (engine::Node* child : fishLayer.getChildren()) {
        auto& fish = *static_cast<EnemyFishNode*>(child); // the fish layer holds nothing else
        if (fish.getFDead()) continue;
        PolygonCustom& polygon = *fish.getPolyFish();

        if (torpedo && torpedo->getTShoot() && fish.getFToprpedo() && sharesQuarter(fish, torpedo->getQuarters())
            && polygon.detectColliwithCircle(torpedo->getPosition(), torpedo->getTRadius())) {
            // Cleared before the callback, so the same fish is not reported again on the next
            // frame while the torpedo still overlaps it.
            fish.setFToprpedo(false);
            _onTorpedoHit(fish);
        }

        for (const engine::RefPtr<Bullet>& shot : ring.bullets()) {
            Bullet& bullet = *shot;
            // Both states are read again for each pair, because an earlier callback in this pass
            // may have burst the bullet or killed the fish.
            if (!bullet.getBShoot() || fish.getFDead()) continue;
            if (bullet.getBSeek() && &fish != locked) continue;
            if (!sharesQuarter(fish, bullet.getQuarters())) continue;
            if (polygon.detectColliwithCircle(bullet.getPosition(), bullet.getBRadius())) _onBulletHit(bullet, fish);
        }
    }
}
