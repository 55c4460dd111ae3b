/*
 * Builds a player's card as nodes under a given frame and returns a PlayerCard whose pointers lead
 * to the parts; the node tree holds them, so the pointers are good only while the frame keeps its
 * children. buildProfile and buildSummary split one string of fields and run the same helpers.
 * Their order matters: addPanels comes first because the name, avatar and list go on its panels,
 * and addLevel needs the border that addNameAndAvatar makes. statisticsText writes the string that
 * buildProfile reads, so their field order must change together.
 */
#include "ui/PlayerCard.h"

#include "ui/DialogFactory.h"
#include "ui/FieldList.h"
#include "ui/HeadingLights.h"
#include "ui/ItemUserInfo.h"
#include "ui/LocalizedImage.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Utf8.h"

#include <cstdint>
#include <vector>

namespace {

using engine::ui::TextureResType;

constexpr float kNameFontSize = 36;
constexpr float kNameWidth = 200;
constexpr float kLevelFontSize = 30;
const engine::Color4B kLevelColor{112, 55, 1, 255};
// The avatar is shown 100 points wide, inside its 114-point border.
constexpr float kAvatarSize = 1;
// The visible window of the list. buildProfile makes the content 480 points high, so it scrolls by
// 480 - 320 = 160; buildSummary uses this height itself, which leaves nothing to scroll.
const engine::Size kListSize{512, 320};

struct Row {
    std::string title;
    std::string value;
};

// `frame` must name a picture in the loaded sheets. Cascading opacity lets a fade of the sprite
// reach what is added to it later.
engine::Sprite* addSprite(engine::Node* parent, const std::string& frame, float x, float y, int z = 0)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setCascadeOpacityEnabled(true);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

engine::ui::Button* addPictureButton(engine::Node* parent, const std::string& frame, const engine::Vec2& position)
{
    engine::ui::Button* button = engine::ui::Button::create(frame, frame, frame, TextureResType::PLIST);
    button->setPosition(position);
    parent->addChild(button);
    return button;
}

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

std::string money(const FieldList& fields, std::size_t index)
{
    return Utils::checkDisplayMoney(fields.number(index));
}

// The heading over the frame's top edge, in the current language where the sheets have it.
void addHeading(PlayerCard& card, engine::Node* frame, const std::string& picture)
{
    const engine::Size size = frame->getContentSize();
    card.heading = addSprite(frame, localizedFrameName(picture), size.width * 0.5f, size.height - 54);
    card.heading->setAnchorPoint({0.5f, 0});
}

// The upper panel, and the lower one 37 points under it.
void addPanels(PlayerCard& card, engine::Node* frame)
{
    const engine::Size size = frame->getContentSize();
    // Added at height 0 first, because the panel's own height is needed to place it. In a frame
    // 700 high, an upper panel of 300 gets its centre at 700 - 150 - 90 = 460, which leaves 90
    // points above it. The lower panel's top is then at 460 - 150 - 37 = 273.
    card.upperPanel = addSprite(frame, "khung1.png", size.width * 0.5f, 0);
    const float upperHeight = card.upperPanel->getContentSize().height;
    card.upperPanel->setPositionY(size.height - upperHeight * 0.5f - 90);
    card.lowerPanel = addSprite(frame, "khung2.png", size.width * 0.5f, 0);
    card.lowerPanel->setPositionY(card.upperPanel->getPositionY() - upperHeight * 0.5f - 37 -
                                  card.lowerPanel->getContentSize().height * 0.5f);
}

// On the upper panel: the name plate with `name`, and the avatar (downloaded from
// `avatarAddress` when it is long enough to be one) in its border.
void addNameAndAvatar(PlayerCard& card, const std::string& name, const std::string& avatarAddress)
{
    const engine::Vec2 plate{card.upperPanel->getContentSize().width * 0.5f, 46.5f};
    card.namePlate = addPictureButton(card.upperPanel, "khungchu.png", plate);
    card.nameLabel = engine::Label::createWithTTF(
        Utils::checkLengthOfString(name, DialogFactory::kFont, kNameFontSize, kNameWidth), DialogFactory::kFont,
        kNameFontSize);
    card.nameLabel->setTextColor(engine::Color4B::WHITE);
    const engine::Size plateSize = card.namePlate->getContentSize();
    card.nameLabel->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
    card.namePlate->addChild(card.nameLabel);

    const engine::Vec2 face = plate + engine::Vec2{0, 87};
    card.avatar = addSprite(card.upperPanel, "avatar_default.png", face.x, face.y);
    if (avatarAddress.size() > 1) Utils::loadAvatar(card.avatar, kAvatarSize, avatarAddress);
    // Added after the avatar at the same z-order, so the border is drawn over it.
    card.avatarBorder = addPictureButton(card.upperPanel, "avatar_boder_square.png", face);
}

// The badge on the border's top-left corner; a level too long for it is cut.
void addLevel(PlayerCard& card, const std::string& level)
{
    // The badge is a child of the border, so its position counts from the border's bottom-left
    // corner and (0, height) is the top left. addNameAndAvatar must have run before.
    card.levelBadge = addSprite(card.avatarBorder, "level.png", 0, card.avatarBorder->getContentSize().height);
    const engine::Size badge = card.levelBadge->getContentSize();
    card.levelLabel = engine::Label::createWithTTF(
        Utils::checkLengthOfString(level, DialogFactory::kFont, kLevelFontSize, badge.width), DialogFactory::kFont,
        kLevelFontSize);
    card.levelLabel->setTextColor(kLevelColor);
    card.levelLabel->setPosition(badge.width * 0.5f, badge.height * 0.5f);
    card.levelBadge->addChild(card.levelLabel);
}

void addList(PlayerCard& card, float innerHeight, const std::vector<Row>& rows, int rowKind)
{
    card.list = engine::ui::ScrollView::create();
    card.list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    card.list->setScrollBarEnabled(false);
    card.list->setBounceEnabled(true);
    card.list->setContentSize(kListSize);
    card.list->setPosition({0, 39});
    card.list->setInnerContainerSize({kListSize.width, innerHeight});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ItemUserInfo* row = ItemUserInfo::createInfo(rows[i].title, rows[i].value, rowKind);
        // Rows hang from the top of the content: with 480 points the first is at 440 and each
        // later one ItemUserInfo::kHeight lower. `innerHeight` has to grow with the number of
        // rows, or the last ones fall below 0.
        row->setPosition(0, innerHeight - 40 - ItemUserInfo::kHeight * static_cast<float>(i));
        card.list->addChild(row);
    }
    card.lowerPanel->addChild(card.list);
}

