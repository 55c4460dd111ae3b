/*
 * Builds one seat's cannon, labels and avatar in a corner of the window and runs it through a
 * match. Everything is laid out as for the bottom-left corner, and the node's rotation turns it
 * for the other seats, so code that deals with room points has to convert between the two spaces.
 * The gun starts out of sight, slides in through prepareForShooting, and can then aim and shoot
 * while the state allows it. Gun changes, the end of a match and leaving the room are timed
 * actions on the gun, its base or the whole node.
 */
#include "objects/UserNode.h"

#include "objects/BulletRing.h"
#include "objects/TillGun.h"

#include "ui/PanelMotion.h"
#include "utils/Utils.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/DrawNode.h"

#include <cmath>

using namespace engine;
using ui::TextureResType;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kSqrtHalf = 0.70710677f;
constexpr const char* kLabelFont = "fonts/iciel Cadena.ttf";
constexpr float kLabelFontSize = 20;
const Color4B kMoneyGreen{0, 254, 104, 255};
// Where the gun node rests when the gun is in play.
const Vec2 kGunPivot{50, 50};
constexpr float kAvatarRadius = 48;
constexpr int kGlowZ = 10;
constexpr float kGlowHeight = 87;
// The muzzle glow is this much longer than the gun: the own seat's, and the others' after a
// gun change.
constexpr float kOwnGlowExtra = 90;
constexpr float kOtherGlowExtra = 192;

// World place and rotation of each seat's corner, in a window of `window`.
struct Corner {
    Vec2 position;
    float rotation;
};

// The rotation makes the local diagonal (1, 1) point into the window from each corner. Seat 1, for
// example, is turned a quarter counter-clockwise, so (1, 1) becomes (-1, 1): left and up from the
// bottom-right corner. Any seat other than 0 to 2 gets the top-left corner.
Corner cornerOf(int seat, const Size& window)
{
    switch (seat) {
    case 0: return {Vec2{0, 0}, 0};
    case 1: return {Vec2{window.width, 0}, -90};
    case 2: return {Vec2{window.width, window.height}, -180};
    default: return {Vec2{0, window.height}, 90};
    }
}

Label* seatLabel()
{
    Label* label = Label::createWithTTF("", kLabelFont, kLabelFontSize);
    label->enableOutline(Color4B::BLACK, 3);
    label->setAnchorPoint(Vec2::ZERO);
    return label;
}

} // namespace

UserNode* UserNode::createUserNode(const Spec& spec)
{
    // Checked before anything is allocated, so a bad seat yields nullptr; initUserNode repeats the
    // test for direct callers.
    if (spec.seat < 0 || spec.seat >= kSeats) return nullptr;
    auto* node = new UserNode();
    node->initUserNode(spec);
    node->autorelease();
    return node;
}

bool UserNode::initUserNode(const Spec& spec)
{
    if (spec.seat < 0 || spec.seat >= kSeats) return false;
    _gState = spec.state;
    _gSelf = spec.isSelf;
    _gMuster = true;
    _gType = spec.gun;
    _gSeat = spec.seat;
    _userName = spec.userName;
    _mode = spec.mode;

    // Other seats have no ring, so _ring stays null for them and later uses test it first.
    if (_gSelf) {
        _ring = Sprite::createWithSpriteFrameName("luoichonsung.png");
        _ring->setAnchorPoint(Vec2::ZERO);
        addChild(_ring);
        _ring->runAction(RepeatForever::create(
            Sequence::create(Spawn::create(ScaleTo::create(1.0f, 0.95f), FadeTo::create(1.0f, 100)),
                             Spawn::create(ScaleTo::create(1.0f, 1.0f), FadeTo::create(1.0f, 100)))));
    }
    buildBase();
    buildLabels();
    buildGun();
    buildAvatar(spec.avatar);

    // Out of sight behind the corner until the seat plays.
    const float away = -(_gunMain->getContentSize().width + 100) * kSqrtHalf;
    // The gun points up the diagonal with its rear end at the base's origin. Moving the base back
    // by the gun's width plus 100 along that diagonal leaves the muzzle 100 points behind the
    // corner: a width of 100 gives about -141 on each axis.
    _gunBase->setPosition(away, away);

    const Corner corner = cornerOf(_gSeat, Director::getInstance()->getWinSize());
    setPosition(corner.position);
    setRotation(corner.rotation);
    // Cancels the seat's rotation so that the face stands upright on the screen.
    _avatarClip->setRotation(-corner.rotation);

    _panel = Layer::create();
    if (_gSelf) createAvatarClickLayer(_panel);
    addChild(_panel);

    _glow = Sprite::createWithSpriteFrameName("fire_neon");
    _glow->setScale(1.0f);
    // The anchor lies half a glow length behind the sprite, so the glow turns about the gun's
    // pivot while starting further out. At a width of 200 it covers 100 to 300 points from the
    // pivot.
    _glow->setAnchorPoint(Vec2{-0.5f, 0.5f});
    _glow->setContentSize(Size{_gunMain->getContentSize().width + kOwnGlowExtra, kGlowHeight});
    _glow->setRotation(-45);
    _glow->setVisible(false);
    _gunBase->addChild(_glow, kGlowZ);

    if (_mode != 1) createEffect();
    if (_gState == PS_PLAYING) prepareForShooting();
    return true;
}

