/*
 * Keeps a row of pages at rest with one page centred and remembers which one is current. Wheel
 * turns, direct calls and drags released over pages all end in scrollToPage, which records the
 * page and then starts the inherited auto scroll. The removals here go through
 * keepCurrentPageInRange instead, which moves at once.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

PageView* PageView::create() { return createAutoreleased<PageView>(); }

bool PageView::init()
{
    ListView::init();
    setDirection(Direction::HORIZONTAL);
    setGravity(Gravity::CENTER_VERTICAL);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void PageView::removePage(Widget* page)
{
    const long index = getIndex(page);
    if (index >= 0) removePageAtIndex(static_cast<std::size_t>(index));
}

void PageView::removePageAtIndex(std::size_t index)
{
    removeItem(index);
    keepCurrentPageInRange();
}

void PageView::removeAllPages()
{
    removeAllItems();
    keepCurrentPageInRange();
}

void PageView::keepCurrentPageInRange()
{
    const std::size_t count = getItems().size();
    if (count == 0) {
        _currentPage = 0;
        return;
    }
    // This reports TURNING when the last page moves down, while emptying the list above resets the
    // index without a report.
    if (_currentPage >= count) setCurrentPage(count - 1);
    setInnerContainerPosition(positionOfPage(_currentPage));
}

// In a view 300 wide, a page centred at 450 gives x = 150 - 450 = -300. Without such a page the
// present position is returned, so a scroll there moves nothing.
Vec2 PageView::positionOfPage(std::size_t index) const
{
    const Widget* page = getItem(index);
    if (!page) return getInnerContainerPosition();
    const float centre = page->getBoundingBox().getMidX();
    return clampToEnds(Vec2{getContentSize().width / 2 - centre, getInnerContainerPosition().y});
}

void PageView::scrollToPage(std::size_t index, float seconds)
{
    const std::size_t count = getItems().size();
    if (count == 0) return;
    index = std::min(index, count - 1);
    // TURNING therefore goes out as the scroll starts, not when it arrives.
    setCurrentPage(index);
    startAutoScroll(positionOfPage(index), seconds, true);
}

bool PageView::scrollByWheel(const Vec2& notches)
{
    const std::size_t count = getItems().size();
    if (!isTouchEnabled() || isDragging() || count == 0) return false;
    _wheel += wheelAlongView(notches).x;
    // The cast cuts towards zero for either sign: a total of 1.25 turns one page and leaves 0.25
    // for later events.
    const long turns = static_cast<long>(_wheel);
    if (turns == 0) return true;
    _wheel -= static_cast<float>(turns);
    const long wanted = std::clamp(static_cast<long>(_currentPage) + turns, 0L, static_cast<long>(count) - 1);
    if (wanted == static_cast<long>(_currentPage)) return false;
    scrollToPage(static_cast<std::size_t>(wanted));
    return true;
}

void PageView::onDragReleased(const Vec2&)
{
    const std::vector<Widget*> pages = getItems();
    if (pages.empty()) {
        ListView::onDragReleased(Vec2::ZERO);
        return;
    }
    // The page whose middle is nearest the middle of the view.
    const float middle = getContentSize().width / 2 - getInnerContainerPosition().x;
    // On a tie the lower index stays, since only a strictly nearer page replaces it.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < pages.size(); ++i)
        if (std::abs(pages[i]->getBoundingBox().getMidX() - middle) <
            std::abs(pages[nearest]->getBoundingBox().getMidX() - middle))
            nearest = i;
    scrollToPage(nearest);
}

void PageView::setCurrentPage(std::size_t index)
{
    if (index == _currentPage) return;
    _currentPage = index;
    if (_eventCallback) _eventCallback(this, EventType::TURNING);
}

} // namespace engine::ui
