#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <array>
#include <functional>
#include <string>

// The item box of quick and free play at the top of the sea: a box button that drops down a
// panel of the items in rows of three, each with its count badge, and, beside the box, the
// picture of the item in use with its cooldown pie. Challenge rooms have none.
struct ItemBox {
    // The server's item types, 1..kItems; item k is button k and entry k - 1 of the room's
    // counts. What each does is RoomItems' table.
    enum Item : int {
        BOMB = 1,
        GOLD_X2 = 2,
        GOLD_X3 = 3,
        FREEZE = 4,
        NET = 5,
        LOCK_TARGET = 6,
        TORPEDO = 7,
        LASER = 8,
        THUNDER = 9,
    };
    static constexpr int kItems = 9;
    static constexpr int kBoxTag = 14;
    static constexpr int kZ = 20;

    engine::RefPtr<engine::ui::Button> box;
    engine::RefPtr<engine::Sprite> glow;  // turns behind the box
    engine::RefPtr<engine::Sprite> panel; // hangs under the box
    std::array<engine::RefPtr<engine::ui::Button>, kItems> buttons;
    std::array<engine::RefPtr<engine::ui::Button>, kItems> badges;
    engine::RefPtr<engine::ui::ImageView> timerIcon;
    engine::RefPtr<engine::ProgressTimer> pie;

    // Builds the box into `room` at (W / 2, 0.95 H), the panel closed and every count 0. The
    // room wires the box's touch to togglePanel; a released item button calls `onPress` with
    // its item (1..kItems). Scripts find the box as "item_box" and the buttons as "item_<k>".
    static ItemBox build(engine::Node* room, std::function<void(int item)> onPress);
    // The picture of item `item`, "item<item>.png".
    static std::string picture(int item);
    bool isBuilt() const { return box; }
    bool isPanelOpen() const { return _open; }
    // The box opens or closes its panel (0.1 s either way).
    void togglePanel();
    void openPanel();
    void closePanel();
    // The box leaves the top of the screen (0.2 s), its panel closing, and comes back: a top
    // seat's gun fan would cover it. A box not built stays so.
    void moveAway();
    void moveBack();
    // The badge of item `item` (1..kItems) shows "x<count>".
    void setCount(int item, int count);
    // The timer icon shows item `item` beside the box, with the cooldown pie over it.
    void showTimer(int item);
    void hideTimer();

private:
    bool _open = false;
};