void UserNode::buildBase()
{
    static const char* const challengeBases[kSeats] = {"shooting_base2.png", "shooting_base3.png",
                                                       "shooting_base4.png", "shooting_base5.png"};
    _base = Sprite::createWithSpriteFrameName(_mode == 1 ? challengeBases[_gSeat] : "shooting_base.png");
    _base->setAnchorPoint(Vec2::ZERO);
    addChild(_base);
    // Only mode 1 has the star and the gem; in other modes both pointers stay null and the setters
    // below skip them.
    if (_mode == 1) {
        _star = Sprite::createWithSpriteFrameName("sao.png");
        _star->setVisible(false);
        _base->addChild(_star);
        _gem = Sprite::createWithSpriteFrameName("bgem.png");
        _gem->setRotation(90);
        _gem->setVisible(false);
        _base->addChild(_gem);
    }
    // The seat must turn about its corner, so the anchor is the lower-left point.
    setAnchorPoint(Vec2::ZERO);
    setContentSize(_base->getContentSize());
}

void UserNode::buildLabels()
{
    _pLevelString = seatLabel();
    _pLevelString->setTextColor(Color4B::WHITE);
    _pLevelString->setPosition(10, 200);
    _pLevelString->setRotation(90);
    _base->addChild(_pLevelString);

    _pMoneyString = seatLabel();
    if (_mode != 2) _pMoneyString->setTextColor(kMoneyGreen);
    _base->addChild(_pMoneyString);

    _pMoneyRemainTD = seatLabel();
    _pMoneyRemainTD->setTextColor(kMoneyGreen);
    _pMoneyRemainTD->setRotation(90);
    _base->addChild(_pMoneyRemainTD);

    _pMoneyEarnTD = seatLabel();
    _pMoneyEarnTD->setTextColor(Color4B::WHITE);
    _pMoneyEarnTD->setPosition(110, 10);
    _base->addChild(_pMoneyEarnTD);
}

void UserNode::buildGun()
{
    _gunBase = Node::create();
    _gunBase->setAnchorPoint(Vec2::ZERO);
    _gunBase->setPosition(kGunPivot);
    addChild(_gunBase);

    const Gun* gun = GunTable::byType(_gType);
    // A gun type missing from the table gives an empty sprite, so later code can use _gunMain
    // without a null test.
    _gunMain = gun ? Sprite::createWithSpriteFrameName(gun->frame) : Sprite::create();
    _gunMain->setAnchorPoint(Vec2{0, 0.5f});
    _gunMain->setRotation(-45);
    _gunBase->addChild(_gunMain);
    // Replaces the size that buildBase set. userChat places its pictures by this width, so the
    // order of the two calls matters.
    setContentSize(_gunMain->getContentSize());
}

