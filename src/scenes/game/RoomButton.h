#pragma once

#include <functional>

namespace engine::ui {
class Button;
}

// How every button of the room answers a finger: pressed it shrinks to 0.9 in 0.1 s, a cancel
// brings it back, and a release brings it back, clicks and runs `action`.
void addRoomButtonTouch(engine::ui::Button* button, std::function<void()> action);
