/*
 * Builds the parts that lobby panels share: the scaled frame, the heading plate with its lights,
 * and the strips that hold a button. Each function attaches what it makes to the given parent and
 * returns the nodes, keeping nothing itself. A panel starts with addFrame, because headings and
 * back strips are placed by the frame's size. addClosingStrip goes through addBackStrip to
 * addStrip, which does the building for both.
 */
#include "scenes/lobby/PanelDressing.h"

#include "scenes/lobby/LobbyScreen.h"

#include "ui/HeadingLights.h"

#include "engine/Director.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::TextureResType;

constexpr const char* kHolder = "button2_normal.png";
constexpr const char* kHolderPressed = "button2_click.png";
// The plate stands this far down into the frame; its text sits this far below the plate's top.
constexpr float kPlateInset = 20;
constexpr float kTextDrop = 35;
const engine::Color4B kHeadingColour{255, 241, 1, 255};
const engine::Color4B kHeadingOutline{136, 9, 54, 255};
constexpr int kHeadingOutlineWidth = 2;
// A heading longer than the plate less its curled ends is shrunk to fit between them.
constexpr float kPlateEnds = 40;
// Tall panels stand this far below the window's middle, clear of the header.
constexpr float kFrameDrop = 90;
// The back strip's corner, from the frame's top-left corner.
constexpr float kBackStripX = 10;
constexpr float kBackStripRise = 70;

} // namespace

engine::Sprite* PanelDressing::addFrame(engine::Node* panel, const char* picture)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(picture);
    frame->setCascadeOpacityEnabled(true);
    // Scales with the window's height alone: 1280 keeps the picture's own size and 1920 gives 1.5.
    // Whatever is added to the frame is scaled with it, so its children are placed in unscaled
    // units.
    frame->setScale(window.height / 1280);
    frame->setPosition(window.width / 2, window.height / 2 - kFrameDrop);
    panel->addChild(frame);
    return frame;
}

PanelDressing::Heading PanelDressing::addHeading(engine::Node* frame, const std::string& text)
{
    // The sprite is made only to be measured: half its height puts the lights at the middle of the
    // plate.
    const float plateCentre = engine::Sprite::createWithSpriteFrameName("title.png")->getContentSize().height / 2;
    return addHeading(frame, text, plateCentre);
}

PanelDressing::Heading PanelDressing::addHeading(engine::Node* frame, const std::string& text, float lightsY)
{
    const engine::Size size = frame->getContentSize();
    Heading heading;
    heading.plate = engine::Sprite::createWithSpriteFrameName("title.png");
    heading.plate->setAnchorPoint({0.5f, 0});
    // The plate is anchored by its lower edge, so it rises from the frame's top and overlaps it by
    // the inset: on a frame 900 high it starts at 880.
    heading.plate->setPosition(size.width / 2, size.height - kPlateInset);
    heading.plate->setCascadeOpacityEnabled(true);
    frame->addChild(heading.plate);

    const engine::Size plate = heading.plate->getContentSize();
    heading.label = engine::Label::createWithTTF(text, kFont, kHeadingSize);
    heading.label->setTextColor(kHeadingColour);
    heading.label->enableOutline(kHeadingOutline, kHeadingOutlineWidth);
    heading.label->setPosition(plate.width / 2, plate.height - kTextDrop);
    heading.plate->addChild(heading.label);
    // Only after the label is on the plate, since the room for the text is read from the label's
    // parent.
    setHeadingText(heading.label, text);
    addHeadingLights(heading.plate, {plate.width / 2, lightsY});
    return heading;
}

// Also serves to change a heading later; the label must have a parent. A plate 400 wide leaves 400
// - 80 = 320, so a text 400 wide is scaled to 0.8 and one 300 wide stays at 1. The content size
// does not include the scale, so repeated calls do not add up.
void PanelDressing::setHeadingText(engine::Label* label, const std::string& text)
{
    label->setString(text);
    const float room = label->getParent()->getContentSize().width - 2 * kPlateEnds;
    const float width = label->getContentSize().width;
    label->setScale(width > room ? room / width : 1);
}

PanelDressing::Strip PanelDressing::addStrip(LobbyScreen* lobby, engine::Node* parent, const engine::Vec2& place,
                                             const engine::Vec2& anchor, const char* picture, const std::string& name,
                                             std::function<void()> action, bool ripples)
{
    Strip strip;
    strip.holder = engine::ui::Layout::create();
    strip.holder->setBackGroundImage(kHolder, TextureResType::PLIST);
    strip.holder->setAnchorPoint(anchor);
    strip.holder->setPosition(place);
    strip.holder->setCascadeOpacityEnabled(true);
    parent->addChild(strip.holder);

    strip.button = engine::ui::Button::create(picture, picture, picture, TextureResType::PLIST);
    strip.button->setName(name);
    const engine::Size holder = strip.holder->getContentSize();
    strip.button->setPosition(holder.width / 2, holder.height / 2);
    strip.holder->addChild(strip.button);

    LobbyScreen::ButtonTouch touch;
    // The holder shows the press, not the button. Its pointer is copied because `strip` is local,
    // and it stays valid while the button hangs on it as its child.
    touch.press = [holder = strip.holder] { holder->setBackGroundImage(kHolderPressed, TextureResType::PLIST); };
    touch.release = [holder = strip.holder] { holder->setBackGroundImage(kHolder, TextureResType::PLIST); };
    touch.action = std::move(action);
    touch.ripples = ripples;
    lobby->addButtonTouch(strip.button, std::move(touch));
    return strip;
}

PanelDressing::Strip PanelDressing::addBackStrip(LobbyScreen* lobby, engine::Node* frame, const std::string& name,
                                                 std::function<void()> action)
{
    // The strip's lower left corner goes here, above the frame: at 970 when the frame is 900 high.
    const engine::Vec2 corner{kBackStripX, frame->getContentSize().height + kBackStripRise};
    return addStrip(lobby, frame, corner, engine::Vec2::ZERO, "button2_back.png", name, std::move(action));
}

PanelDressing::Strip PanelDressing::addClosingStrip(LobbyScreen* lobby, engine::Node* frame, engine::Node* panel,
                                                    const std::string& name)
{
    // Hides the panel and then the lobby's shield. Both pointers are kept as they are, so the
    // lobby and the panel must live as long as the button can be pressed.
    return addBackStrip(lobby, frame, name, [lobby, panel] {
        lobby->visibleLayer(panel, false);
        lobby->showShield(false);
    });
}
