#pragma once

#include "scenes/lobby/ChallengeRoom.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// One row of the challenge room list, kWidth × kHeight and centred on its position: the room's
// number, its table fee in the short money format, "players / seats" over a bar that fills by a
// quarter per player (red and whole when the room is full), and the join button at its right
// end. The row is touch enabled, so a tap on the row and a tap on its button both reach the
// caller's listeners.
struct ChallengeRoomRow {
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 80;
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";

    static ChallengeRoomRow build(const ChallengeRoom& room);

    engine::ui::Layout* row = nullptr;
    engine::Label* number = nullptr;
    engine::Label* fee = nullptr;
    engine::Label* players = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Sprite* fill = nullptr;
    engine::ui::Button* join = nullptr;
};
