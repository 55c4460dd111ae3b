/*
 * Builds a framed panel around a vertical scroll view in init(), then fills the view on request.
 * Configuration strings pass through itemsOf(), which splits them into numbered items, and
 * showItems() turns the items into rows with buildRow() and stacks them downwards. init() has to
 * succeed before showItems() is called, because it creates the list that showItems() fills.
 */
#include "scenes/lobby/ItemInfoLayer.h"

#include "scenes/lobby/PanelFrame.h"

#include "texts/ConstString.h"

#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace {

constexpr const char* kFont = PanelFrame::kFont;
// The list stands this high above the foot of its background, at z-order kListZ.
constexpr float kListFoot = 26;
constexpr int kListZ = 100;
// Around a row's centre: the separator, the picture, the name under it and the description.
constexpr float kLineY = -77.5f;
const engine::Vec2 kPicture{-160, 30};
const engine::Vec2 kName{-160, -30};
const engine::Vec2 kDescription{-80, -30};
const engine::Size kDescriptionBox{340, 150};
constexpr float kNameSize = 25;
constexpr int kNameOutline = 5;
constexpr float kDescriptionSize = 28;
// The rays behind the picture: a third of their size, turning 20 degrees every 0.3 s.
constexpr float kRaysScale = 0.3f;
constexpr float kRaysSeconds = 0.3f;
constexpr float kRaysDegrees = 20;

engine::Node* buildRow(const ItemInfoLayer::Item& item)
{
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize({ItemInfoLayer::kRowWidth, ItemInfoLayer::kRowHeight});
    row->setCascadeOpacityEnabled(true);

    // kLineY is minus half of kRowHeight (155 / 2 = 77.5), which puts the line on the border with
    // the row below; change the two together.
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line2.png");
    line->setPosition(0, kLineY);
    row->addChild(line);

    // Item 3 takes the frame "item3.png". The frame must be loaded by now, since the sprite is
    // used at once, so a new entry in the list needs a picture of its number.
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("item" + std::to_string(item.picture) + ".png");
    picture->setPosition(kPicture);
    row->addChild(picture);
    engine::Sprite* rays = engine::Sprite::createWithSpriteFrameName("effect0.png");
    rays->setPosition(kPicture);
    rays->setScale(kRaysScale);
    // RotateBy turns relative to the current angle, so each repeat carries on where the last one
    // ended and the rays never jump back.
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaysSeconds, kRaysDegrees)));
    // The negative z-order draws the rays behind the picture, although they are added after it.
    row->addChild(rays, -1);

    engine::Label* name = engine::Label::createWithTTF(engine::ui::utf8::sanitize(item.name), kFont, kNameSize);
    name->enableOutline(engine::Color4B::BLACK, kNameOutline);
    name->setPosition(kName);
    row->addChild(name);

    engine::ui::Text* description = engine::ui::Text::create(engine::ui::utf8::sanitize(item.description), kFont,
                                                             kDescriptionSize);
    description->setTextAreaSize(kDescriptionBox);
    description->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
    description->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    // Anchored at the middle of its left edge, the text box starts at kDescription and extends to
    // the right.
    description->setAnchorPoint({0, 0.5f});
    description->setPosition(kDescription);
    row->addChild(description);
    return row;
}

} // namespace

ItemInfoLayer* ItemInfoLayer::create(LobbyHost& host) { return engine::createAutoreleased<ItemInfoLayer>(host); }

bool ItemInfoLayer::init(LobbyHost& host)
{
    // The base class stores the host that back() uses, so it comes before anything that can lead
    // to back().
    if (!LobbyPanel::init(host)) return false;
    PanelFrame::Look look;
    look.heading = ConstString::getInstance()->getString(ConstString::getInstance()->LobbyThongtinvatpham);
    look.lights = PanelFrame::Lights::kCentred;
    look.backName = "items_back";
    // The strip calls the virtual back(), as the back key does through LobbyPanel::open(), so both
    // close the panel the same way.
    _frame = PanelFrame::build(host, this, look, [this] { back(); }).frame;

    const engine::Size frame = _frame->getContentSize();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("frame_bxh.png");
    background->setCascadeOpacityEnabled(true);
    background->setPosition(frame.width / 2, frame.height / 2);
    _frame->addChild(background);

    _list = engine::ui::ScrollView::create();
    _list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    _list->setScrollBarEnabled(false);
    _list->setBounceEnabled(true);
    _list->setContentSize({kRowWidth, kListHeight});
    _list->setPosition({background->getContentSize().width / 2 - kRowWidth / 2, kListFoot});
    background->addChild(_list, kListZ);
    return true;
}

std::vector<ItemInfoLayer::Item> ItemInfoLayer::itemsOf(const std::vector<std::string>& itemInfor)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < itemInfor.size(); ++i) {
        const std::string& entry = itemInfor[i];
        // Only the first dot splits: "Net.Lasts 1.5 s" gives "Net" and "Lasts 1.5 s". Without a
        // dot, find() returns npos, substr() takes the whole entry as the name and the description
        // stays empty.
        const std::size_t stop = entry.find('.');
        Item item;
        // The number is the entry's place in the list, so inserting or moving an entry changes the
        // pictures of those after it.
        item.picture = static_cast<int>(i + 1);
        item.name = entry.substr(0, stop);
        if (stop != std::string::npos) item.description = entry.substr(stop + 1);
        items.push_back(std::move(item));
    }
    return items;
}

void ItemInfoLayer::showItems(const std::vector<Item>& items)
{
    _list->removeAllChildren();
    const float rows = static_cast<float>(items.size()) * kRowHeight;
    // The container is at least as tall as the view, so a short list still starts at the top: 3
    // items need 465 but get 620, and the first row's middle is at 620 - 77.5 = 542.5. With 5
    // items it is 775 tall and the first middle is at 697.5.
    _list->setInnerContainerSize({kRowWidth, std::max(rows, kListHeight)});
    // From the top of the container down, however many items there are.
    const float top = _list->getInnerContainerSize().height;
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Node* row = buildRow(items[i]);
        // The position is the row's middle, the point its children's offsets count from; hence the
        // half row.
        row->setPosition(kRowWidth / 2, top - (static_cast<float>(i) + 0.5f) * kRowHeight);
        _list->addChild(row);
    }
    // The container may have changed height, so the view goes back to the first row.
    _list->jumpToTop();
}
