#include "scenes/lobby/SideStrip.h"

#include "scenes/lobby/LobbyHolder.h"
#include "scenes/lobby/LobbyScreen.h"

#include "state/Config.h"

#include "engine/Director.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

// The rays behind the trophy turn this much every half second.
constexpr float kRaysDegrees = 40;
// Steps from the trophy down to the first holder and between holders.
constexpr float kFirstHolderStep = 125;
constexpr float kHolderStep = 110;
// Holders lie over the sea and the menu.
constexpr int kHolderZ = 1;

} // namespace

SideStrip SideStrip::build(LobbyScreen* lobby)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    SideStrip strip;

    // Top rich opens its ranking panel, which is not there yet: the trophy and its rays stay hidden.
    strip.topRich = Button::create("button_bxh.png", "button_bxh.png", "button_bxh.png", TextureResType::PLIST);
    const engine::Size trophy = strip.topRich->getContentSize();
    const engine::Vec2 top{window.width - trophy.width / 2 - 5, window.height - trophy.height / 2 - 10};
    strip.topRich->setPosition(top);
    strip.topRichRays = engine::Sprite::createWithSpriteFrameName("button_bxh_animation.png");
    strip.topRichRays->setPosition(top);
    strip.topRichRays->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, kRaysDegrees)));
    lobby->addChild(strip.topRichRays, 1);
    lobby->addChild(strip.topRich, 1);
    strip.topRich->setVisible(false);
    strip.topRichRays->setVisible(false);

    engine::Vec2 place = top - engine::Vec2{0, kFirstHolderStep};
    strip.helpHolder = addHolder(lobby, lobby, "button2_help.png", place, kHolderZ, {});
    place.y -= kHolderStep;
    strip.pageHolder = addHolder(lobby, lobby, "button2_fanpage.png", place, kHolderZ, [] { engine::SystemBrowser::openURL(Config::FAN_PAGE); });
    strip.pageHolder->getChildren().front()->setName("fan_page");
    place.y -= kHolderStep;
    strip.inviteHolder = addHolder(lobby, lobby, "icon_fr.png", place, kHolderZ, {});
    if (Config::VERIFY_APPSTORE) strip.inviteHolder->setVisible(false);
    return strip;
}
