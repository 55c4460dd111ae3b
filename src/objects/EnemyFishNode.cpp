/*
 * Swims a fish along a given path and plays what happens when it is hit, killed, frozen or sent
 * away. init() builds the sprites and the collision outline; each update() then takes the next
 * path point, places the fish, and refreshes its polygon and, from that, its screen quarters.
 * _fDead ends this: removeFish(), fishDieByPlayer() and fishMoveToEndPoint() set it and clear the
 * quarters, and the last two let actions move the fish before it is removed.
 */
#include "objects/EnemyFishNode.h"

#include "objects/FishKind.h"
#include "objects/RandomUnit.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr int kBubbleZ = 10;
constexpr int kLockZ = 1;
// Points before the end of its path at which a fish grows back to full size.
constexpr int kGrowBeforeEnd = 100;
constexpr float kSmallFishMaxGrownScale = 1.6f;

float tanDegrees(float degrees) { return std::tan(degrees * kRadiansPerDegree); }

// The same angle in [-180, 180).
float normalisedDegrees(float degrees)
{
    // fmod keeps the sign of its first argument, hence the correction below: -270 gives -90, then
    // 270, and returns 90. An input of 180 returns -180.
    float r = std::fmod(degrees + 180.0f, 360.0f);
    if (r < 0) r += 360.0f;
    return r - 180.0f;
}

} // namespace

EnemyFishNode* EnemyFishNode::create(const Spec& spec)
{
    return createAutoreleased<EnemyFishNode>(spec);
}

bool EnemyFishNode::init(const Spec& spec)
{
    const Size window = Director::getInstance()->getWinSize();
    _quarters = ScreenQuarters(window);

    _fDead = false;
    _fScale = spec.scale;
    _fIndex = spec.startIndex;
    _uid = spec.uid;
    _fTorpedo = true;
    _index = std::max(0, spec.startIndex);
    _kind = FishKind::isKnown(spec.kind) ? spec.kind : FISH_1;
    _path = spec.path;
    _offset = spec.offset;
    _direction = spec.direction;

    const FishKind& kind = FishKind::of(_kind);
    _frameNames = kind.frameNames();

    // The scale serves only as a flag: 0 selects a randomly drawn bubble picture and start size,
    // any other value the white bubble and the window's factor.
    const bool fullSize = _fScale != 0;
    const char* bubble = fullSize ? "bubble_white.png" : randomUnit() < 0.4f ? "bubble3.png" : "bubble_yellow.png";
    _bubble = Sprite::createWithSpriteFrameName(bubble);
    _bubble->setVisible(false);
    addChild(_bubble, kBubbleZ);

    _verticalFactor = window.height / kDesignHeight;

    _shadow = Sprite::createWithSpriteFrameName(_frameNames.front());
    _shadow->setColor(Color3B{30, 30, 30});
    _shadow->setOpacity(120);
    _shadow->setPosition(30, -30);
    addChild(_shadow);
    // The shadow shows the same frame as the body, so its size serves the whole fish; the bubble's
    // scale and the outline below depend on it.
    setContentSize(_shadow->getContentSize());
    _size = getContentSize();

    setScale(fullSize ? _verticalFactor : 0.5f + 0.3f * randomUnit());
    if (_bubble->getContentSize().width > 0) _bubble->setScale(_size.width / _bubble->getContentSize().width);

    initRawPoly();

    _body = Sprite::createWithSpriteFrameName(_frameNames.front());
    addChild(_body);
    setAnchorPoint(Vec2::ZERO);

    _lock = Sprite::createWithSpriteFrameName("tamngam.png");
    _lock->setVisible(false);
    addChild(_lock, kLockZ);

    playAnim();
    setLocalZOrder(17 - _kind);
    scheduleUpdate();
    return true;
}

void EnemyFishNode::playAnim(float delay)
{
    Animation* animation = FishKind::of(_kind).swimAnimation(delay);
    if (!animation) return; // the kind's sheet is not loaded: the fish stays still
    // Each sprite gets its own action on the shared animation; stopping the old ones first keeps a
    // second call from running two at once.
    for (Sprite* sprite : {_body.get(), _shadow.get()}) {
        sprite->stopAllActions();
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
    }
}

