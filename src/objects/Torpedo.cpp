/*
 * Builds the drill missile and flies it frame by frame. Initialising sets up the sprites and the
 * flight but leaves the torpedo idle; setTorpedo arms it, and from then on update moves it through
 * Flight::advance, which calls back on wall contacts so that the picture turns with the new
 * course. Once the flight reports the shot gone, the torpedo is put away and the spent callback
 * gets the item's id. The same node can then be armed again.
 */
#include "objects/Torpedo.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kTipTag = 1;
constexpr int kBodyTag = 2;
constexpr float kDesignHeight = 1280;
// How far behind the tip's centre the drill body turns.
constexpr float kBodyOffset = 90;
// A torpedo in its final flight reports once it is this many radii beyond an edge.
constexpr float kOutOfGameRadii = 2;

// Frames missing from the cache are skipped, and ten at 0.05 seconds make a half-second loop. With
// none found the result is nullptr and the body keeps its still picture.
Animation* drillAnimation()
{
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 10; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "khoan%d.png", i);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    return frames.empty() ? nullptr : Animation::createWithSpriteFrames(frames, 0.05f);
}

} // namespace

Torpedo* Torpedo::createTorpedo(const Vec2& direction, int bounces, const std::string& itemId)
{
    auto* torpedo = new Torpedo();
    torpedo->initTorpedo(direction, bounces, itemId);
    torpedo->autorelease();
    return torpedo;
}

bool Torpedo::initTorpedo(const Vec2& direction, int bounces, const std::string& itemId)
{
    const Size window = Director::getInstance()->getWinSize();
    _tid = itemId;
    _tShoot = false;
    _quarters = ScreenQuarters(window);
    // Field and speed are fixed here; setTorpedo later replaces only the bounces and the
    // direction.
    _flight = Flight{Rect{Vec2::ZERO, window}, kSpeed, direction, bounces};

    _tip = Sprite::createWithSpriteFrameName("muikhoan.png");
    addChild(_tip, 1, kTipTag);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Must come before the particles and the body are placed, since bodyPlace reads the content
    // size set here.
    fitToTip();

    ParticleSun* sun = ParticleSun::create();
    sun->setPosition(bodyPlace(false));
    addChild(sun);

    _body = Sprite::createWithSpriteFrameName("khoan1.png");
    _body->setPosition(bodyPlace(false));
    addChild(_body, 0, kBodyTag);
    if (Animation* drill = drillAnimation()) _body->runAction(RepeatForever::create(Animate::create(drill)));

    _tRadius = kRadius;
    setScale(window.height / kDesignHeight);
    scheduleUpdate();
    return true;
}

void Torpedo::fitToTip()
{
    const Size size = _tip->getContentSize();
    setContentSize(size);
    _tip->setPosition(size.width / 2, size.height / 2);
}

Vec2 Torpedo::bodyPlace(bool mirrored) const
{
    const Size size = getContentSize();
    return {mirrored ? size.width + kBodyOffset : -kBodyOffset, size.height / 2};
}

void Torpedo::setTorpedo(const Vec2& direction, float rotation, int bounces, const std::string& itemId)
{
    setVisible(true);
    _flight.bounces = bounces;
    _tid = itemId;
    // The last flight may have ended with mirrored sprites and the body on the other side, so each
    // arming starts from the unmirrored picture.
    for (Sprite* sprite : {_tip.get(), _body.get()}) {
        sprite->setFlippedX(false);
        sprite->setFlippedY(false);
    }
    _body->setPosition(bodyPlace(false));
    setRotation(rotation);
    _flight.direction = direction;
    fitToTip();
    _tShoot = true;
}

void Torpedo::update(float dt)
{
    if (!_tShoot) return;
    _quarters.markCircle(getPosition(), _tRadius);
    const auto turn = [this](Wall wall) {
        if (wall == Wall::LeftOrRight) {
            _tip->setFlippedY(!_tip->isFlippedY());
            _body->setFlippedY(_tip->isFlippedY());
        } else {
            // The drill body trails the tip: it moves to the other side when the tip turns round.
            const bool mirrored = !_tip->isFlippedX();
            _tip->setFlippedX(mirrored);
            _body->setFlippedX(mirrored);
            _body->setPosition(bodyPlace(mirrored));
        }
        // One formula serves both walls because the flips make up the difference. Rotation -30
        // becomes 210: off a side wall that is the new course itself, while off the bottom or top
        // the x-mirrored picture points the opposite way, 210 - 180 = 30.
        setRotation(180 - getRotation());
    };
    const Flight::Step step = _flight.advance(getPosition(), _tRadius, dt, kOutOfGameRadii * _tRadius, turn);
    setPosition(step.position);
    if (!step.gone) return;
    // Resetting first means that a callback which arms the torpedo again is not undone; the reset
    // leaves _tid alone, so the id is still there to pass.
    resetTorpedo();
    if (_onSpent) _onSpent(_tid);
}

void Torpedo::resetTorpedo()
{
    _quarters.clear();
    _tShoot = false;
    setVisible(false);
    _flight.bounces = kItemBounces;
}