void UserNode::buildAvatar(const std::string& avatar)
{
    // The disc is the stencil: the face shows only within 48 points of the centre. As a child of
    // the gun base, the avatar travels with the gun when it slides in or out.
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle(Vec2::ZERO, kAvatarRadius, 0, 200, Color4F::WHITE);
    _avatarClip = ClippingNode::create(disc);
    _gunBase->addChild(_avatarClip);
    Sprite* face = Sprite::createWithSpriteFrameName("avatar_default.png");
    _avatarClip->addChild(face);
    Utils::loadAvatar(face, 1.0f, avatar);

    _avatarButton = ui::Button::create("avatar_boder.png", "avatar_boder.png", "avatar_boder.png",
                                       TextureResType::PLIST);
    _avatarButton->setScale9Enabled(true);
    _avatarButton->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _avatarButton->setEnabled(true);
    // Scripts open the player's own gun panel by this name.
    if (_gSelf) _avatarButton->setName("room_my_avatar");
    _avatarButton->addTouchEventListener(
        [this](Ref*, ui::Widget::TouchEventType type) { onAvatarTouch(type); });
    _gunBase->addChild(_avatarButton);
}

Action* UserNode::afterDelay(float seconds, std::function<void()> then)
{
    // The delay runs on this node, so leaveRoom's stopAllActions cancels whatever is still
    // waiting.
    return runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(then))));
}

void UserNode::setGunFanOpen(bool open)
{
    // Listeners hear only real changes. The flag is stored before the call, so a listener that
    // reads it sees the new state.
    if (open == _gunFanOpen) return;
    _gunFanOpen = open;
    if (_onGunFanChanged) _onGunFanChanged(open);
}

// --- labels ---

void UserNode::setMoneyInfo(long money)
{
    _pMoney = money;
    _pMoneyString->setString(Utils::checkDisplayMoney(money));
    // Centres the text on x = 150, which needs the width after the new string is set: 80 points
    // wide starts at 110. setMoneyEarn centres its label on the same spot.
    _pMoneyString->setPosition(150 - _pMoneyString->getContentSize().width / 2, 10);
}

void UserNode::setLevelInfo(const std::string& text)
{
    _pLevelString->setString(Utils::stringFirst(text, 6));
    // The label is turned 90 degrees clockwise and so runs downwards from its position. Adding
    // half its width centres it on y = 150: a 60-point text spans 180 down to 120.
    _pLevelString->setPosition(10, 150 + _pLevelString->getContentSize().width / 2);
}

void UserNode::setMoneyRemain(int value)
{
    _pMoneyRemainTD->setString(Utils::checkDisplayMoney(value));
    _pMoneyRemainTD->setPosition(10, 150 + _pMoneyRemainTD->getContentSize().width / 2);
    if (!_gem) return;
    _gem->setVisible(true);
    // The gem is turned by 90 degrees, so its width is its height here; half of it seats the gem
    // just above the start of the text.
    _gem->setPosition(22, _pMoneyRemainTD->getPositionY() + _gem->getContentSize().width / 2);
}

void UserNode::setMoneyEarn(int value)
{
    _pMoneyEarnTD->setString(Utils::checkDisplayMoney(value));
    const float width = _pMoneyEarnTD->getContentSize().width;
    _pMoneyEarnTD->setPosition(150 - width / 2, 10);
    if (!_star) return;
    _star->setVisible(true);
    _star->setPosition(150 - width / 2 - 14, 10 + _star->getContentSize().height / 2);
}

void UserNode::resetLBTD()
{
    if (_ring) _ring->setVisible(true);
    _base->setVisible(true);
    for (Label* label : {_pLevelString.get(), _pMoneyString.get(), _pMoneyEarnTD.get(), _pMoneyRemainTD.get()})
        label->setString("");
    if (_star) _star->setVisible(false);
    if (_gem) _gem->setVisible(false);
}

// --- the cannon ---

Vec2 UserNode::gunOrigin(int seat, const Vec2& node, const Vec2& gunBase, const Vec2& gun)
{
    // The offset is mirrored per seat instead of rotated. The two agree only when its x and y are
    // equal, as in kGunPivot, so keep those equal. In a window 720 wide, seat 1 at (720, 0) with
    // offset (50, 50) gives (670, 50).
    const Vec2 offset = gunBase + gun;
    switch (seat) {
    case 0: return {node.x + offset.x, node.y + offset.y};
    case 1: return {node.x - offset.x, node.y + offset.y};
    case 2: return {node.x - offset.x, node.y - offset.y};
    case 3: return {node.x + offset.x, node.y - offset.y};
    default: return Vec2::ZERO;
    }
}

