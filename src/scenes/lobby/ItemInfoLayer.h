#pragma once

#include "scenes/lobby/LobbyPanel.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
namespace ui {
class ScrollView;
} // namespace ui
} // namespace engine

// What each item does: a frame with the heading "LobbyThongtinvatpham", a back strip, and a
// list with one row per item from the top down: the item's picture over turning rays, its
// name under it, and its description beside it.
class ItemInfoLayer : public LobbyPanel {
public:
    struct Item {
        int picture = 0; // "item<picture>.png"
        std::string name;
        std::string description;
    };

    static constexpr float kRowWidth = 512;
    static constexpr float kRowHeight = 155;
    static constexpr float kListHeight = 620;

    static ItemInfoLayer* create(LobbyHost& host);
    bool init(LobbyHost& host);

    // The items as Config::itemInfor keeps them ("name.description"), numbered from 1 in order:
    // the name is what comes before the first ".", the description all that follows it.
    static std::vector<Item> itemsOf(const std::vector<std::string>& itemInfor);
    // Replaces the rows.
    void showItems(const std::vector<Item>& items);

    engine::Sprite* getFrame() const { return _frame; }
    engine::ui::ScrollView* getList() const { return _list; }

private:
    engine::Sprite* _frame = nullptr;
    engine::ui::ScrollView* _list = nullptr;
};
