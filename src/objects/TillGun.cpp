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

    _funTill = ui::Layout::create();
    _funTill->setBackGroundImage("till_gun.png", TextureResType::PLIST);
    _funTill->setAnchorPoint(Vec2{1, 0});
    addChild(_funTill);

    _funGunIcon = ui::Button::create();
    _funGunIcon->setRotation(-45);
    _funGunIcon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const Size panel = _funTill->getContentSize();
    _funGunIcon->setPosition(panel.width / 2, panel.height / 2);
    _funTill->addChild(_funGunIcon);

    _funGunLabel = Label::createWithBMFont("fonts/num_gun.fnt", digits(0, 2), TextHAlignment::LEFT);
    _funGunLabel->setAnchorPoint(Vec2::ZERO);
    _funGunLabel->setPosition(-50, -50);
    _funTill->addChild(_funGunLabel);

    setVisible(false);
    return true;
}

Vec2 TillGun::fanPosition(int id)
{
    const float t = (450.0f - 90.0f * static_cast<float>(id)) / 4 * kRadiansPerDegree;
    return {kFanCentre + kFanRadius * std::cos(t), kFanCentre + kFanRadius * std::sin(t)};
}

void TillGun::choiceGun(const std::string& iconFrame, int tens, int units)
{
    setVisible(true);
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
    const float seconds = static_cast<float>(_funIdGun - 1) * 0.05f + 0.2f;
    runAction(Sequence::create(Spawn::create(EaseBackIn::create(MoveTo::create(seconds, Vec2::ZERO)),
                                             EaseBackIn::create(ScaleTo::create(seconds, 0))),
                               Hide::create()));
}
