#pragma once

#include "engine/ui/ScrollView.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::ui {

// A vertical list of rows of one height, from the top down, that builds only the rows it shows
// and the next few on either side: however long the list, building it and drawing it cost what
// one screen of rows costs. The inner container is as high as every row together (never lower
// than the view), so the list scrolls over its whole length; rows are built as they come near
// the view and let go once they are well away from it, but never while a finger drags the list
// (the finger's row is what reports the drag). Each row stands with its anchor at the middle of
// its slot, centred across the list, and is drawn in row order however it was built.
//
// The rows come from the caller's `build`, asked again for a row that comes back into view, so
// what a row shows must live in the caller's data, not only in the row. Scripts find rows by
// name before they are built: `names` says which names row `index` holds.
class LazyListView : public ScrollView {
public:
    // Rows built beyond each edge of the view.
    static constexpr std::size_t kRowsAhead = 2;

    struct Rows {
        std::size_t count = 0;
        // Points from the top of one row to the top of the next.
        float height = 0;
        // A new row `index`, autoreleased; the list places it and keeps it while it is near.
        std::function<Node*(std::size_t index)> build;
        // The names of row `index` and of the nodes it holds that scripts tap; may be empty.
        std::function<std::vector<std::string>(std::size_t index)> names;
    };

    static LazyListView* create();
    bool init() override;

    // Replaces every row by `rows` and shows the top of the list.
    void setRows(Rows rows);
    std::size_t getRowCount() const { return _rows.count; }
    float getRowHeight() const { return _rows.height; }
    // Row `index` as built now; nullptr while it is not (far from the view, or out of range).
    Node* getRow(std::size_t index) const;

    // Scrolls the least that shows row `index` whole (at once) and returns it; nullptr out of
    // range.
    Node* showRow(std::size_t index);
    // showRow of the first row that holds a node named `name`; nullptr when none does.
    Node* showRowNamed(const std::string& name);

    // Builds the rows that have come near the view and lets go of those far from it.
    void updateRows();

protected:
    void onSizeChanged() override;
    void visitContent(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The slot of row `index`: the middle of it, in the inner container.
    Vec2 slotOf(std::size_t index) const;
    void fitInnerContainer();

    Rows _rows;
    std::map<std::size_t, RefPtr<Node>> _built;
};

} // namespace engine::ui
