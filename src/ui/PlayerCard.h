#pragma once

#include <string>

class ParamObject;

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// A player's card on a dialog frame (or any panel of the same size): a heading over the top
// edge, an upper panel with the name plate, the avatar in its border and the level badge, and a
// lower panel with a scrolling list of figures (ItemUserInfo rows). The lobby's statistics
// node shows the same card.
//
// Every field is read so that a list shorter than it should be shows empty texts and zeros.
struct PlayerCard {
    // The profile's fields of a "get_user_statistic" answer, joined as buildProfile reads them
    // (the lobby's own card and another player's in the room alike).
    // A "+" inside the display name becomes a space and one inside the avatar's address
    // "%2B" (the same address), so neither can split its field in two.
    static std::string statisticsText(const ParamObject& statistic);
    // Another player's profile from "id+name+avatar+money+level+challenge wins+challenge
    // losses+quick-play won+quick-play lost+challenge won+challenge lost+fish killed": heading
    // "tab_thongtincanhan.png", the name cut to 200 points, the avatar downloaded when its
    // address has two characters or more, and six rows of kind 0.
    static PlayerCard buildProfile(engine::Node* frame, const std::string& fields);
    // The local player's summary of a stay in a room from "total.change.from fish.on
    // bullets.level": heading "text_tongket.png" over turning lights, the name and avatar of
    // Info, and four rows with gems (`withLevel`: with the level badge) or with coins (without).
    static PlayerCard buildSummary(engine::Node* frame, const std::string& fields, bool withLevel);

    engine::Sprite* heading = nullptr;
    engine::Sprite* upperPanel = nullptr;
    engine::Sprite* lowerPanel = nullptr;
    engine::ui::Button* namePlate = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* avatar = nullptr;
    engine::ui::Button* avatarBorder = nullptr;
    // nullptr without a level.
    engine::Sprite* levelBadge = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::ui::ScrollView* list = nullptr;
};
