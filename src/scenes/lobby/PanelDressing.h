#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

class LobbyScreen;

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// What every lobby panel wears on its frame: the heading plate over the frame's top edge, and
// the strips (a square holder with one picture button) such as the back strip over the
// frame's top-left corner.
struct PanelDressing {
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr float kHeadingSize = 40;

    struct Heading {
        engine::Sprite* plate = nullptr;
        engine::Label* label = nullptr;
    };
    struct Strip {
        engine::ui::Layout* holder = nullptr;
        engine::ui::Button* button = nullptr;
    };

    // The frame picture `picture` of a panel in `panel`: scaled by window height / 1280 and its
    // centre 90 points below the window's middle, as the lobby's tall panels stand.
    static engine::Sprite* addFrame(engine::Node* panel, const char* picture);

    // The plate "title.png" standing on the frame's top edge (20 points down into it) with
    // `text` in yellow outlined in crimson, and the heading lights at the plate's centre.
    static Heading addHeading(engine::Node* frame, const std::string& text);
    // The same with the lights `lightsY` points above the plate's foot, as the dialogs have them.
    static Heading addHeading(engine::Node* frame, const std::string& text, float lightsY);

    // Changes a heading's text, shrunk to fit between the plate's curled ends when it is longer.
    static void setHeadingText(engine::Label* label, const std::string& text);

    // A holder "button2_normal.png" ("button2_click.png" while pressed) whose point `anchor`
    // (0 to 1 each way) is at `place` in `parent`, holding the button `picture` named `name`.
    // A finger lifted on the button clicks and runs `action`; with `ripples`, a finger landing
    // on it ripples the sea under it.
    static Strip addStrip(LobbyScreen* lobby, engine::Node* parent, const engine::Vec2& place,
                          const engine::Vec2& anchor, const char* picture, const std::string& name,
                          std::function<void()> action, bool ripples = false);
    // The back strip over the frame's top-left corner (10, frame height + 70): "button2_back.png".
    static Strip addBackStrip(LobbyScreen* lobby, engine::Node* frame, const std::string& name,
                              std::function<void()> action);
    // A back strip that closes `panel` and hides the lobby's modal shield.
    static Strip addClosingStrip(LobbyScreen* lobby, engine::Node* frame, engine::Node* panel, const std::string& name);
};