void EnemyFishNode::initRawPoly()
{
    // Appends without clearing, so it must run once per fish, after _kind and _size are set.
    for (const FishKind::Fraction& f : FishKind::of(_kind).outline)
        _rawPoly.push_back(Vec2{static_cast<float>(f.fx * _size.width), static_cast<float>(f.fy * _size.height)});
}

void EnemyFishNode::updatePolyShapeFish()
{
    _transformed.clear();
    const float scale = getScale();
    const float turn = getRotation() * kRadiansPerDegree;
    const Vec2 position = getPosition();
    for (const Vec2& v : _rawPoly) {
        const float length = (v * scale).length();
        // Rotation is clockwise and the vector's angle counter-clockwise, hence the minus. For v =
        // (10, 0), scale 2 and rotation 90, the result lies 20 below the position.
        const float a = v.getAngle() - turn;
        _transformed.push_back(Vec2{length * std::cos(a) + position.x, length * std::sin(a) + position.y});
    }
    _poly.updateSides(_transformed);
}

void EnemyFishNode::update(float)
{
    if (_fDead) return;
    const int n = static_cast<int>(_path.size());
    // Equality makes this start once: a path of 300 points triggers it at index 200. A fish that
    // starts beyond that index does not get it.
    if (_index == n - kGrowBeforeEnd) runAction(ScaleTo::create(0.6f, 1.0f));
    // The last point is not used as a position; a path of one point or none removes the fish on
    // its first update.
    if (_index >= n - 1) {
        removeFish();
        return;
    }

    const InfoItem& p = _path[static_cast<std::size_t>(_index)];
    const float v = _verticalFactor;
    // The four cases mirror one path: with v = 1 and no offset, (100, 200) becomes (100, 200),
    // (100, 1080), (620, 1080) and (620, 200). Rotations are mirrored to match, and only y is
    // scaled to the window.
    switch (_direction) {
    case 0:
        setPosition(p.x + _offset.x, (p.y + _offset.y) * v);
        setRotation(p.r);
        break;
    case 1:
        setPosition(p.x + _offset.x, (kDesignHeight - p.y + _offset.y) * v);
        setRotation(-p.r);
        break;
    case 2:
        setPosition(kDesignWidth - p.x + _offset.x, (kDesignHeight - p.y + _offset.y) * v);
        setRotation(p.r - 180);
        break;
    case 3:
        setPosition(kDesignWidth - p.x + _offset.x, (p.y + _offset.y) * v);
        setRotation(180 - p.r);
        break;
    default:
        break; // an unknown mirroring keeps the fish where it is while its path runs out
    }
    updatePolyShapeFish();
    _quarters.markBox(_poly.getMinX(), _poly.getMaxX(), _poly.getMinY(), _poly.getMaxY());
    // At x = 360 the shadow's x offset is 25; its y offset runs from 50 at rotation 0 to -50 at
    // 180.
    _shadow->setPosition(getPositionX() * 50 / kDesignWidth, 50 * std::cos(-getRotation() * kRadiansPerDegree));
    ++_index;
}

void EnemyFishNode::removeFish()
{
    _quarters.clear();
    setVisible(false);
    _fDead = true;
    _lock->setVisible(false);
    // Keep this fish alive to the end of the frame: its parent may hold the last reference and
    // the scheduler is still inside this fish's update.
    retain();
    autorelease();
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}

void EnemyFishNode::fishBeShoot()
{
    // The limit is tested before growing, so a fish at 1.5 still grows to 1.7.
    if (_fScale == 0 && getScale() < kSmallFishMaxGrownScale) runAction(ScaleTo::create(0.2f, getScale() + 0.2f));
    _body->setColor(Color3B::WHITE);
    _body->runAction(Sequence::create(TintTo::create(0.3f, 100, 100, 100), TintTo::create(0.1f, 255, 255, 255)));
}

