/*
 * Reads one ranked player from the server's object and draws that player as a row of sprites and
 * labels. RichPlayer::read fills a plain struct, and TopRichRow::build lays it out at fixed x
 * positions on a common middle line. The built row has no parent yet: the caller places it and
 * adds it to a list. The returned struct keeps pointers to the parts that may be needed later, and
 * those the row does not have stay null.
 */
#include "scenes/lobby/TopRichRow.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "utils/Utils.h"

#include "engine/action/Ease.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Utf8.h"

#include <string>

namespace {

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
// Across the row: the rank, the avatar, the name's left end, the gem and the money's left end.
constexpr float kRankX = 50;
constexpr float kAvatarX = 120;
constexpr float kNameX = 165;
constexpr float kGemX = 345;
constexpr float kMoneyX = 375;
// The avatar is shown 50 points wide, its border at half its size.
constexpr float kAvatarSize = 0.5f;
constexpr float kBorderScale = 0.5f;
constexpr float kGemScale = 0.8f;
const engine::Color3B kHighlightColour{255, 230, 0};
const char* const kMedalPictures[TopRichRow::kMedals] = {"r1.png", "r2.png", "r3.png"};
constexpr float kBounceSeconds = 0.6f;
constexpr float kGlowSeconds = 0.6f;
constexpr unsigned char kGlowLow = 110;
// Behind everything: the lit bar of the first three, then the highlight.
constexpr int kBarZ = -2;
constexpr int kHighlightZ = -1;

// Sprites of equal z are drawn in the order they are added, so a later call lies over an earlier
// one.
engine::Sprite* addSprite(engine::Node* parent, const std::string& frame, float x, float y, int z = 0)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setCascadeOpacityEnabled(true);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

// With anchorX 0 the text starts at x, as the name and money do; with 0.5 it is centred there, as
// the rank number is.
engine::Label* addText(engine::Node* parent, const std::string& text, float size, float x, float y, float anchorX)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

} // namespace

RichPlayer RichPlayer::read(const ParamObject& player)
{
    RichPlayer read;
    read.id = player.GetInt(ParamsKey::ID);
    read.name = player.GetUtfString(ParamsKey::NAME);
    read.title = player.GetUtfString(ParamsKey::TITLE);
    read.money = player.GetLong(ParamsKey::MONEY);
    read.avatar = player.GetUtfString(ParamsKey::AVATAR);
    return read;
}

// `own` is decided by the caller; nothing here compares names.
TopRichRow TopRichRow::build(std::size_t rank, const RichPlayer& player, bool own)
{
    TopRichRow built;
    built.row = engine::ui::Layout::create();
    built.row->setContentSize({kWidth, kHeight});
    built.row->setAnchorPoint({0.5f, 0.5f});
    built.row->setCascadeOpacityEnabled(true);
    const float middle = kHeight / 2;

    addSprite(built.row, "line2.png", kWidth / 2, 0);
    // This test also keeps the index inside kMedalPictures, which has kMedals entries. Rank 2
    // takes the last medal, and rank 3 falls to the label, shown as "4".
    if (rank < kMedals) {
        addSprite(built.row, "onemessage.png", kWidth / 2, middle, kBarZ);
        built.medal = addSprite(built.row, kMedalPictures[rank], kRankX, middle);
    } else {
        built.rankLabel = addText(built.row, std::to_string(rank + 1), kRankSize, kRankX, middle, 0.5f);
    }
    if (own) {
        // Starts at 156 and is moved 100 to the right, ending on the row's middle at 256.
        built.highlight = addSprite(built.row, "user_shadow.png", kWidth / 2 - kHighlightTravel, middle, kHighlightZ);
        built.highlight->setColor(kHighlightColour);
        built.highlight->runAction(
            engine::EaseBounceIn::create(engine::MoveBy::create(kBounceSeconds, engine::Vec2{kHighlightTravel, 0})));
        // Runs beside the move, as one changes the position and the other the opacity. A cycle
        // from 255 down to 110 and back takes 1.2 seconds and goes on after the move has ended.
        built.highlight->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kGlowSeconds, kGlowLow), engine::FadeTo::create(kGlowSeconds, 255))));
    }

    built.avatar = addSprite(built.row, "avatar_default.png", kAvatarX, middle);
    built.avatar->setScale(kAvatarSize);
    // The size is a factor of 100 points, so 0.5 gives 50. The default picture is already in place
    // under the same scale.
    Utils::loadAvatar(built.avatar, kAvatarSize, player.avatar);
    addSprite(built.row, "avatar_boder_square.png", kAvatarX, middle)->setScale(kBorderScale);

    const std::string title = engine::ui::utf8::sanitize(player.title);
    // The display name is cleaned of bytes that are not UTF-8 before it is measured and cut.
    // Starting at 165 and at most 150 wide, it ends by 315, short of the gem's centre at 345.
    built.nameLabel = addText(built.row, Utils::checkLengthOfString(title, kFont, kTextSize, kNameWidth), kTextSize,
                              kNameX, middle, 0);
    addSprite(built.row, "bgem.png", kGemX, middle)->setScale(kGemScale);
    built.moneyLabel = addText(built.row, Utils::checkDisplayMoney(player.money), kTextSize, kMoneyX, middle, 0);
    return built;
}
