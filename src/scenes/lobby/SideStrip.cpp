/*
 * Lays out the lobby's right-hand column from the top down, deriving each position from the
 * trophy's. The trophy is placed from the window's corner, and a shared holder description then
 * moves down one step after every holder added. Touches go through the lobby host, and the
 * caller's actions are moved into them. The returned struct only points to the nodes, which hang
 * in the lobby.
 */
#include "scenes/lobby/SideStrip.h"

#include "scenes/lobby/LobbyHolder.h"

#include "state/Config.h"

#include "engine/Director.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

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

SideStrip SideStrip::build(LobbyHost& host, engine::Node* lobby, Actions actions)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    SideStrip strip;

    strip.topRich = Button::create("button_bxh.png", "button_bxh.png", "button_bxh.png", TextureResType::PLIST);
    strip.topRich->setName("top_rich");
    const engine::Size trophy = strip.topRich->getContentSize();
    // Positions are centres, so half the trophy's size is taken off along with margins of 5 and
    // 10. A trophy of 100 x 120 in a 720 x 1280 window is centred at (665, 1210).
    const engine::Vec2 top{window.width - trophy.width / 2 - 5, window.height - trophy.height / 2 - 10};
    strip.topRich->setPosition(top);
    strip.topRichRays = engine::Sprite::createWithSpriteFrameName("button_bxh_animation.png");
    strip.topRichRays->setPosition(top);
    // 40 degrees every half second is 80 a second, a full turn in 4.5 seconds.
    strip.topRichRays->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, kRaysDegrees)));
    // The rays and the trophy share the same z order, so the order of adding decides: the rays go
    // first to lie behind.
    lobby->addChild(strip.topRichRays, 1);
    lobby->addChild(strip.topRich, 1);
    LobbyHost::ButtonTouch rich;
    // Captures the button pointer itself, since `strip` is a local that is gone when the touch
    // arrives.
    rich.press = [button = strip.topRich] { button->setScale(kTrophyPressedScale); };
    rich.release = [button = strip.topRich] { button->setScale(1); };
    rich.action = std::move(actions.topRich);
    host.addButtonTouch(strip.topRich, std::move(rich));

    LobbyHolder::Look holder;
    holder.place = top - engine::Vec2{0, kFirstHolderStep};
    holder.z = kHolderZ;
    // Each call uses the current place and then lowers it, so the order of the calls is the order
    // on screen. With the trophy at 1210 the holders stand at 1085, 975 and 865.
    const auto addHolder = [&](const char* picture, const char* name, std::function<void()> action) {
        holder.picture = picture;
        holder.name = name;
        engine::ui::Layout* added = LobbyHolder::add(host, lobby, holder, std::move(action)).holder;
        holder.place.y -= kHolderStep;
        return added;
    };
    strip.helpHolder = addHolder("button2_help.png", "help", std::move(actions.help));
    strip.pageHolder = addHolder("button2_fanpage.png", "fan_page", [] { engine::SystemBrowser::openURL(Config::FAN_PAGE); });
    strip.inviteHolder = addHolder("icon_fr.png", "invite", std::move(actions.invite));
    // Checked once, while building. The invitation is the lowest holder, so hiding it leaves no
    // gap in the column.
    if (Config::VERIFY_APPSTORE) strip.inviteHolder->setVisible(false);
    return strip;
}