void EnemyFishNode::fishDieByPlayer(const Vec2& target)
{
    // Stops the path steps, which would otherwise set the position against the MoveTo below.
    unscheduleUpdate();
    _fDead = true;
    _quarters.clear();
    _shadow->setVisible(false);
    const float s = _bubble->getScale();
    _bubble->setVisible(true);
    _bubble->setScale(0.6f);
    _bubble->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.6f, 1.4f * s)),
                                        EaseBackIn::create(ScaleTo::create(0.2f, 1.2f * s))));
    FiniteTimeAction* shrink = EaseBackIn::create(ScaleTo::create(0.5f, 0));
    FiniteTimeAction* flyAway = Spawn::create(MoveTo::create(0.5f, target), shrink);
    // The 0.8 second delay covers the bubble's 0.6 + 0.2; flight and shrinking take 0.5 more, so
    // removal comes after 1.3.
    runAction(Sequence::create(DelayTime::create(0.8f), flyAway, CallFunc::create([this] {
                                   _lock->setVisible(false);
                                   removeAllChildrenWithCleanup(true);
                                   removeFromParent();
                               })));
}

// The rotation alone picks the edge, and the target lies one width beyond it. Rotation 0 at (300,
// 400) with width 50 takes the right edge of a 720 window and gives (770, 400).
Vec2 EnemyFishNode::exitPoint(const Vec2& position, float rotation, float width, const Size& window)
{
    const float x = position.x, y = position.y, w = width;
    const float ww = window.width, wh = window.height;
    // In a 720 x 1280 window a is about 29.4, so k is about 119.4 and l about 60.6.
    const float a = std::atan(ww / wh) * kDegreesPerRadian;
    const float k = a + 90; // the window's diagonals as rotations: ±K and ±L
    const float l = 90 - a;
    // Every rotation belongs to exactly one edge: each range includes its lower bound, so a
    // fish turned exactly along a boundary (0, ±90, 180, a diagonal) still has an edge.
    const float r = normalisedDegrees(rotation);
    if (r < -k) return {-w, y + w * tanDegrees(r + 180)};                   // left, heading up
    if (r < -90) return {x + (wh + w) * tanDegrees(r + 90), wh + w};          // top, leaning left
    if (r < -l) return {x - (wh + w) * tanDegrees(90 - r), wh + w};           // top, leaning right
    if (r < l) return {ww + w, y - (ww + w) * tanDegrees(r)};                 // right
    if (r < k) return {x + w * tanDegrees(90 - r), -w};                       // bottom
    return {-w, y - w * tanDegrees(180 - r)};                                 // left, heading down
}

void EnemyFishNode::fishMoveToEndPoint()
{
    unscheduleUpdate();
    _fDead = true;
    _quarters.clear();
    const Vec2 target =
        exitPoint(getPosition(), getRotation(), getContentSize().width, Director::getInstance()->getWinSize());
    runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.5f, target), CallFunc::create([this] {
                                   removeAllChildrenWithCleanup(true);
                                   removeFromParent();
                               })));
}

void EnemyFishNode::fizzFreezeEffect()
{
    // The sequence runs on the fish itself, so only the update and the two sprites are stopped;
    // pausing the fish would halt the sequence that has to wake it. _index is untouched, so
    // swimming goes on from the same path point.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] {
                                   unscheduleUpdate();
                                   _body->pause();
                                   _shadow->pause();
                               }),
                               DelayTime::create(5.0f), CallFunc::create([this] {
                                   scheduleUpdate();
                                   _body->resume();
                                   _shadow->resume();
                               })));
}

void EnemyFishNode::setLockVisible(bool visible)
{
    _lock->setVisible(visible);
}

bool EnemyFishNode::checkInsideScreen(float) const
{
    // In whole numbers, so that the ends of the range are exact: 0.33 n <= i <= 0.66 n.
    const long long i = _index, n = static_cast<long long>(_path.size());
    // For 200 points this is index 66 to 132; it goes by progress along the path, not by the
    // position on screen.
    return i * 100 >= 33 * n && i * 100 <= 66 * n;
}
