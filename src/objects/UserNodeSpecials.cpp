// UserNode's gun-choice fan and avatar touch handler, and the pictures of the special weapons
// that the room's items arm and fire (the room decides when; these only show it).

#include "objects/UserNode.h"

#include "objects/FrameAnimation.h"
#include "objects/TillGun.h"

#include "audio/AudioManager.h"
#include "audio/SoundName.h"
#include "state/Config.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/Animation.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

constexpr const char* kRainbowAnimation = "rainbow";
// The delayed step that marks the opened fan as open: closing the fan before it comes cancels it.
constexpr int kFanOpensTag = 4701;
// Sibling order inside a parent: effects at 10 cover whatever lies at lower orders, while those at
// -1 are drawn before siblings at 0.
constexpr int kEffectZ = 10;
constexpr int kBehindZ = -1;

// Where each seat puts its fan entries' cost labels, from the middle of the panel: turned
// upright with the seat, the label's corner moves so that the digits stay inside the panel.
// Entry 1, then entries 2 to 5.
const Vec2 kLabelPlaces[UserNode::kSeats][2] = {
    {{-50, -50}, {-50, -50}},
    {{-50, -10}, {-50, -10}},
    {{-10, -20}, {-20, -20}},
    {{-20, -50}, {-20, -50}},
};

Animation* rainbowAnimation()
{
    return cachedFrameAnimation(kRainbowAnimation, "cauvong", 7, 0.1f);
}

// The gun's sweep while the laser is armed: from straight up to the seat's side and back.
RepeatForever* laserSweep()
{
    // One cycle takes 4 s. Each call builds a new action because a running action drives a single
    // node; the gun and the beam get one each and stay together only if both start from the same
    // angle.
    return RepeatForever::create(Sequence::create(RotateTo::create(2.0f, 0), RotateTo::create(2.0f, -90)));
}

} // namespace

// --- gun panel ---

void UserNode::createAvatarClickLayer(Layer* layer)
{
    // The ids double as child tags, and openGunPanel and closeEntries find the entries again by
    // these tags, so the numbering has to stay 1 to kPanelEntries.
    for (int id = 1; id <= kPanelEntries; ++id) {
        TillGun* entry = TillGun::createTillGun(id);
        entry->setTag(id);
        Label* label = entry->getfunGunLabel();
        // Cancels the seat's own turn, so the digits read upright in every corner.
        label->setRotation(-getRotation());
        entry->placeLabel(kLabelPlaces[_gSeat][id == 1 ? 0 : 1]);
        // The gun id is read when the tap ends, not when the listener is made, so the request
        // names whatever gun openGunPanel last gave this entry. Nothing changes locally here; the
        // swap waits for changeGunAction.
        entry->getfunGunIcon()->addTouchEventListener([entry](Ref*, ui::Widget::TouchEventType type) {
            if (type != ui::Widget::TouchEventType::ENDED) return;
            ParamObject* params = ParamObject::create();
            params->PutInt(ParamsKey::GUN_ID, entry->getfunIdClick());
            Connector::getInstance()->send(Command::GAME + Command::CHANGE_GUN, params, true);
        });
        layer->addChild(entry);
        entry->setScale(0);
    }
    // The back key draws the fan in while it is out, as a second tap on the avatar does.
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerBack::create([this] {
        // Tests _fanOut rather than _gunFanOpen, because _gunFanOpen turns true only 0.5 s after
        // opening and the key should already work while the entries are on their way out.
        if (!_fanOut) return false;
        closeGunPanel();
        return true;
    }),
                                                                                       layer);
}

