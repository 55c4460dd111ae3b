#pragma once

#include "engine/base/Geometry.h"

#include <functional>

class LobbyScreen;

namespace engine {
class Node;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// A round holder "button2_normal.png" with a picture button in its middle, as on the lobby's side
// strip and in the panels (history, rules): the holder shows "button2_click.png" while its button
// is pressed. Centred at `place` in `parent`, at z-order `z`. Without an action it is hidden.
// The holder's one child is its button.
engine::ui::Layout* addHolder(LobbyScreen* lobby, engine::Node* parent, const char* image, const engine::Vec2& place,
                              int z, std::function<void()> action);
