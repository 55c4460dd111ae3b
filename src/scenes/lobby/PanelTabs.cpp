/*
 * Builds a bar with two tabs and keeps the selection in the pictures themselves: no variable
 * records which tab is on. Building creates both tabs, hands their touches to the host and selects
 * the left one. Selecting rewrites opacities and title colours, and the query reads an opacity
 * back. The struct holds only pointers, so its copies, including those inside the touch actions,
 * all act on the same two buttons.
 */
#include "scenes/lobby/PanelTabs.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr float kTitleSize = 30;
constexpr float kTitleLift = 8;
const engine::Color3B kSelectedTitle{112, 55, 1};
constexpr uint8_t kShown = 255;
constexpr uint8_t kUnshown = 0;

Button* addTab(engine::Sprite* bar, const char* image, float x, const std::string& title, const std::string& name)
{
    Button* tab = Button::create(image, image, image, TextureResType::PLIST);
    tab->setTitleFontName(kFont);
    tab->setTitleFontSize(kTitleSize);
    tab->setTitleText(title);
    tab->setName(name);
    const engine::Size size = tab->getContentSize();
    tab->getTitleLabel()->setPosition(size.width / 2, size.height / 2 + kTitleLift);
    tab->setPosition(x, bar->getContentSize().height / 2);
    bar->addChild(tab);
    return tab;
}

// The tab's picture only: its title stays readable on the bar when the tab is not selected.
void showTab(Button* tab, bool selected)
{
    const uint8_t opacity = selected ? kShown : kUnshown;
    // A button swaps between these three pictures as its state changes, so all three get the same
    // opacity; one left out would appear on the unselected tab during a press.
    for (engine::ui::Scale9Sprite* picture : {tab->getRendererNormal(), tab->getRendererClicked(), tab->getRendererDisabled()})
        picture->setOpacity(opacity);
    tab->setTitleColor(selected ? kSelectedTitle : engine::Color3B::WHITE);
}

} // namespace

PanelTabs PanelTabs::build(LobbyHost& host, engine::Node* parent, const engine::Vec2& place,
                           const std::string& leftTitle, const std::string& rightTitle, const std::string& leftName,
                           const std::string& rightName, std::function<void()> onLeft, std::function<void()> onRight)
{
    PanelTabs tabs;
    tabs.bar = engine::Sprite::createWithSpriteFrameName("frame_button.png");
    tabs.bar->setCascadeOpacityEnabled(true);
    tabs.bar->setPosition(place);
    parent->addChild(tabs.bar);
    const float middle = tabs.bar->getContentSize().width / 2;
    tabs.left = addTab(tabs.bar, "button_1.png", middle, leftTitle, leftName);
    tabs.right = addTab(tabs.bar, "button_2.png", middle, rightTitle, rightName);
    // A tab's width is known only once it exists, so both start in the middle and are then moved
    // apart. With a bar 600 wide and tabs 200 wide, the centres go from 300 to 200 and 400, and
    // the tabs meet at 300.
    const float half = tabs.left->getContentSize().width / 2;
    tabs.left->setPositionX(middle - half);
    tabs.right->setPositionX(middle + half);
    // Copies `tabs`, so it must come after both buttons are set, or the copies would hold null
    // pointers. The selection changes before the action runs, so an action that asks isSelected
    // gets the new tab. An empty action is allowed.
    const auto choose = [tabs](int tab, const std::function<void()>& action) {
        return [tabs, tab, action] {
            tabs.select(tab);
            if (action) action();
        };
    };
    LobbyHost::ButtonTouch left;
    left.action = choose(kLeft, onLeft);
    left.ripples = false;
    host.addButtonTouch(tabs.left, std::move(left));
    LobbyHost::ButtonTouch right;
    right.action = choose(kRight, onRight);
    right.ripples = false;
    host.addButtonTouch(tabs.right, std::move(right));
    // Selects directly, without going through the touch action, so `onLeft` does not run for the
    // starting tab.
    tabs.select(kLeft);
    return tabs;
}

// A value that is neither kLeft nor kRight leaves both tabs unselected.
void PanelTabs::select(int tab) const
{
    showTab(left, tab == kLeft);
    showTab(right, tab == kRight);
}

// Relies on select having written either 255 or 0. Every value other than kLeft is answered for
// the right tab.
bool PanelTabs::isSelected(int tab) const
{
    const Button* button = tab == kLeft ? left : right;
    return button->getRendererNormal()->getOpacity() == kShown;
}
