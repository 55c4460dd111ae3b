#pragma once

#include "scenes/lobby/LobbyHolder.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// How every lobby panel is framed: a frame picture, a heading over its top edge with the
// dialogs' three lights turning behind it (the ribbon "title.png" with the panel's name in
// yellow outlined in crimson, or a picture of its own), and the back strip over the frame's
// top-left corner ("button2_back.png" in a holder).
struct PanelFrame {
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr float kHeadingSize = 40;

    // Where the heading's lights stand: 120 points above its foot, as the dialogs have them, or
    // at its centre.
    enum class Lights { kHigh, kCentred };

    // What a panel's frame is; the defaults are the tall panels' (mail, buy credit, ...).
    struct Look {
        const char* picture = "user_infor_frame.png";
        // Scaled by the window's height / 1280, as the tall panels are, or left as drawn.
        bool fitsHeight = true;
        // The frame's centre stands this far below the window's middle.
        float drop = 90;
        // The ribbon's text; no ribbon without one.
        std::string heading;
        // A picture that heads the frame instead of the ribbon, its foot 54 points below the
        // frame's top edge; none when empty.
        std::string headingPicture;
        Lights lights = Lights::kHigh;
        // The back button's name, for scripts.
        std::string backName = "back";
    };

    // Builds the frame into `panel`; `onBack` runs when the back button is released inside.
    static PanelFrame build(LobbyHost& host, engine::Node* panel, const Look& look, std::function<void()> onBack);

    // Another holder on the frame, as the back strip is, with `look`'s picture, name, place and
    // anchor; it fades with the panel, and a finger landing on it makes no ripple.
    LobbyHolder addStrip(LobbyHost& host, const LobbyHolder::Look& look, std::function<void()> action) const;
    // Changes the ribbon's text, shrunk to fit between its curled ends when it is longer.
    void setHeading(const std::string& text) const;

    engine::Sprite* frame = nullptr;
    // The ribbon or the heading picture; nullptr without a heading.
    engine::Sprite* heading = nullptr;
    // The ribbon's text; nullptr without a ribbon.
    engine::Label* headingText = nullptr;
    engine::ui::Layout* backStrip = nullptr;
    engine::ui::Button* backButton = nullptr;
};
