/*
 * Assembles a panel's frame, its heading and its back strip as scene nodes and hands back a
 * PanelFrame that points to them. The frame comes first, because the heading and the strips are
 * its children and are placed from its content size, so they move and scale with it. The struct
 * owns nothing and may be copied freely, but its pointers are good only while the panel's nodes
 * live. setHeading and addStrip use the nodes that build stored, so they can run only after it has
 * set those.
 */
#include "scenes/lobby/PanelFrame.h"

#include "ui/HeadingLights.h"

#include "engine/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// The ribbon stands this far down into the frame; its text sits this far below the ribbon's top.
constexpr float kRibbonInset = 20;
constexpr float kTextDrop = 35;
constexpr float kPictureInset = 54;
const engine::Color4B kHeadingColour{255, 241, 1, 255};
const engine::Color4B kHeadingOutline{136, 9, 54, 255};
constexpr int kHeadingOutlineWidth = 2;
// A heading longer than the ribbon less its curled ends is shrunk to fit between them.
constexpr float kRibbonEnds = 40;
constexpr float kHighLightsY = 120;
// The back strip's corner, from the frame's top-left corner.
constexpr float kBackStripX = 10;
constexpr float kBackStripRise = 70;

engine::Sprite* addFrame(engine::Node* panel, const PanelFrame::Look& look)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(look.picture);
    frame->setCascadeOpacityEnabled(true);
    // One factor serves both directions, so the picture keeps its proportions: a window 1920 high
    // gives 1.5. The drop below is in the panel's points and is not scaled.
    if (look.fitsHeight) frame->setScale(window.height / 1280);
    frame->setPosition(window.width / 2, window.height / 2 - look.drop);
    panel->addChild(frame);
    return frame;
}

// The heading `picture` with its foot `inset` points down into the frame's top edge, and its
// lights behind it.
engine::Sprite* addHeading(engine::Sprite* frame, const std::string& picture, float inset, PanelFrame::Lights lights)
{
    const engine::Size size = frame->getContentSize();
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName(picture);
    heading->setAnchorPoint({0.5f, 0});
    heading->setPosition(size.width / 2, size.height - inset);
    heading->setCascadeOpacityEnabled(true);
    frame->addChild(heading);
    const engine::Size own = heading->getContentSize();
    // The point is in the heading's own coordinates, counted from its lower left corner.
    addHeadingLights(heading, {own.width / 2, lights == PanelFrame::Lights::kHigh ? kHighLightsY : own.height / 2});
    return heading;
}

} // namespace

PanelFrame PanelFrame::build(LobbyHost& host, engine::Node* panel, const Look& look, std::function<void()> onBack)
{
    PanelFrame built;
    built.frame = addFrame(panel, look);
    // A picture wins over a text: with both given, the text is not shown and headingText stays
    // nullptr.
    if (!look.headingPicture.empty()) {
        built.heading = addHeading(built.frame, look.headingPicture, kPictureInset, look.lights);
    } else if (!look.heading.empty()) {
        built.heading = addHeading(built.frame, "title.png", kRibbonInset, look.lights);
        const engine::Size ribbon = built.heading->getContentSize();
        built.headingText = engine::Label::createWithTTF(look.heading, kFont, kHeadingSize);
        built.headingText->setTextColor(kHeadingColour);
        built.headingText->enableOutline(kHeadingOutline, kHeadingOutlineWidth);
        built.headingText->setPosition(ribbon.width / 2, ribbon.height - kTextDrop);
        built.heading->addChild(built.headingText);
        // The label already has this text; the call is for the shrinking, which createWithTTF does
        // not do.
        built.setHeading(look.heading);
    }

    LobbyHolder::Look back;
    back.picture = "button2_back.png";
    back.name = look.backName;
    back.place = {kBackStripX, built.frame->getContentSize().height + kBackStripRise};
    back.anchor = engine::Vec2::ZERO;
    const LobbyHolder strip = built.addStrip(host, back, std::move(onBack));
    built.backStrip = strip.holder;
    built.backButton = strip.button;
    return built;
}

LobbyHolder PanelFrame::addStrip(LobbyHost& host, const LobbyHolder::Look& look, std::function<void()> action) const
{
    LobbyHolder::Look strip = look;
    // Set on a copy, so a caller's `ripples` is overruled without its look being changed.
    strip.ripples = false;
    const LobbyHolder added = LobbyHolder::add(host, frame, strip, std::move(action));
    added.holder->setCascadeOpacityEnabled(true);
    return added;
}

// Needs a panel built with the ribbon, as headingText is used without a check for nullptr.
void PanelFrame::setHeading(const std::string& text) const
{
    headingText->setString(text);
    const float room = heading->getContentSize().width - 2 * kRibbonEnds;
    const float width = headingText->getContentSize().width;
    // A ribbon 400 wide leaves room for 320, so a text 400 wide is drawn at 0.8. Setting 1
    // otherwise undoes the shrinking left by an earlier, longer text.
    headingText->setScale(width > room ? room / width : 1);
}
