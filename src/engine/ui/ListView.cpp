/*
 * Keeps an ordered list of items next to the scroll view's children and lays them out in a column
 * or a row. Methods that add or remove items change both the list and the children, then call
 * refreshView, which adds up the item sizes, sizes the inner container and places each item. A
 * widget counts as an item only while its parent is the inner container. That rule is applied on
 * access rather than on removal, which is why even the const getters may shrink _items.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init()
{
    ScrollView::init();
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

void ListView::insertCustomItem(Widget* item, std::size_t index)
{
    if (!item) return;
    // Stale entries go first, so that the index counts only items still in the list.
    forgetDetachedItems();
    index = std::min(index, _items.size());
    // The item is listed before it has its parent, so forgetDetachedItems must not run between
    // these two steps: it would drop the new entry.
    _items.insert(_items.begin() + static_cast<long>(index), item);
    addChild(item);
    refreshView();
}

void ListView::removeItem(std::size_t index)
{
    forgetDetachedItems();
    if (index >= _items.size()) return;
    // This reference keeps the widget alive once its entry is erased, so removeChild still gets a
    // valid pointer.
    const RefPtr<Widget> item = _items[index];
    _items.erase(_items.begin() + static_cast<long>(index));
    removeChild(item);
    refreshView();
}

void ListView::removeLastItem()
{
    forgetDetachedItems();
    // The check matters because size() - 1 would wrap round on an empty list.
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    forgetDetachedItems();
    // The local list holds the references while the children are removed. Only items are removed,
    // so other children of the scroll view stay.
    const std::vector<RefPtr<Widget>> items = std::move(_items);
    _items.clear();
    for (Widget* item : items) removeChild(item);
    refreshView();
}

Widget* ListView::getItem(std::size_t index) const
{
    forgetDetachedItems();
    return index < _items.size() ? _items[index].get() : nullptr;
}

std::vector<Widget*> ListView::getItems() const
{
    forgetDetachedItems();
    std::vector<Widget*> items;
    for (Widget* item : _items) items.push_back(item);
    return items;
}

long ListView::getIndex(const Widget* item) const
{
    forgetDetachedItems();
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::forgetDetachedItems() const
{
    const Node* inner = getInnerContainer();
    std::erase_if(_items, [inner](const RefPtr<Widget>& item) { return item->getParent() != inner; });
}

void ListView::setItemsMargin(float margin)
{
    _margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    _gravity = gravity;
    refreshView();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::refreshView()
{
    forgetDetachedItems();
    if (!getInnerContainer()) return;
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    float total = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Rect box = _items[i]->getBoundingBox();
        // The margin counts from the second item on: three items of 50 with a margin of 10 give 50
        // + 60 + 60 = 170.
        total += (vertical ? box.size.height : box.size.width) + (i > 0 ? _margin : 0);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    // Read back rather than taken from the total, since the container is never smaller than the
    // view: with a total of 170 in a view 300 high, the first item must start at 300.
    const Size inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0;
    for (Widget* item : _items) {
        const Rect box = item->getBoundingBox();
        // How far the item's box lies from its position, to place the box itself.
        const Vec2 position = item->getPosition();
        const float left = box.getMinX() - position.x, bottom = box.getMinY() - position.y;
        Vec2 placed;
        if (vertical) {
            float x = (inner.width - box.size.width) / 2;
            if (_gravity == Gravity::LEFT) x = 0;
            else if (_gravity == Gravity::RIGHT) x = inner.width - box.size.width;
            // In a container 200 by 300, a centred 100 by 50 item anchored at its middle has left
            // -50 and bottom -25. It is placed at (100, 275), so its box spans 250 to 300, and
            // with a margin of 10 the cursor moves to 240.
            placed = {x - left, cursor - box.size.height - bottom};
            cursor -= box.size.height + _margin;
        } else {
            float y = (inner.height - box.size.height) / 2;
            if (_gravity == Gravity::BOTTOM) y = 0;
            else if (_gravity == Gravity::TOP) y = inner.height - box.size.height;
            placed = {cursor - left, y - bottom};
            cursor += box.size.width + _margin;
        }
        item->setPosition(placed);
    }
}

} // namespace engine::ui
