#pragma once

#include "engine/ui/ListView.h"

#include <functional>

namespace engine::ui {

// Pages side by side, one in view at a time: a horizontal list whose pages are centred in
// the view. A released drag snaps to the page nearest the middle of the view; scrollToPage
// moves there over a short time and setCurrentPageIndex at once. Each notch of the mouse wheel
// turns one page (down or right: the next one). Whenever the current page changes, TURNING is
// reported. Pages keep their own size (usually the view's).
class PageView : public ListView {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kPageTurnSeconds = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page) { pushBackCustomItem(page); }
    void insertPage(Widget* page, std::size_t index) { insertCustomItem(page, index); }
    void removePage(Widget* page);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    std::vector<Widget*> getPages() const { return getItems(); }

    // Out-of-range indexes are clamped to the pages there are.
    void scrollToPage(std::size_t index, float seconds = kPageTurnSeconds);
    void setCurrentPageIndex(std::size_t index) { scrollToPage(index, 0); }
    // 0 without pages.
    std::size_t getCurrentPageIndex() const { return _currentPage; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    bool scrollByWheel(const Vec2& notches) override;

protected:
    void onDragReleased(const Vec2& velocity) override;

private:
    // The inner position that centres page `index`, within the ends.
    Vec2 positionOfPage(std::size_t index) const;
    void setCurrentPage(std::size_t index);
    void keepCurrentPageInRange();

    std::size_t _currentPage = 0;
    EventCallback _eventCallback;
    float _wheel = 0; // notches short of a whole one (touchpads)
};

} // namespace engine::ui
