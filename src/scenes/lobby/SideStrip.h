#pragma once

class LobbyScreen;

namespace engine {
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace engine

// The column of buttons down the lobby's right edge: the top-rich trophy over its turning rays,
// then three holders ("button2_normal.png", "button2_click.png" while pressed) with help, the
// fan page and the invitation code. The trophy asks for the ranking and opens its panel, help
// asks for the fish table and opens its panel, the fan page opens Config::FAN_PAGE in the
// system browser, and the invitation code opens its panel. The invitation holder is hidden
// while the store is verifying the build.
struct SideStrip {
    static SideStrip build(LobbyScreen* lobby);

    engine::ui::Button* topRich = nullptr;
    engine::Sprite* topRichRays = nullptr;
    engine::ui::Layout* helpHolder = nullptr;
    engine::ui::Layout* pageHolder = nullptr;
    engine::ui::Layout* inviteHolder = nullptr;
};
