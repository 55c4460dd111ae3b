#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Label;
class Node;
namespace ui {
class ScrollView;
}
} // namespace engine

// A text from the server in a box of fixed size (an open letter, the exchange rules): wrapped at
// the box's width and read from its top-left corner. A text longer than the box scrolls inside
// it, so that it never spills over the buttons below.
struct TextPage {
    // Builds the box, with its bottom-left corner at `corner` in `parent`, holding `text`. The
    // page is a little higher than the box, for the marks over the first line.
    static TextPage build(engine::Node* parent, const engine::Vec2& corner, const engine::Size& box,
                          const std::string& text, float fontSize);

    engine::ui::ScrollView* page = nullptr;
    engine::Label* text = nullptr;
};