void UserNode::onAvatarTouch(ui::Widget::TouchEventType type)
{
    using Type = ui::Widget::TouchEventType;
    Node* pressed[] = {_avatarButton.get(), _avatarClip.get()};
    if (type == Type::BEGAN) {
        for (Node* node : pressed) node->runAction(ScaleTo::create(0.1f, 0.9f));
        AudioManager::getInstance()->playSound(SoundName::CHANGE_GUN);
        return;
    }
    // Moves during a touch are ignored. A cancelled touch goes on just far enough to undo the
    // shrink made at BEGAN, then leaves without acting.
    if (type != Type::ENDED && type != Type::CANCELED) return;
    for (Node* node : pressed) node->runAction(ScaleTo::create(0.1f, 1.0f));
    if (type == Type::CANCELED) return;

    if (!_gSelf) {
        // The flag is shared by all seats, so a pending request for one player also holds back
        // taps on the others until it is cleared.
        if (Config::GET_STATISTIC) return; // one statistics request at a time
        Config::GET_STATISTIC = true;
        ParamObject* params = ParamObject::create();
        params->PutUtfString(ParamsKey::NAME, _userName);
        Connector::getInstance()->send(Command::LOBBY + Command::GET_USER_STATISTIC, params, true);
        return;
    }
    if (_gMuster) openGunPanel();
    else closeGunPanel();
}

void UserNode::openGunPanel()
{
    afterDelay(0.5f, [this] {
        _gMuster = false;
        setGunFanOpen(true);
    })->setTag(kFanOpensTag);
    if (!GunTable::byType(_gType)) return; // a gun outside the table offers nothing to change to
    _fanOut = true;
    int id = 1;
    // The held gun is skipped without using up an id, so the entries fill without a gap. With six
    // guns in index order and gun 3 held, entries 1 to 5 offer guns 1, 2, 4, 5 and 6.
    for (const Gun& gun : GunTable::all()) {
        if (gun.type == _gType) continue;
        auto* entry = dynamic_cast<TillGun*>(_panel->getChildByTag(id++));
        if (!entry) continue;
        entry->setfunIdClick(gun.index);
        entry->choiceGun(gun.choiceIcon, gun.tens, gun.units);
    }
}

void UserNode::closeGunPanel()
{
    // Without this, a fan opened at 0 s and closed by the back key at 0.3 s would still report
    // itself open at 0.5 s, then closed at 0.7 s.
    stopActionByTag(kFanOpensTag);
    afterDelay(0.4f, [this] {
        _gMuster = true;
        setGunFanOpen(false);
    });
    closeEntries();
}

void UserNode::closeEntries()
{
    // Cleared at once, not when the entries have arrived, so a second press of the back key during
    // the animation is no longer taken by the fan.
    _fanOut = false;
    for (int id = 1; id <= kPanelEntries; ++id)
        if (auto* entry = dynamic_cast<TillGun*>(_panel->getChildByTag(id))) entry->unChoiceGun();
}

// --- special weapons ---