Vec2 UserNode::gunOrigin() const
{
    return gunOrigin(_gSeat, getPosition(), _gunBase->getPosition(), _gunMain->getPosition());
}

float UserNode::aimAngle(const Vec2& target) const
{
    // Turns a counter-clockwise angle in radians into clockwise degrees, then removes the seat's
    // own rotation. For seat 1 (-90) and a target straight above the gun, -90 - (-90) = 0: the gun
    // lies along its local x axis, which points up there.
    return -(target - gunOrigin()).getAngle() * kDegreesPerRadian - getRotation();
}

void UserNode::rotateGun(const Vec2& target)
{
    if (_gState != PS_PLAYING) return;
    const float angle = aimAngle(target);
    _gunMain->setRotation(angle);
    _glow->setRotation(angle);
}

void UserNode::shoot(BulletRing& ring, int ownerSeat, bool fake, const Vec2& target, const std::string& bulletId)
{
    if (_gState != PS_PLAYING && _gState != PS_LOCK_TARGET) return;
    const bool locked = _gState == PS_LOCK_TARGET;
    // A locked shot leaves the gun's rotation as it is; the bullet's direction is still worked out
    // from the target below.
    if (!locked) rotateGun(target);
    const float recoil = locked ? 0.1f : 0.08f;
    const float squeezed = locked ? 0.8f : 0.85f;
    _gunMain->runAction(Sequence::create(ScaleTo::create(recoil, squeezed), ScaleTo::create(recoil, 1.0f)));

    const Vec2 origin = gunOrigin();
    const float a = (target - origin).getAngle();
    const Vec2 direction{std::cos(a), std::sin(a)};
    const Gun* gun = GunTable::byType(_gType);
    Bullet* bullet = ring.takeNext();
    // When the ring offers no bullet, or one still in flight, nothing is fired, although the
    // recoil has already started.
    if (!bullet || bullet->getBShoot()) return;

    // The bullet starts 20 points beyond the muzzle. With a gun 100 wide and a target straight to
    // the right, that is 120 points right of the origin.
    const Vec2 start = origin + direction * (_gunMain->getContentSize().width + 20);
    bullet->setBullet(start, gun ? gun->bulletKind : 0, fake, ownerSeat, direction, -a * kDegreesPerRadian,
                      locked ? 1 : 3, locked, bulletId);
    // Drops the hide left over from the previous shot, which would otherwise cut this glow short.
    _glow->stopAllActions();
    _glow->setVisible(true);
    _glow->runAction(Sequence::create(DelayTime::create(0.05f), Hide::create()));
}

void UserNode::playGunSwap(const Gun* gun, float glowExtra)
{
    // The type changes at once, so a shot during the swap already uses the new gun's bullet kind;
    // the picture follows halfway through. An unknown index keeps the old gun but still plays the
    // movement.
    if (gun) _gType = gun->type;
    const float w = _gunMain->getContentSize().width;
    const float r = _gunMain->getRotation() * kRadiansPerDegree;
    // One gun length backwards along the barrel: at -45 degrees and width 100 this is about
    // (-70.7, -70.7). The second half moves by the exact opposite, so the gun ends where it began
    // even if the new picture has another width.
    const Vec2 back{-w * std::cos(-r), -w * std::sin(-r)};
    _gunMain->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2f, back), ScaleTo::create(0.2f, 0)), CallFunc::create([this, gun, glowExtra] {
            // Runs when the gun has shrunk to nothing, so the exchange is not seen. The glow is
            // sized afterwards because it measures the new picture.
            if (gun) _gunMain->setSpriteFrame(gun->frame);
            _glow->setContentSize(Size{_gunMain->getContentSize().width + glowExtra, kGlowHeight});
        }),
        Spawn::create(MoveBy::create(0.2f, -back), ScaleTo::create(0.2f, 1.0f))));
}

