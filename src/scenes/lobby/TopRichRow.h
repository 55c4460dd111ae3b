#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ParamObject;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Layout;
} // namespace ui
} // namespace engine

// One player of a ranking page, as the server lists it ("top_rich"). Missing or mistyped
// members read as 0 and "".
struct RichPlayer {
    int id = 0;
    std::string name;  // the login name
    std::string title; // the display name
    std::int64_t money = 0;
    std::string avatar;

    static RichPlayer read(const ParamObject& player);
};

// One row of a ranking page, kWidth x kHeight and centred on its position: the rank (a medal on
// a lit bar for the first three, the number for the others), the avatar at half size in its
// border, the display name cut to kNameWidth and the money beside a gem. The player's own row
// is highlighted by a yellow bar that bounces in from the left and keeps glowing.
struct TopRichRow {
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 80;
    static constexpr float kNameWidth = 150;
    static constexpr float kTextSize = 28;
    static constexpr float kRankSize = 40;
    static constexpr int kMedals = 3;
    // The highlight starts this far left of its place.
    static constexpr float kHighlightTravel = 100;

    // The row of the player ranked `rank` (0 first); `own` highlights it.
    static TopRichRow build(std::size_t rank, const RichPlayer& player, bool own);

    engine::ui::Layout* row = nullptr;
    // nullptr where the row has none.
    engine::Sprite* medal = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::Sprite* avatar = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
};
