#pragma once

#include "scenes/lobby/LobbyPanel.h"
#include "scenes/lobby/LobbyPopups.h"
#include "scenes/lobby/PanelFrame.h"

#include <vector>

namespace engine {
namespace ui {
class Button;
class ImageView;
class ScrollView;
} // namespace ui
} // namespace engine

// The server's event board: a board over a backdrop of its own, titled "SettingNotification",
// with one tab per page down its left side ("tab_off.png", the open page's "tab_on.png") and the
// open page in a frame beside them: its title over its text, both wrapped to the page, the page
// scrolling when they are longer than the frame. Going back takes the board away once it has
// closed: the next "popup" builds a board of its own. The first page is open at start.
class EventBoard : public LobbyPanel {
public:
    // A tab shows this many bytes of its page's title (then "...").
    static constexpr int kTabTitleBytes = 10;

    static EventBoard* create(LobbyHost& host, const std::vector<PopupItem>& pages);
    bool init(LobbyHost& host, const std::vector<PopupItem>& pages);
    void back() override;

    void showPage(std::size_t index);
    std::size_t getOpenPage() const { return _open; }

    const PanelFrame& getPanelFrame() const { return _panel; }
    engine::ui::ImageView* getBackdrop() const { return _backdrop; }
    const std::vector<engine::ui::Button*>& getTabs() const { return _tabs; }
    engine::ui::ScrollView* getTabList() const { return _tabList; }
    engine::ui::ScrollView* getPage() const { return _page; }

private:
    void buildTabs(engine::Node* board);

    std::vector<PopupItem> _pages;
    engine::ui::ImageView* _backdrop = nullptr;
    PanelFrame _panel;
    std::vector<engine::ui::Button*> _tabs;
    engine::ui::ScrollView* _tabList = nullptr;
    engine::ui::ScrollView* _page = nullptr;
    std::size_t _open = 0;
};
