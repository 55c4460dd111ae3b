#pragma once

#include "objects/Bullet.h"

#include "engine/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {
class Node;
}

// The room's bullets, made once and shared by every seat: cannons take them in turn, and a
// shot whose turn falls on a bullet still in flight is dropped.
class BulletRing {
public:
    static constexpr std::size_t kRoomSize = 40;

    // `count` idle bullets (kind 1, no seat, 3 bounces), hidden, added to `layer`.
    explicit BulletRing(engine::Node* layer, std::size_t count = kRoomSize);

    // The bullet whose turn it is, and the turn moves on; after the last bullet the first one
    // comes again. Null for an empty ring.
    Bullet* takeNext();

    // Every bullet, in ring order (the hit pass walks them in this order).
    const std::vector<engine::RefPtr<Bullet>>& bullets() const { return _bullets; }
    std::size_t size() const { return _bullets.size(); }
    // The index of the bullet whose turn is next, 0..size().
    std::size_t nextIndex() const { return _next; }
    void setNextIndex(std::size_t index) { _next = index; }

private:
    std::vector<engine::RefPtr<Bullet>> _bullets;
    std::size_t _next = 0;
};
