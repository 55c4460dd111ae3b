/*
 * Builds one row of the room list from a single ChallengeRoom. The layout is made first, then the
 * line, the texts, the seat bar and the button are hung on it in the row's own coordinates. The
 * returned struct only points at nodes in that tree. Adding the row to a parent, placing it and
 * attaching listeners are left to the caller.
 */
#include "scenes/lobby/ChallengeRoomRow.h"

#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <string>

namespace {

using engine::ui::TextureResType;

constexpr float kTextSize = 32;
// Column centres, as fractions of the row's width: number, fee, players.
constexpr float kNumberX = 0.096f * ChallengeRoomRow::kWidth;
// The fee and players fractions are the ones ChoiceRoomLayer uses for its column titles, so a
// column moved here has to move there too.
constexpr float kFeeX = 0.34f * ChallengeRoomRow::kWidth;
constexpr float kPlayersX = 0.72f * ChallengeRoomRow::kWidth;
constexpr float kTextY = 40;
constexpr float kBarY = 33;
const engine::Color4B kFeeColour{77, 229, 246, 255};
// A room that is not full shows this much of this picture: a quarter of its width per player.
constexpr const char* kPartialFill = "res/hd/player_in_room.png";

// Texts are drawn over the seat bar, which runs under the players' count.
constexpr int kTextZ = 1;
const engine::Color4B kTextOutline{2, 20, 46, 255};

engine::Label* addText(engine::Node* row, const std::string& text, float x, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, ChallengeRoomRow::kFont, kTextSize);
    label->setTextColor(colour);
    label->enableOutline(kTextOutline, 2);
    label->setPosition(x, kTextY);
    row->addChild(label, kTextZ);
    return label;
}

} // namespace

ChallengeRoomRow ChallengeRoomRow::build(const ChallengeRoom& room)
{
    ChallengeRoomRow built;
    built.row = engine::ui::Layout::create();
    built.row->setContentSize({kWidth, kHeight});
    built.row->setAnchorPoint({0.5f, 0.5f});
    built.row->setTouchEnabled(true);
    built.row->setName("room_" + std::to_string(room.index));

    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line2.png");
    line->setPosition(kWidth / 2, 0);
    built.row->addChild(line);

    built.number = addText(built.row, std::to_string(room.index), kNumberX, engine::Color4B::WHITE);
    built.fee = addText(built.row, Utils::checkDisplayMoney(room.tableFee), kFeeX, kFeeColour);
    built.players = addText(built.row, std::to_string(room.numberPlayers) + " / " + std::to_string(room.maxPlayer),
                            kPlayersX, engine::Color4B::WHITE);

    built.bar = engine::Sprite::createWithSpriteFrameName("scrollbar1.png");
    built.bar->setPosition(kPlayersX, kBarY);
    built.row->addChild(built.bar);
    const engine::Size bar = built.bar->getContentSize();
    if (room.isFull()) {
        built.fill = engine::Sprite::createWithSpriteFrameName("scrollbar3.png");
    } else {
        // A count below zero (a faulty list) shows an empty bar.
        const float players = static_cast<float>(std::max(room.numberPlayers, 0));
        // The divisor is kFullRoom, not the room's maxPlayer. On a bar 200 wide a quarter is 50,
        // so 3 players show 150. Counts of 4 and more took the other branch, so the cut stays
        // inside the bar's width.
        const float quarter = bar.width / ChallengeRoom::kFullRoom;
        built.fill = engine::Sprite::create(kPartialFill, engine::Rect{0, 0, players * quarter, bar.height});
    }
    built.fill->setAnchorPoint({0, 0.5f});
    // The fill is anchored at its left end and starts at the bar's left edge, so a wider fill
    // grows to the right only.
    built.fill->setPosition(kPlayersX - bar.width / 2, kBarY);
    built.row->addChild(built.fill);

    built.join = engine::ui::Button::create("button_go2.png", "button_go1.png", "button_go1.png", TextureResType::PLIST);
    const engine::Size join = built.join->getContentSize();
    built.join->setName("join_" + std::to_string(room.index));
    // Keeps the button's right edge 5 from the row's end and its top at 67 whatever the picture's
    // size: a 100 by 50 picture is centred at 457, 42.
    built.join->setPosition(kWidth - join.width / 2 - 5, 67 - join.height / 2);
    built.row->addChild(built.join);
    return built;
}
