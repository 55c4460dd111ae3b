#include "engine/ui/LazyListView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

LazyListView* LazyListView::create() { return createAutoreleased<LazyListView>(); }

bool LazyListView::init()
{
    ScrollView::init();
    setDirection(Direction::VERTICAL);
    return true;
}

void LazyListView::setRows(Rows rows)
{
    removeAllChildren();
    _built.clear();
    _rows = std::move(rows);
    if (_rows.height <= 0) _rows.count = 0;
    fitInnerContainer();
    jumpToTop();
    updateRows();
}

Node* LazyListView::getRow(std::size_t index) const
{
    const auto found = _built.find(index);
    if (found == _built.end() || found->second->getParent() != getInnerContainer()) return nullptr;
    return found->second.get();
}

Vec2 LazyListView::slotOf(std::size_t index) const
{
    const Size& inner = getInnerContainerSize();
    return {inner.width / 2, inner.height - (static_cast<float>(index) + 0.5f) * _rows.height};
}

void LazyListView::fitInnerContainer()
{
    const Size& view = getContentSize();
    setInnerContainerSize({view.width, static_cast<float>(_rows.count) * _rows.height});
}

void LazyListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    if (!getInnerContainer()) return;
    fitInnerContainer();
    for (auto& [index, row] : _built) row->setPosition(slotOf(index));
    updateRows();
}

void LazyListView::updateRows()
{
    // Rows taken away by other means are no longer built.
    std::erase_if(_built, [this](const auto& entry) { return entry.second->getParent() != getInnerContainer(); });
    if (_rows.count == 0 || !_rows.build) return;

    // The part of the inner container the view shows, as distances from its top.
    const float top = getInnerContainerSize().height + getInnerContainerPosition().y - getContentSize().height;
    const float bottom = top + getContentSize().height;
    const auto clampRow = [this](float row) {
        return static_cast<long>(std::clamp(row, 0.f, static_cast<float>(_rows.count - 1)));
    };
    const auto ahead = static_cast<long>(kRowsAhead);
    const auto last = static_cast<long>(_rows.count) - 1;
    const long firstShown = clampRow(std::floor(top / _rows.height));
    const long lastShown = clampRow(std::ceil(bottom / _rows.height) - 1);
    const auto first = static_cast<std::size_t>(std::max(firstShown - ahead, 0L));
    const auto end = static_cast<std::size_t>(std::min(lastShown + ahead, last)) + 1;

    // A finger dragging the list is reported by the row it landed on: that row must stay.
    if (!isDragging()) {
        for (auto it = _built.begin(); it != _built.end();) {
            if (it->first >= first && it->first < end) {
                ++it;
                continue;
            }
            removeChild(it->second);
            it = _built.erase(it);
        }
    }
    for (std::size_t index = first; index < end; ++index) {
        if (_built.count(index)) continue;
        Node* row = _rows.build(index);
        if (!row) continue;
        row->setPosition(slotOf(index));
        // Drawn in row order, whichever was built first.
        addChild(row, static_cast<int>(std::min<std::size_t>(index, std::numeric_limits<int>::max())));
        _built.emplace(index, row);
    }
}

Node* LazyListView::showRow(std::size_t index)
{
    if (index >= _rows.count) return nullptr;
    // The row's edges in the view's space where the inner container stands now.
    const Vec2 inner = getInnerContainerPosition();
    const float rowTop = inner.y + getInnerContainerSize().height - static_cast<float>(index) * _rows.height;
    const float rowBottom = rowTop - _rows.height;
    float lift = 0;
    if (rowBottom < 0) lift = -rowBottom;
    else if (rowTop > getContentSize().height) lift = getContentSize().height - rowTop;
    if (lift != 0) {
        stopAutoScroll();
        setInnerContainerPosition({inner.x, inner.y + lift});
    }
    updateRows();
    return getRow(index);
}

Node* LazyListView::showRowNamed(const std::string& name)
{
    if (!_rows.names) return nullptr;
    for (std::size_t index = 0; index < _rows.count; ++index) {
        const std::vector<std::string> names = _rows.names(index);
        if (std::find(names.begin(), names.end(), name) != names.end()) return showRow(index);
    }
    return nullptr;
}

void LazyListView::visitContent(Renderer& renderer, const AffineTransform& transform)
{
    // However the list moved since the last frame (a finger, a glide, a scroll function), the
    // rows near the view are there before it is drawn.
    updateRows();
    ScrollView::visitContent(renderer, transform);
}

} // namespace engine::ui
