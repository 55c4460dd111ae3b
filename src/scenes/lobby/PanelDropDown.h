#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// A panel's drop-down list: a vertical list without scroll bar or bounce hanging from a
// button's bottom edge, closed (squeezed to no height, and hidden) until opened.
struct PanelDropDown {
    // Hangs a list of `size` from `top` (the middle of the button's bottom edge) in `parent`.
    static PanelDropDown build(engine::Node* parent, const engine::Vec2& top, const engine::Size& size, int z);

    void setOpen(bool open) const;
    bool isOpen() const;
    // Replaces the list's buttons: the list is `innerHeight` high, or as high as the buttons
    // when they need more, and button k is centred at inner height − 6 − its height ÷ 2 +
    // `lift` − k × its height.
    void setButtons(const std::vector<engine::ui::Button*>& buttons, float innerHeight, float lift) const;

    // Scaled to open and close, at the list's top edge.
    engine::Node* holder = nullptr;
    engine::ui::ScrollView* list = nullptr;
};
