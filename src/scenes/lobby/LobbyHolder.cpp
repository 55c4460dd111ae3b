/*
 * Puts a button inside a layout and wires its touches so that the layout's background shows the
 * pressed state. The nodes hang in the scene under the given parent, and the returned struct only
 * points to them. Sound, ripple and action are left to LobbyHost::addButtonTouch().
 */
#include "scenes/lobby/LobbyHolder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextureResType;

constexpr const char* kHolder = "button2_normal.png";
constexpr const char* kHolderPressed = "button2_click.png";

} // namespace

LobbyHolder LobbyHolder::add(LobbyHost& host, engine::Node* parent, const Look& look, std::function<void()> action)
{
    LobbyHolder built;
    built.holder = Layout::create();
    built.holder->setBackGroundImage(kHolder, TextureResType::PLIST);
    built.holder->setAnchorPoint(look.anchor);
    built.holder->setPosition(look.place);
    parent->addChild(built.holder, look.z);

    // One picture serves all three button states, because the holder shows the press.
    built.button = Button::create(look.picture, look.picture, look.picture, TextureResType::PLIST);
    built.button->setName(look.name);
    // The centre is computed once; resizing the holder later does not move the button.
    const engine::Size size = built.holder->getContentSize();
    built.button->setPosition(size.width / 2, size.height / 2);
    built.holder->addChild(built.button);

    LobbyHost::ButtonTouch touch;
    // The lambdas copy the holder's pointer, since the local struct is gone by the time a finger
    // lands.
    touch.press = [holder = built.holder] { holder->setBackGroundImage(kHolderPressed, TextureResType::PLIST); };
    touch.release = [holder = built.holder] { holder->setBackGroundImage(kHolder, TextureResType::PLIST); };
    touch.action = std::move(action);
    touch.ripples = look.ripples;
    host.addButtonTouch(built.button, std::move(touch));
    return built;
}
