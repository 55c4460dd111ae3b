#pragma once

#include "scenes/lobby/TopRichRow.h"

#include "scenes/lobby/LobbyPanel.h"

#include <string>
#include <vector>


namespace engine {
class Sprite;
namespace ui {
class Button;
class PageView;
class ScrollView;
} // namespace ui
} // namespace engine

// The ranking of the richest players: a frame with the heading picture "text_topnguoichoi.png"
// over turning lights, a back strip, and a page view with one page per ranking the server
// sends ("Top kim cương", "Top vàng", ...), each a titled list of players in rank order with
// the player's own row highlighted. The arrows below turn the pages round and round.
class TopRichLayer : public LobbyPanel {
public:
    struct Page {
        std::string name;
        std::vector<RichPlayer> players;
    };

    static constexpr float kPageWidth = 512;
    static constexpr float kPageHeight = 671;
    static constexpr float kViewHeight = 811;
    static constexpr float kListHeight = 640;
    static constexpr float kTitleY = 776;
    static constexpr float kTitleSize = 35;

    static TopRichLayer* create(LobbyHost& host);
    bool init(LobbyHost& host);
    // Asks for the ranking ("top_rich") and opens; the answer fills the pages, or a refusal is
    // toasted.
    void open() override;

    // The pages of a "top_rich" answer's "content"; members that are missing or of another
    // kind read as empty.
    static std::vector<Page> readPages(const ParamObject& answer);
    // Replaces every page and goes back to the first.
    void showPages(const std::vector<Page>& pages);
    // The next page (after the last, the first) or the previous one (before the first, the last).
    void scrollTopPage(bool next);

    std::size_t getCurrentPage() const { return _currentPage; }
    engine::ui::PageView* getPageView() const { return _pages; }
    // The list of players on page `index`; nullptr when there is no such page.
    engine::ui::ScrollView* getList(std::size_t index) const;
    engine::ui::Button* getPreviousButton() const { return _previous; }
    engine::ui::Button* getNextButton() const { return _next; }
    engine::Sprite* getFrame() const { return _frame; }

private:
    engine::ui::Button* addArrow(const char* picture, const char* name, float x, bool next);

    engine::Sprite* _frame = nullptr;
    engine::ui::PageView* _pages = nullptr;
    std::vector<engine::ui::ScrollView*> _lists;
    engine::ui::Button* _previous = nullptr;
    engine::ui::Button* _next = nullptr;
    std::size_t _currentPage = 0;
};
