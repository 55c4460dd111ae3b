/*
 * Lays out the item box from a few grid constants and animates it with actions on its own nodes.
 * build creates the nodes once and returns the struct that holds them; later calls only change
 * those nodes. The glow, the panel and its buttons hang from the box and move with it, while the
 * timer icon and the pie are children of the room and stay where build put them. _open changes
 * when a panel animation starts, not when it ends. Only moveAway and moveBack test for a built
 * box; openPanel, closePanel, showTimer and hideTimer need one.
 */
#include "scenes/game/ItemBox.h"

#include "scenes/game/RoomButton.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdio>
#include <string>

namespace {

using engine::ui::TextureResType;

constexpr const char* kClosedBox = "box_1.png";
constexpr const char* kOpenBox = "box_2.png";
constexpr const char* kBadgeFont = "fonts/iciel Cadena.ttf";
constexpr float kBadgeFontSize = 20;
constexpr float kBoxHeightFactor = 0.95f;
// The grid has three columns; its outer columns sit this far from the panel's sides.
constexpr int kColumns = 3;
// Rounded up, so a last row that is not full still counts: (9 + 3 - 1) / 3 = 3.
constexpr int kRows = (ItemBox::kItems + kColumns - 1) / kColumns;
constexpr float kColumnInset = 107;
constexpr float kMoveSeconds = 0.2f;
// Above the top of the screen while a gun fan is out.
constexpr float kAwayAbove = 200;
constexpr float kTimerOffset = 100;
constexpr float kToggleSeconds = 0.1f;

void loadBox(engine::ui::Button* box, const char* picture)
{
    box->loadTextures(picture, picture, picture, TextureResType::PLIST);
}

} // namespace

std::string ItemBox::picture(int item)
{
    char name[16];
    std::snprintf(name, sizeof name, "item%d.png", item);
    return name;
}

ItemBox ItemBox::build(engine::Node* room, std::function<void(int item)> onPress)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ItemBox items;
    items.box = engine::ui::Button::create(kClosedBox, kClosedBox, kClosedBox, TextureResType::PLIST);
    items.box->setPosition(window.width / 2, kBoxHeightFactor * window.height);
    items.box->setName("item_box");
    room->addChild(items.box, kZ, kBoxTag);
    const engine::Size boxSize = items.box->getContentSize();

    items.glow = engine::Sprite::createWithSpriteFrameName("button_bxh_animation.png");
    items.glow->setPosition(boxSize.width / 2, boxSize.height / 2);
    // 40 degrees each half second, 80 a second.
    items.glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 40)));
    items.box->addChild(items.glow, -1);

    items.panel = engine::Sprite::createWithSpriteFrameName("frame.png");
    // The top edge is pinned to the box's lower edge, so a change of the vertical scale makes the
    // panel unroll downwards.
    items.panel->setAnchorPoint(engine::Vec2{0.5f, 1});
    items.panel->setPosition(boxSize.width / 2, 0);
    items.panel->setVisible(false);
    items.panel->setScaleY(0);
    items.box->addChild(items.panel);

    // Rows from the top, each row's middle an equal share of the panel's height down.
    const engine::Size panelSize = items.panel->getContentSize();
    const float columns[kColumns] = {kColumnInset, panelSize.width / 2, panelSize.width - kColumnInset};
    for (int i = 0; i < kItems; ++i) {
        const int row = i / kColumns;
        engine::ui::Button* button =
            engine::ui::Button::create(picture(i + 1), picture(i + 1), picture(i + 1), TextureResType::PLIST);
        // Heights count from the bottom: with three rows the middles lie at 5/6, 3/6 and 1/6 of
        // the panel's height. The float height comes first, so nothing is cut by integer division.
        button->setPosition(columns[i % kColumns], panelSize.height * (2 * (kRows - row) - 1) / (2 * kRows));
        button->setName("item_" + std::to_string(i + 1));
        addRoomButtonTouch(button, [onPress, item = i + 1] { onPress(item); });
        items.panel->addChild(button);
        items.buttons[static_cast<std::size_t>(i)] = button;

        engine::ui::Button* badge = engine::ui::Button::create("bgtext.png", "bgtext.png", "bgtext.png",
                                                                 TextureResType::PLIST);
        // The badge is a button only for its picture and title; it must not take touches from the
        // item button below it.
        badge->setTouchEnabled(false);
        badge->setTitleFontName(kBadgeFont);
        badge->setTitleFontSize(kBadgeFontSize);
        badge->setPosition(60, 10);
        button->addChild(badge);
        items.badges[static_cast<std::size_t>(i)] = badge;
        // Comes after the badge is stored, because setCount writes through badges.
        items.setCount(i + 1, 0);
    }
    items.timerIcon = engine::ui::ImageView::create(picture(1), TextureResType::PLIST);
    items.timerIcon->setPosition(items.box->getPositionX() + kTimerOffset, items.box->getPositionY());
    items.timerIcon->setVisible(false);
    room->addChild(items.timerIcon, kZ);

    items.pie = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("item_loader.png"));
    items.pie->setType(engine::ProgressTimer::Type::RADIAL);
    items.pie->setMidpoint(engine::Vec2{0.5f, 0.5f});
    // Mirrored, so the pie sweeps the other way round.
    items.pie->setScaleX(-1);
    items.pie->setPosition(items.timerIcon->getPosition());
    items.pie->setVisible(false);
    room->addChild(items.pie, kZ);
    return items;
}

void ItemBox::togglePanel()
{
    if (_open) closePanel();
    else openPanel();
}

void ItemBox::openPanel()
{
    _open = true;
    loadBox(box, kOpenBox);
    // A closing still under way ends in Hide, which would make the reopened panel vanish.
    panel->stopAllActions();
    panel->setVisible(true);
    panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kToggleSeconds, 1)));
}

void ItemBox::closePanel()
{
    _open = false;
    loadBox(box, kClosedBox);
    panel->stopAllActions();
    // Hide waits for the end of the shrinking; run beside it, the panel would vanish at once.
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(kToggleSeconds, 1, 0), engine::Hide::create()));
}

void ItemBox::moveAway()
{
    if (!isBuilt()) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // An earlier move still running would pull the box the other way.
    box->stopAllActions();
    box->runAction(engine::MoveTo::create(kMoveSeconds, engine::Vec2{window.width / 2, window.height + kAwayAbove}));
    closePanel();
}

void ItemBox::moveBack()
{
    if (!isBuilt()) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    box->stopAllActions();
    box->runAction(engine::MoveTo::create(kMoveSeconds, engine::Vec2{window.width / 2, kBoxHeightFactor * window.height}));
}

void ItemBox::setCount(int item, int count)
{
    // Other item numbers would index outside badges.
    if (item < 1 || item > kItems) return;
    char text[24];
    std::snprintf(text, sizeof text, "%s%d", "x", count);
    badges[static_cast<std::size_t>(item - 1)]->setTitleText(text);
}

void ItemBox::showTimer(int item)
{
    timerIcon->loadTexture(picture(item), TextureResType::PLIST);
    timerIcon->setVisible(true);
    // Full at the start; whoever runs the cooldown lowers it.
    pie->setPercentage(100);
    pie->setVisible(true);
}

void ItemBox::hideTimer()
{
    timerIcon->setVisible(false);
    pie->setVisible(false);
}
