/*
 * Places a vertical column of touchable pictures down the right of the lobby and ties them to
 * requests, panels and a web page. The trophy is placed from its own size and the window's, and
 * the three holders are then stepped down from its centre through addHolder. The returned struct
 * keeps plain pointers to the nodes, so it must not be used once they are gone.
 */
#include "scenes/lobby/SideStrip.h"

#include "scenes/lobby/HelpLayer.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/LobbyHolder.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/LobbyScreen.h"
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
using engine::ui::TextureResType;

// The rays behind the trophy turn this much every half second.
constexpr float kRaysDegrees = 40;
constexpr float kTrophyPressedScale = 0.9f;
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

    // The trophy asks for the ranking and opens its panel, over its turning rays.
    strip.topRich = Button::create("button_bxh.png", "button_bxh.png", "button_bxh.png", TextureResType::PLIST);
    strip.topRich->setName("top_rich");
    const engine::Size trophy = strip.topRich->getContentSize();
    const engine::Vec2 top{window.width - trophy.width / 2 - 5, window.height - trophy.height / 2 - 10};
    strip.topRich->setPosition(top);
    strip.topRichRays = engine::Sprite::createWithSpriteFrameName("button_bxh_animation.png");
    strip.topRichRays->setPosition(top);
    // A full turn takes 4.5 seconds: 40 degrees per half second is 80 per second.
    strip.topRichRays->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, kRaysDegrees)));
    // Both have z-order 1, so the order of adding puts the trophy over the rays.
    lobby->addChild(strip.topRichRays, 1);
    lobby->addChild(strip.topRich, 1);
    LobbyScreen::ButtonTouch rich;
    // The lambdas copy the button pointer, because strip is a local that is gone by the time of a
    // touch.
    rich.press = [button = strip.topRich] { button->setScale(kTrophyPressedScale); };
    rich.release = [button = strip.topRich] { button->setScale(1); };
    rich.action = [lobby] {
        LobbyRequests::send(Command::TOP_RICH);
        lobby->openPanel(lobby->getTopRichLayer());
    };
    lobby->addButtonTouch(strip.topRich, std::move(rich));

    // With a trophy 100 high in a window 720 high, its centre is at 660 and the holders follow at
    // 535, 425 and 315.
    engine::Vec2 place = top - engine::Vec2{0, kFirstHolderStep};
    strip.helpHolder = addHolder(lobby, lobby, "button2_help.png", place, kHolderZ, [lobby] {
        LobbyRequests::send(Command::FISH_INFO);
        lobby->openPanel(lobby->getHelpLayer());
    });
    // The name goes on the holder's first child, so addHolder must have given it one.
    strip.helpHolder->getChildren().front()->setName("help");
    place.y -= kHolderStep;
    strip.pageHolder = addHolder(lobby, lobby, "button2_fanpage.png", place, kHolderZ, [] { engine::SystemBrowser::openURL(Config::FAN_PAGE); });
    strip.pageHolder->getChildren().front()->setName("fan_page");
    place.y -= kHolderStep;
    strip.inviteHolder = addHolder(lobby, lobby, "icon_fr.png", place, kHolderZ,
                                   [lobby] { lobby->openPanel(lobby->getInviteCodeLayer()); });
    strip.inviteHolder->getChildren().front()->setName("invite");
    // Hidden rather than left out, so inviteHolder stays set; being last in the column, it leaves
    // no gap.
    if (Config::VERIFY_APPSTORE) strip.inviteHolder->setVisible(false);
    return strip;
}