// A server text as one field of a "+"-separated list, with each "+" in it replaced.
std::string fieldText(const std::string& text, const std::string& plus)
{
    std::string field;
    for (char c : text) field += c == '+' ? plus : std::string(1, c);
    return field;
}

} // namespace

std::string PlayerCard::statisticsText(const ParamObject& statistic)
{
    // The order of "%d+%s+%s+%ld+%d+%d+%d+%ld+%ld+%ld+%ld+%d".
    const std::string fields[] = {
        std::to_string(statistic.GetInt(ParamsKey::ID)),
        fieldText(statistic.GetUtfString(ParamsKey::TITLE), " "),
        fieldText(statistic.GetUtfString(ParamsKey::AVATAR), "%2B"),
        std::to_string(statistic.GetLong(ParamsKey::MONEY)),
        std::to_string(statistic.GetInt(ParamsKey::LEVEL)),
        std::to_string(static_cast<int32_t>(statistic.GetLong(ParamsKey::CHALLENGE_WIN))),
        std::to_string(static_cast<int32_t>(statistic.GetLong(ParamsKey::CHALLENGE_LOST))),
        std::to_string(statistic.GetLong(ParamsKey::QUICKPLAY_MONEY_WIN)),
        std::to_string(statistic.GetLong(ParamsKey::QUICKPLAY_MONEY_LOST)),
        std::to_string(statistic.GetLong(ParamsKey::CHALLENGE_MONEY_WIN)),
        std::to_string(statistic.GetLong(ParamsKey::CHALLENGE_MONEY_LOST)),
        std::to_string(statistic.GetInt(ParamsKey::FISD_DEAD)),
    };
    std::string text;
    // The first field is a number and so never empty, which makes text.empty() true only before
    // it. An empty name or address still gets its "+", so the fields after it keep their places: 7
    // and two empty texts give "7++".
    for (const std::string& field : fields) text += (text.empty() ? "" : "+") + field;
    return text;
}

PlayerCard PlayerCard::buildProfile(engine::Node* frame, const std::string& fields)
{
    const FieldList field(engine::ui::utf8::sanitize(fields), '+');
    PlayerCard card;
    addPanels(card, frame);
    addHeading(card, frame, "tab_thongtincanhan.png");
    addNameAndAvatar(card, field.text(1), field.text(2));
    addLevel(card, field.text(4));
    ConstString* texts = ConstString::getInstance();
    // The id, total and challenge wins are shown as received, while money() shortens the rest:
    // 1500 won and 2000000 lost read "1.5K/2M". Fields 9 and 10 are the challenge sums, 7 and 8
    // the quick-play ones.
    addList(card, 480,
            {
                {"ID", field.text(0)},
                {text(texts->TotalMoney), field.text(3)},
                {text(texts->CLWin), field.text(5)},
                {text(texts->CLMoneyWin), money(field, 9) + "/" + money(field, 10)},
                {text(texts->FREEMoneyWin), money(field, 7) + "/" + money(field, 8)},
                {text(texts->CountFish), money(field, 11)},
            },
            0);
    return card;
}

PlayerCard PlayerCard::buildSummary(engine::Node* frame, const std::string& fields, bool withLevel)
{
    // The separator is a full stop, so each value must come without one: "1.5K" would split in two
    // and shift the fields after it.
    const FieldList field(engine::ui::utf8::sanitize(fields), '.');
    PlayerCard card;
    addPanels(card, frame);
    addHeading(card, frame, "text_tongket.png");
    addHeadingLights(card.heading, {card.heading->getContentSize().width * 0.5f, 120});
    addNameAndAvatar(card, engine::ui::utf8::sanitize(Info::NAME_DISPLAY), Info::URL_AVATAR);
    // Field 4 is read only here, so without a level the string may end after the fourth value.
    if (withLevel) addLevel(card, field.text(4));
    ConstString* texts = ConstString::getInstance();
    addList(card, kListSize.height,
            {
                {text(texts->TotalMoney), field.text(0)},
                {text(texts->MoneyChange), field.text(1)},
                {text(texts->MoneyFish), field.text(2)},
                {text(texts->MoneyBullet), field.text(3)},
            },
            withLevel ? 1 : 2);
    return card;
}
