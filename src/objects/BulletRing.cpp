/*
 * Creates a fixed set of hidden bullets and hands them out in turn.
 */
#include "objects/BulletRing.h"

#include "engine/scene/Node.h"

using engine::Vec2;

BulletRing::BulletRing(engine::Node* layer, std::size_t count)
{
    _bullets.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Bullet* bullet = Bullet::createBullet(false, 1, -1, Vec2{1, 1}, 3, false, "");
        layer->addChild(bullet);
        bullet->setVisible(false);
        _bullets.emplace_back(bullet);
    }
}

Bullet* BulletRing::takeNext()
{
    if (_bullets.empty()) return nullptr;
    if (_next < _bullets.size()) return _bullets[_next++].get();
    // With 40 bullets, the 41st call finds _next at 40, returns bullet 0 and leaves 1.
    _next = 1;
    return _bullets.front().get();
}
