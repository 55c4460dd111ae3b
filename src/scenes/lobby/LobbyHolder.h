#pragma once

#include "scenes/lobby/LobbyHost.h"

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// A round holder "button2_normal.png" with a picture button in its middle, as on the lobby's side
// strip, on a panel's frame (its back strip) and in the panels (history, rules): the holder shows
// "button2_click.png" while its button is pressed, and a finger lifted on the button clicks and
// runs the holder's action.
struct LobbyHolder {
    struct Look {
        // The button's picture, and its name for scripts.
        const char* picture = nullptr;
        std::string name;
        // The holder's point `anchor` (0 to 1 each way) stands at `place` in its parent.
        engine::Vec2 place;
        engine::Vec2 anchor{0.5f, 0.5f};
        int z = 0;
        // Whether a finger landing on the button ripples the sea under it.
        bool ripples = true;
    };

    static LobbyHolder add(LobbyHost& host, engine::Node* parent, const Look& look, std::function<void()> action);

    engine::ui::Layout* holder = nullptr;
    engine::ui::Button* button = nullptr;
};
