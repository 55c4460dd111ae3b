#pragma once

#include "scenes/lobby/LobbyHost.h"

#include <functional>

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// The column of buttons down the lobby's right edge: the top-rich trophy over its turning rays,
// then three holders ("button2_normal.png", "button2_click.png" while pressed) with help, the
// fan page and the invitation code. The fan page opens Config::FAN_PAGE in the system browser;
// the others do what the lobby gives them to do (open the ranking, the fish table, the
// invitation code). The invitation holder is hidden while the store is verifying the build.
struct SideStrip {
    struct Actions {
        std::function<void()> topRich;
        std::function<void()> help;
        std::function<void()> invite;
    };

    // Builds the strip into `lobby`.
    static SideStrip build(LobbyHost& host, engine::Node* lobby, Actions actions);

    engine::ui::Button* topRich = nullptr;
    engine::Sprite* topRichRays = nullptr;
    engine::ui::Layout* helpHolder = nullptr;
    engine::ui::Layout* pageHolder = nullptr;
    engine::ui::Layout* inviteHolder = nullptr;
};
