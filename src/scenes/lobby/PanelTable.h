#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
namespace ui {
class Layout;
class LazyListView;
} // namespace ui
} // namespace engine

// A table of a lobby panel inside the list frame "frame_bxh.png": the column header "the0.png"
// with three column titles (size 30) at fractions of its width, and under it a vertical list
// kWidth × kHeight that bounces and shows no scroll bar, and builds only the rows it shows. Rows
// are kWidth × kRowHeight, each with the separator "line2.png" along its bottom edge and its
// texts centred at fixed heights.
struct PanelTable {
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 560;
    static constexpr float kRowHeight = 80;
    static constexpr float kTextY = 40;
    static constexpr float kSmallestScale = 0.6f;
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";

    // One text of a row, centred at (x, kTextY). When `width` is not 0 the text is kept inside
    // that many points (texts from the server may be of any length): a text a little too wide
    // is drawn smaller, down to kSmallestScale, and one still too wide is cut with "...".
    struct Cell {
        std::string text;
        float x;
        float size;
        engine::Color4B colour;
        float width = 0;
    };

    // The money panels' two tables. Rates: number, denomination, gems; history: number, card,
    // date. Where their rows' texts are centred, and how they are drawn.
    static constexpr std::array<float, 3> kRateX{49.152f, 174.08f, 368.64f};
    static constexpr std::array<float, 3> kHistoryX{49.152f, 204.8f, 389.12f};
    static constexpr float kRateTextSize = 32;
    static constexpr float kHistoryTextSize = 28;
    static constexpr engine::Color4B kGemsColour{0, 254, 104, 255};
    static constexpr engine::Color4B kDateColour{77, 229, 246, 255};

    // Builds the header and the list into `group`, a layout of the list frame's size.
    static PanelTable build(engine::Node* group, const std::array<std::string, 3>& titles,
                            const std::array<float, 3>& columns);
    // The rate table ("STT", "Denomination", "Diamon") and the history ("ID", "TypeCard", "Time").
    static PanelTable buildRates(engine::Node* group);
    static PanelTable buildHistory(engine::Node* group);
    // A row with the separator and `cells`.
    static engine::ui::Layout* row(const std::vector<PanelTable::Cell>& cells);
    // Replaces the rows by `count` rows from the top of the list down, row `index` being
    // `build(index)`; the list scrolls when they are more than it shows.
    void show(std::size_t count, std::function<engine::Node*(std::size_t index)> build) const;

    engine::Sprite* header = nullptr;
    engine::ui::LazyListView* list = nullptr;
};
