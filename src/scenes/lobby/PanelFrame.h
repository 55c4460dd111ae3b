#pragma once

#include <functional>
#include <string>

class LobbyScreen;

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// The look every lobby panel shares: a frame picture scaled to the window's height and centred
// 90 points below the window's middle, the ribbon "title.png" over its top edge with the panel's
// name (size 40, yellow with a crimson outline) and the dialogs' three lights turning behind it,
// and a back strip over the frame's top-left corner ("button2_normal.png", "button2_click.png"
// while pressed, holding "button2_back.png", named "back" for scripts).
struct PanelFrame {
    // Builds it into `parent`; `onBack` runs when the back button is released inside.
    static PanelFrame build(LobbyScreen* lobby, engine::Node* parent, const std::string& frameImage,
                            const std::string& heading, std::function<void()> onBack);

    engine::Sprite* frame = nullptr;
    engine::Sprite* heading = nullptr;
    engine::ui::Layout* backStrip = nullptr;
    engine::ui::Button* backButton = nullptr;
};