void UserNode::createEffect()
{
    // The gun and its base must exist before this runs: the beam and launcher are sized from the
    // gun's width and hung on _gunBase.
    const float gunWidth = _gunMain->getContentSize().width;

    _rainbow = Sprite::createWithSpriteFrameName("cauvong1.png");
    _rainbow->setAnchorPoint(Vec2::ZERO);
    _rainbow->setVisible(false);
    addChild(_rainbow, kBehindZ);
    // The result is dropped on purpose; the call prepares the animation now, ahead of the first
    // setEffectGold.
    rainbowAnimation();

    _aura = Sprite::createWithSpriteFrameName("effect1.png");
    _aura->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _aura->setVisible(false);
    addChild(_aura, kBehindZ);

    // The beam turns round the gun's pivot and starts gunWidth / 220 of a box gunWidth + 110 long
    // ahead of it, just past the muzzle; its picture runs its whole length from there across the
    // sea. The sprite keeps the picture's own size, so the anchor says that start in its width.
    _laser = Sprite::create("res/hd/kamehameha.png");
    const float beamStart = gunWidth / 220 * (gunWidth + 110);
    const float beamLength = _laser->getContentSize().width;
    // A negative anchor puts the pivot behind the picture. With a gun 110 wide, beamStart is 0.5 *
    // 220 = 110; for a picture 1100 wide the anchor is -0.1, so the beam begins 110 ahead of the
    // pivot at any angle. The test avoids dividing by a zero width.
    _laser->setAnchorPoint(Vec2{beamLength > 0 ? -beamStart / beamLength : 0, 0.5f});
    _laser->setRotation(-60);
    _laser->setVisible(false);
    _gunBase->addChild(_laser, kEffectZ);
    _laserParticles = ParticleSystem::create("particle_kamehameha.plist");
    _laserParticles->setPosition(580, 110);
    _laserParticles->setRotation(90);
    _laserParticles->stopSystem();
    // As a child of the beam, the particle system turns, shows and hides with it.
    _laser->addChild(_laserParticles, kEffectZ);

    _launcher = SkeletonAnimation::createWithJsonFile("res/hd/nguloi.json", "res/hd/nguloi.atlas", 0.65f);
    _launcher->setAnimation(0, "nguloi", true);
    _launcher->setAnchorPoint(Vec2{1, -0.2f});
    // The anchor is a fraction of this size, so the size sets the distance from the pivot. For a
    // gun 100 wide the height is 600, and -0.2 of it places the launcher 120 from the pivot along
    // its own upward axis.
    _launcher->setContentSize(Size{0, gunWidth + 500});
    _launcher->setRotation(45);
    _launcher->setVisible(false);
    _gunBase->addChild(_launcher, kEffectZ);

    for (int i = 0; i < kLockDots; ++i) {
        Sprite* dot = Sprite::createWithSpriteFrameName("duongnoi.png");
        dot->setAnchorPoint(Vec2{-2.5f * static_cast<float>(i), 0.5f});
        dot->setVisible(false);
        _gunBase->addChild(dot, kBehindZ);
        _lockDots[static_cast<std::size_t>(i)] = dot;
    }

    for (int i = 0; i < kSpears; ++i) {
        Node* spear = Node::create();
        spear->setPosition(50, 50);
        spear->setAnchorPoint(Vec2::ZERO);
        spear->setRotation(-45);
        // Starts at nothing so that shootTrap can grow the spear out of the cannon.
        spear->setScale(0);
        spear->setVisible(false);
        addChild(spear);
        SkeletonAnimation* shaft =
            SkeletonAnimation::createWithJsonFile("res/hd/thangiao.json", "res/hd/thangiao.atlas", 1.0f);
        shaft->setAnimation(0, "thangiao", true);
        shaft->setAnchorPoint(Vec2::ZERO);
        shaft->setContentSize(Size{671, 116});
        spear->addChild(shaft, kEffectZ);
        Sprite* head = Sprite::createWithSpriteFrameName("ngongiao.png");
        head->setAnchorPoint(Vec2{-0.5f, 0.5f});
        // With the anchor at -0.5, this width starts the head's box 493 ahead of the spear's
        // pivot, before the spear's scale is applied.
        head->setContentSize(Size{986, 142});
        spear->addChild(head, kEffectZ);
        _spears[static_cast<std::size_t>(i)] = spear;
    }
}

Node* UserNode::getSpear(int index) const
{
    // Also nullptr for a valid index when createEffect has not run, since the slots are then
    // empty.
    return index >= 0 && index < kSpears ? _spears[static_cast<std::size_t>(index)].get() : nullptr;
}

Sprite* UserNode::getLockDot(int index) const
{
    return index >= 0 && index < kLockDots ? _lockDots[static_cast<std::size_t>(index)].get() : nullptr;
}

void UserNode::setEffectGold()
{
    if (!hasSpecials()) return;
    // Stopping first keeps a repeated call from stacking a second endless animation on the sprite.
    _rainbow->stopAllActions();
    _rainbow->setVisible(true);
    if (Animation* rainbow = rainbowAnimation()) _rainbow->runAction(RepeatForever::create(Animate::create(rainbow)));
    _aura->setVisible(true);
    _aura->stopAllActions();
    // At 24 degrees a second, a full turn takes 15 s.
    _aura->runAction(RepeatForever::create(RotateBy::create(1.0f, 24)));
}