void UserNode::changeGunAction(int index)
{
    playGunSwap(GunTable::byIndex(index), kOwnGlowExtra);
    // 0.4 seconds is the length of both halves of the swap. musterGun below closes the fan right
    // away; this later call matters only if it was opened again meanwhile.
    afterDelay(0.4f, [this] {
        _gMuster = true;
        setGunFanOpen(false);
    });
    musterGun();
}

void UserNode::otherChangeGunAntion(int index)
{
    playGunSwap(GunTable::byIndex(index), kOtherGlowExtra);
}

void UserNode::musterGun()
{
    setGunFanOpen(false);
    closeEntries();
}

// --- match and leave ---

void UserNode::prepareForShooting()
{
    // An absolute move, so it brings the gun back both from its first hiding place and from where
    // actionFinishMatch left it. The state is set only on arrival.
    _gunBase->runAction(
        Sequence::create(MoveTo::create(1.3f, kGunPivot), CallFunc::create([this] { _gState = PS_PLAYING; })));
}

void UserNode::actionFinishMatch()
{
    if (_ring) _ring->setVisible(false);
    _base->setVisible(false);
    const float w = _gunMain->getContentSize().width;
    const float r = _gunMain->getRotation() * kRadiansPerDegree;
    // Pulls the gun back along its barrel by one and a half times its length, relative to where
    // the base stands now.
    _gunBase->runAction(MoveBy::create(1.3f, Vec2{-1.5f * w * std::cos(-r), -1.5f * w * std::sin(-r)}));
}

void UserNode::leaveRoom()
{
    // A slide or delayed call still running would compete with the exit or change the seat's state
    // during it, so both nodes are stopped first.
    _gunBase->stopAllActions();
    stopAllActions();
    const float w = _gunMain->getContentSize().width;
    const float r = _gunMain->getRotation() * kRadiansPerDegree;
    _gunBase->runAction(MoveTo::create(0.5f, Vec2{-1.5f * w * std::cos(-r), -1.5f * w * std::sin(-r)}));
    // The whole seat fades: the base and the gun carry their children with them.
    for (Node* node : {static_cast<Node*>(this), static_cast<Node*>(_base.get()), _gunBase.get()})
        node->setCascadeOpacityEnabled(true);
    // The wait matches the gun's 0.5-second retreat; with the fade, the seat is gone after 0.8
    // seconds.
    runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.3f), CallFunc::create([this] {
                                   removeAllChildrenWithCleanup(true);
                                   // Comes last because leaving the parent may release this node.
                                   removeFromParent();
                               })));
}

void UserNode::userChat(const std::string& code)
{
    int number = 0;
    bool emoticon = false;
    for (int i = 1; i <= 6; ++i) {
        // Accepts "emo1" to "emo6" and "text1" to "text6"; any other code leaves number at 0 and
        // shows nothing.
        if (code == "emo" + std::to_string(i)) number = i, emoticon = true;
        if (code == "text" + std::to_string(i)) number = i;
    }
    if (number == 0) return;

    // Seats 1 and 3 are turned by a quarter, so their local x axis runs vertically on the screen.
    // Swapping the coordinates keeps the picture's rise vertical and directed into the window.
    const bool sideways = _gSeat == 1 || _gSeat == 3;
    const float width = getContentSize().width;
    // The picture names drop the last letter of "text": code "text3" shows "tex3.png".
    Sprite* picture = Sprite::createWithSpriteFrameName((emoticon ? "emo" : "tex") + std::to_string(number) + ".png");
    picture->setRotation(-getRotation());
    addChild(picture);
    if (emoticon) {
        const float half = picture->getContentSize().height / 2;
        picture->setPosition(sideways ? Vec2{half, width} : Vec2{width, half});
        const Vec2 rise = sideways ? Vec2{200, 0} : Vec2{0, 200};
        picture->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, rise)), DelayTime::create(3.0f),
                                            Hide::create(), RemoveSelf::create()));
        return;
    }
    picture->setPosition(sideways ? Vec2{300, width} : Vec2{width, 300});
    playPanelOpening(picture);
    // The picture removes itself, so no pointer to it is kept and several messages can be on show
    // together.
    picture->runAction(Sequence::create(DelayTime::create(0.3f + 3.0f), Hide::create(), RemoveSelf::create()));
}
