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
// fan page and the invitation code. The fan page opens Config::FAN_PAGE in the system browser.
// Top rich, help and the invitation code open panels that are not there yet: they stay hidden.
// The invitation holder is hidden anyway while the store is verifying the build.
struct SideStrip {
    static SideStrip build(LobbyScreen* lobby);

    engine::ui::Button* topRich = nullptr;
    engine::Sprite* topRichRays = nullptr;
    engine::ui::Layout* helpHolder = nullptr;
    engine::ui::Layout* pageHolder = nullptr;
    engine::ui::Layout* inviteHolder = nullptr;
};
