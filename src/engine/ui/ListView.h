#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

// A scroll view that lines its items up: vertically from the top (the default) or
// horizontally from the left, in item order, with the items margin between neighbours, each
// placed across the list by the gravity. The inner container grows to hold them all (never
// smaller than the view) and keeps its top edge in place. Items are placed at once when they
// are added, inserted or removed; call refreshView after resizing an item.
//
// Gravity LEFT, RIGHT and CENTER_HORIZONTAL place the items of a vertical list; TOP, BOTTOM and
// CENTER_VERTICAL those of a horizontal one; a gravity of the other kind centres them.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, std::size_t index);
    // Out-of-range indexes do nothing.
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();

    // nullptr out of range.
    Widget* getItem(std::size_t index) const;
    std::vector<Widget*> getItems() const;
    // -1 for a widget that is not an item.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }

    void refreshView();

protected:
    void onSizeChanged() override;

private:
    // Items taken away by other means (removeFromParent, removeAllChildren) stop being items.
    void forgetDetachedItems() const;

    mutable std::vector<RefPtr<Widget>> _items;
    float _margin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
};

} // namespace engine::ui
