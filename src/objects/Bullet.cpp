/*
 * Moves a shot across the window, bounces it and turns it into a net on a hit. A bullet is built
 * idle and can be reused: setBullet arms it, update then moves it through Flight, and headShoot or
 * resetBullet ends the flight. The _bShoot flag ties these together, since update does nothing
 * while it is false. Both endings also clear the screen quarters, so the marks do not outlast the
 * flight.
 */
#include "objects/Bullet.h"


#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int kPictureTag = 1;
constexpr int kMarkerTag = 2;
constexpr float kDesignHeight = 1280;
// A bullet in its final flight reports once it is this many radii beyond an edge.
constexpr float kOutOfGameRadii = 8;

// The picture and the net of bullet kinds 1..6; nullptr outside.
const char* pictureOf(int kind)
{
    static const char* const pictures[] = {"new_bullet_7.png",  "new_bullet_8.png",  "new_bullet_9.png",
                                           "new_bullet_10.png", "new_bullet_11.png", "new_bullet_12.png"};
    return kind >= 1 && kind <= 6 ? pictures[kind - 1] : nullptr;
}

const char* netOf(int kind)
{
    static const char* const nets[] = {"new_net_7.png",  "new_net_8.png",  "new_net_9.png",
                                       "new_net_10.png", "new_net_11.png", "new_net_12.png"};
    return kind >= 1 && kind <= 6 ? nets[kind - 1] : nullptr;
}

} // namespace

Bullet* Bullet::createBullet(bool fake, int kind, int seat, const Vec2& direction, int bounces, bool seek,
                             const std::string& id)
{
    auto* bullet = new Bullet();
    bullet->initBullet(fake, kind, seat, direction, bounces, seek, id);
    bullet->autorelease();
    return bullet;
}

bool Bullet::initBullet(bool fake, int kind, int seat, const Vec2& direction, int bounces, bool seek,
                        const std::string& id)
{
    const Size window = Director::getInstance()->getWinSize();
    _quarters = ScreenQuarters(window);
    _bFake = fake;
    _bid = id;
    _bShoot = false;
    _bSelf = seat;
    _bSeek = seek;
    _flight = Flight{Rect{Vec2::ZERO, window}, kSpeed, direction, bounces};
    _netFrame.clear();

    const char* picture = pictureOf(kind);
    _picture = picture ? Sprite::createWithSpriteFrameName(picture) : Sprite::create();
    if (const char* net = netOf(kind)) _netFrame = net;
    addChild(_picture, 0, kPictureTag);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    fitToPicture();

    // Needs the content size that fitToPicture has just set.
    _marker = Node::create();
    _marker->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _marker->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    _marker->setContentSize(getContentSize());
    addChild(_marker, 0, kMarkerTag);

    _bRadius = kRadius;
    // Scales with the window's height: 1600 points give 1600 / 1280 = 1.25.
    setScale(window.height / kDesignHeight);
    scheduleUpdate();
    return true;
}

bool Bullet::showKind(int kind)
{
    const char* picture = pictureOf(kind);
    // Leaves before touching anything, so picture and net stay a matching pair.
    if (!picture) return false;
    _picture->setSpriteFrame(picture);
    _netFrame = netOf(kind);
    return true;
}

void Bullet::fitToPicture()
{
    const Size size = _picture->getContentSize();
    setContentSize(size);
    _picture->setPosition(size.width / 2, size.height / 2);
}

void Bullet::setBullet(const Vec2& start, int kind, bool fake, int seat, const Vec2& direction, float rotation,
                       int bounces, bool seek, const std::string& id)
{
    setPosition(start);
    setVisible(true);
    _bFake = fake;
    _flight.bounces = bounces;
    _bid = id;
    _bSelf = seat;
    _bSeek = seek;
    // Bounces in the previous flight may have left the picture mirrored.
    _picture->setFlippedX(false);
    _picture->setFlippedY(false);
    showKind(kind);
    setRotation(rotation);
    _flight.direction = direction;
    // Runs after showKind, because the new picture may differ in size.
    fitToPicture();
    _bShoot = true;
}

void Bullet::update(float dt)
{
    if (!_bShoot) return;
    _quarters.markCircle(getPosition(), _bRadius);
    const auto turn = [this](Wall wall) {
        // Turning to 180 - r and flipping one axis equals an exact reflection at the wall. With r
        // = 30, a side wall gives 150 and a vertical flip; the top or bottom gives 150 and a
        // horizontal flip, which looks the same as -30 with a vertical flip.
        setRotation(180 - getRotation());
        if (wall == Wall::LeftOrRight) _picture->setFlippedY(!_picture->isFlippedY());
        else _picture->setFlippedX(!_picture->isFlippedX());
    };
    // With the default radius of 30 the limit is 8 x 30 = 240 points.
    const Flight::Step step = _flight.advance(getPosition(), _bRadius, dt, kOutOfGameRadii * _bRadius, turn);
    setPosition(step.position);
    if (!step.gone) return;
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::BULLET_ID, _bid);
    Connector::getInstance()->send(Command::GAME + Command::BULLET_OUT_OF_GAME, params, true);
    // Clears _bShoot, so the report goes out once per flight.
    resetBullet();
}

void Bullet::headShoot()
{
    _quarters.clear();
    _bShoot = false;
    _picture->setSpriteFrame(_netFrame);
    _picture->setOpacity(100);
    // The 0.25 + 0.05 seconds of scaling match the 0.3 second fade, so the net hides as soon as
    // both end.
    FiniteTimeAction* open = Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.05f, 1.0f));
    _picture->runAction(Sequence::create(Spawn::create(FadeIn::create(0.3f), open), CallFunc::create([this] {
                                             _picture->setOpacity(255);
                                             setVisible(false);
                                         })));
}

void Bullet::resetBullet()
{
    _quarters.clear();
    _bShoot = false;
    _bSeek = false;
    setVisible(false);
}