void UserNode::unEffectGold()
{
    if (!hasSpecials()) return;
    for (Sprite* sprite : {_rainbow.get(), _aura.get()}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

void UserNode::setKamejoko()
{
    // Arming starts only from PS_PLAYING, so one weapon cannot be armed over another. Leaving that
    // state also stops rotateGun from fighting the sweep.
    if (!hasSpecials() || _gState != PS_PLAYING) return;
    _gState = PS_LASER_ARMED;
    _gunMain->setRotation(-90);
    _gunMain->runAction(laserSweep());
    _laser->setVisible(true);
    _laser->setRotation(-90);
    // unsetKamejoko hides the beam without stopping its actions, so a sweep from an earlier arming
    // may still be running here.
    _laser->stopAllActions();
    _laser->runAction(laserSweep());
}

void UserNode::shootKamejoko(const Vec2& target)
{
    if (!hasSpecials()) return;
    _gState = PS_LASER_FIRING;
    // The sweep has to end before the angle is set, or its next step would turn the gun away from
    // the target.
    _gunMain->stopAllActions();
    const float angle = aimAngle(target);
    _gunMain->setRotation(angle);
    // The glow takes no part in the sweep, so it has to be brought to the firing angle here.
    _glow->setRotation(angle);
    AudioManager::getInstance()->playSound(SoundName::LAZE);
    _laser->setVisible(true);
    _laser->setRotation(angle);
    _laser->stopAllActions();
    _laserParticles->resetSystem();
}

void UserNode::unsetKamejoko()
{
    if (!hasSpecials()) return;
    _gState = PS_PLAYING;
    _gunMain->stopAllActions();
    _laser->setVisible(false);
    _laserParticles->stopSystem();
}

void UserNode::setTorpedo()
{
    if (!hasSpecials() || _gState != PS_PLAYING) return;
    _gState = PS_TORPEDO_ARMED;
    _launcher->setVisible(true);
    // The gun points along its x axis at rotation 0 and the launcher along its y axis, so a
    // quarter turn lines them up.
    _launcher->setRotation(_gunMain->getRotation() + 90);
}

void UserNode::shootTorpedo()
{
    if (!hasSpecials() || _gState != PS_TORPEDO_ARMED) return;
    // The seat stays in this state, in which rotateGun and shoot do nothing, until the state is
    // set again, for instance through setGState.
    _gState = PS_TORPEDO_FIRED;
    _gunMain->stopAllActions();
    _launcher->setVisible(false);
    _launcher->stopAllActions();
}

void UserNode::setLockTarget(const Vec2& target)
{
    // Turns the gun and draws the line but leaves the state alone; the caller sets PS_LOCK_TARGET.
    // unsetLockTarget, by contrast, restores PS_PLAYING itself.
    if (!hasSpecials()) return;
    const float angle = aimAngle(target);
    _gunMain->setRotation(angle);
    _glow->setRotation(angle);
    const float length = (target - gunOrigin()).length();
    for (int i = 0; i < kLockDots; ++i) {
        Sprite* dot = _lockDots[static_cast<std::size_t>(i)].get();
        dot->setVisible(true);
        // The anchor counts in dot widths, so the spacing grows with the distance: at length 480,
        // dot i starts 2 * i widths ahead of the pivot, and dot 0 stays on it.
        dot->setAnchorPoint(Vec2{-static_cast<float>(i) * length / 240, 0.5f});
        dot->setRotation(angle);
    }
}

void UserNode::unsetLockTarget()
{
    if (!hasSpecials()) return;
    _gState = PS_PLAYING;
    for (const RefPtr<Sprite>& dot : _lockDots) dot->setVisible(false);
}

void UserNode::shootTrap(const Vec2& target, int index)
{
    Node* spear = getSpear(index);
    // Covers both an index out of range and a seat without special weapons, so no hasSpecials test
    // is needed.
    if (!spear) return;
    spear->setRotation(aimAngle(target));
    spear->setVisible(true);
    // The scale sets the reach: a target 400 away gives 0.5, one 800 away full size.
    spear->runAction(ScaleTo::create(0.2f, (target - gunOrigin()).length() / 800));
}

void UserNode::unsetTrap()
{
    for (const RefPtr<Node>& spear : _spears) {
        if (!spear) continue;
        // Each spear stays in view for 0.8 s, shrinks for 0.5 s and is hidden after 1.3 s. Ending
        // at scale 0 lets the next shootTrap grow it from nothing again.
        spear->runAction(Sequence::create(DelayTime::create(0.8f), ScaleTo::create(0.5f, 0), Hide::create()));
    }
}
