#include "scenes/lobby/PanelFrame.h"

#include "scenes/lobby/LobbyScreen.h"

#include "engine/Director.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr float kHeadingSize = 40;
const engine::Color4B kHeadingColour{255, 241, 1, 255};
const engine::Color4B kHeadingOutline{136, 9, 54, 255};
// The frame sits this far below the window's middle.
constexpr float kFrameDrop = 90;
constexpr const char* kHolder = "button2_normal.png";
constexpr const char* kHolderPressed = "button2_click.png";

engine::Sprite* addSprite(engine::Node* parent, const char* frame, float x, float y, int z = 0)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

PanelFrame PanelFrame::build(LobbyScreen* lobby, engine::Node* parent, const std::string& frameImage,
                             const std::string& heading, std::function<void()> onBack)
{
    PanelFrame built;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    built.frame = engine::Sprite::createWithSpriteFrameName(frameImage);
    built.frame->setCascadeOpacityEnabled(true);
    built.frame->setScale(window.height / 1280);
    built.frame->setPosition(window.width / 2, window.height / 2 - kFrameDrop);
    parent->addChild(built.frame);
    const engine::Size frame = built.frame->getContentSize();

    built.heading = addSprite(built.frame, "title.png", frame.width / 2, frame.height - 20);
    built.heading->setAnchorPoint({0.5f, 0});
    built.heading->setCascadeOpacityEnabled(true);
    const engine::Size size = built.heading->getContentSize();
    engine::Label* title = engine::Label::createWithTTF(heading, kFont, kHeadingSize);
    title->setTextColor(kHeadingColour);
    title->enableOutline(kHeadingOutline, 2);
    title->setPosition(size.width / 2, size.height - 35);
    built.heading->addChild(title);
    // The dialogs' lights behind the heading: one still, two turning against each other.
    addSprite(built.heading, "light_1.png", size.width / 2, 120, -1);
    addSprite(built.heading, "light_2.png", size.width / 2, 120, -1)
        ->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 20)));
    addSprite(built.heading, "light_3.png", size.width / 2, 120, -1)
        ->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, -20)));

    built.backStrip = Layout::create();
    built.backStrip->setBackGroundImage(kHolder, TextureResType::PLIST);
    built.backStrip->setPosition(10, frame.height + 70);
    built.frame->addChild(built.backStrip);
    built.backButton = Button::create("button2_back.png", "button2_back.png", "button2_back.png", TextureResType::PLIST);
    built.backButton->setName("back");
    built.backButton->setPosition(built.backStrip->getContentSize().width / 2, built.backStrip->getContentSize().height / 2);
    built.backStrip->addChild(built.backButton);

    LobbyScreen::ButtonTouch touch;
    touch.press = [strip = built.backStrip] { strip->setBackGroundImage(kHolderPressed, TextureResType::PLIST); };
    touch.release = [strip = built.backStrip] { strip->setBackGroundImage(kHolder, TextureResType::PLIST); };
    touch.action = std::move(onBack);
    touch.ripples = false;
    lobby->addButtonTouch(built.backButton, std::move(touch));
    return built;
}
