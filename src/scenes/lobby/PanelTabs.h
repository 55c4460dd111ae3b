#pragma once

#include "scenes/lobby/LobbyHost.h"

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
} // namespace ui
} // namespace engine

// A panel's two tabs side by side on the bar "frame_button.png": the left "button_1.png" and
// the right "button_2.png", their titles (size 30) 8 points above their middles. The selected
// tab shows its picture with a brown title; the other shows only its title, in white. A release
// on a tab selects it and runs its action. The left tab starts selected.
struct PanelTabs {
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    // The bar is centred at `place` in `parent`; the tabs are named `leftName` and `rightName`.
    static PanelTabs build(LobbyHost& host, engine::Node* parent, const engine::Vec2& place,
                           const std::string& leftTitle, const std::string& rightTitle, const std::string& leftName,
                           const std::string& rightName, std::function<void()> onLeft, std::function<void()> onRight);

    void select(int tab) const;
    bool isSelected(int tab) const;

    engine::Sprite* bar = nullptr;
    engine::ui::Button* left = nullptr;
    engine::ui::Button* right = nullptr;
};
