/*
 * Builds one panel of the gun choice and animates it between the gun and its place on an arc. init
 * creates the panel, icon and label and leaves the entry hidden; choiceGun fills them in and sends
 * the entry out, and unChoiceGun brings it back. _funIdGun sets both the place on the arc and the
 * length of the two animations.
 */
#include "objects/TillGun.h"

#include "engine/action/Actions.h"

#include <cmath>
#include <cstdio>

using namespace engine;
using ui::TextureResType;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

std::string digits(int tens, int units)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%d", tens, units);
    return text;
}

} // namespace

TillGun* TillGun::createTillGun(int id)
{
    return createAutoreleased<TillGun>(id);
}

bool TillGun::init(int id)
{
    _funIdClick = 0;
    _funIdGun = id;

    // The panel takes its picture's size; placed by its lower-right corner half a panel right of
    // and below the entry's origin, it is centred on the entry, where the fan puts it.
    _funTill = ui::Layout::create();
    _funTill->setBackGroundImage("till_gun.png", TextureResType::PLIST);
    _funTill->setAnchorPoint(Vec2{1, 0});
    // The size comes from the background picture, so the picture must be loaded first;
    // panelCentre() relies on the same size for the icon and the label.
    const Size panel = _funTill->getContentSize();
    _funTill->setPosition(panel.width / 2, -panel.height / 2);
    addChild(_funTill);

    _funGunIcon = ui::Button::create();
    _funGunIcon->setRotation(-45);
    _funGunIcon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _funGunIcon->setPosition(panelCentre());
    _funTill->addChild(_funGunIcon);

    _funGunLabel = Label::createWithBMFont("fonts/num_gun.fnt", digits(0, 2), TextHAlignment::LEFT);
    _funGunLabel->setAnchorPoint(Vec2::ZERO);
    _funTill->addChild(_funGunLabel);
    placeLabel(Vec2{-50, -50});

    setVisible(false);
    return true;
}

Vec2 TillGun::panelCentre() const
{
    const Size panel = _funTill->getContentSize();
    return {panel.width / 2, panel.height / 2};
}

void TillGun::placeLabel(const Vec2& fromCentre)
{
    _funGunLabel->setPosition(panelCentre() + fromCentre);
}

Vec2 TillGun::fanPosition(int id)
{
    // Entry 1 gives 360 / 4 = 90 degrees, about (50, 311.3); entry 3 gives 45 degrees, about
    // (234.8, 234.8); entry 5 gives 0 degrees, about (311.3, 50).
    const float t = (450.0f - 90.0f * static_cast<float>(id)) / 4 * kRadiansPerDegree;
    return {kFanCentre + kFanRadius * std::cos(t), kFanCentre + kFanRadius * std::sin(t)};
}

void TillGun::choiceGun(const std::string& iconFrame, int tens, int units)
{
    setVisible(true);
    // Cancels a closing animation still under way, whose final Hide would otherwise make the
    // reopened entry vanish.
    stopAllActions();
    _funGunIcon->loadTextures(iconFrame, iconFrame, iconFrame, TextureResType::PLIST);
    _funGunLabel->setString(digits(tens, units));
    const float seconds = static_cast<float>(_funIdGun - 1) * 0.05f + 0.3f;
    runAction(Spawn::create(EaseBackOut::create(MoveTo::create(seconds, fanPosition(_funIdGun))),
                            EaseBackOut::create(ScaleTo::create(seconds, 1.0f))));
}

void TillGun::unChoiceGun()
{
    stopAllActions();
    // Entry 1 takes 0.2 s and entry 5 takes 0.4 s, each 0.1 s less than on the way out.
    const float seconds = static_cast<float>(_funIdGun - 1) * 0.05f + 0.2f;
    runAction(Sequence::create(Spawn::create(EaseBackIn::create(MoveTo::create(seconds, Vec2::ZERO)),
                                             EaseBackIn::create(ScaleTo::create(seconds, 0))),
                               Hide::create()));
}
