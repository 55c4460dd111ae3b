#include "scenes/lobby/SideStrip.h"

#include "scenes/lobby/HelpLayer.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/LobbyScreen.h"
#include "scenes/lobby/PanelDressing.h"
#include "scenes/lobby/TopRichLayer.h"

#include "net/Command.h"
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
using engine::ui::Layout;
using engine::ui::TextureResType;

// The rays behind the trophy turn this much every half second.
constexpr float kRaysDegrees = 40;
constexpr float kTrophyPressedScale = 0.9f;
// Steps from the trophy down to the first holder and between holders.
constexpr float kFirstHolderStep = 125;
constexpr float kHolderStep = 110;

// A holder of the strip centred at `place`, over the lobby's menu.
Layout* addHolder(LobbyScreen* lobby, const char* image, const char* name, const engine::Vec2& place,
                  std::function<void()> action)
{
    Layout* holder = PanelDressing::addStrip(lobby, lobby, place, {0.5f, 0.5f}, image, name, std::move(action), true).holder;
    holder->setLocalZOrder(1);
    return holder;
}

} // namespace

SideStrip SideStrip::build(LobbyScreen* lobby)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    SideStrip strip;

    // The trophy asks for the ranking and opens its panel, over its turning rays.
    strip.topRich = Button::create("button_bxh.png", "button_bxh.png", "button_bxh.png", TextureResType::PLIST);
    strip.topRich->setName("top_rich");
    const engine::Size trophy = strip.topRich->getContentSize();
    const engine::Vec2 top{window.width - trophy.width / 2 - 5, window.height - trophy.height / 2 - 10};
    strip.topRich->setPosition(top);
    strip.topRichRays = engine::Sprite::createWithSpriteFrameName("button_bxh_animation.png");
    strip.topRichRays->setPosition(top);
    strip.topRichRays->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, kRaysDegrees)));
    lobby->addChild(strip.topRichRays, 1);
    lobby->addChild(strip.topRich, 1);
    LobbyScreen::ButtonTouch rich;
    rich.press = [button = strip.topRich] { button->setScale(kTrophyPressedScale); };
    rich.release = [button = strip.topRich] { button->setScale(1); };
    rich.action = [lobby] {
        LobbyRequests::send(Command::TOP_RICH);
        lobby->openPanel(lobby->getTopRichLayer());
    };
    lobby->addButtonTouch(strip.topRich, std::move(rich));

    engine::Vec2 place = top - engine::Vec2{0, kFirstHolderStep};
    strip.helpHolder = addHolder(lobby, "button2_help.png", "help", place, [lobby] {
        LobbyRequests::send(Command::FISH_INFO);
        lobby->openPanel(lobby->getHelpLayer());
    });
    place.y -= kHolderStep;
    strip.pageHolder = addHolder(lobby, "button2_fanpage.png", "fan_page", place,
                                 [] { engine::SystemBrowser::openURL(Config::FAN_PAGE); });
    place.y -= kHolderStep;
    strip.inviteHolder = addHolder(lobby, "icon_fr.png", "invite", place,
                                   [lobby] { lobby->openPanel(lobby->getInviteCodeLayer()); });
    if (Config::VERIFY_APPSTORE) strip.inviteHolder->setVisible(false);
    return strip;
}
