/*
 * Puts a picture button in the middle of a holder and registers its touches with the lobby, so
 * that a press changes the holder's background and a release changes it back.
 */
#include "scenes/lobby/LobbyHolder.h"

#include "scenes/lobby/LobbyScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextureResType;

constexpr const char* kHolder = "button2_normal.png";
constexpr const char* kHolderPressed = "button2_click.png";

} // namespace

Layout* addHolder(LobbyScreen* lobby, engine::Node* parent, const char* image, const engine::Vec2& place, int z,
                  std::function<void()> action)
{
    Layout* holder = Layout::create();
    holder->setBackGroundImage(kHolder, TextureResType::PLIST);
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition(place);
    parent->addChild(holder, z);

    Button* button = Button::create(image, image, image, TextureResType::PLIST);
    button->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(button);
    // An empty function counts as false. The holder is still built and returned, so the caller has
    // a node to place or keep, but its button gets no touch.
    holder->setVisible(static_cast<bool>(action));
    if (!action) return holder;

    LobbyScreen::ButtonTouch touch;
    touch.press = [holder] { holder->setBackGroundImage(kHolderPressed, TextureResType::PLIST); };
    touch.release = [holder] { holder->setBackGroundImage(kHolder, TextureResType::PLIST); };
    // Moved only now, since the checks above still had to look at the action.
    touch.action = std::move(action);
    lobby->addButtonTouch(button, std::move(touch));
    return holder;
}
