#pragma once

#include "scenes/lobby/LobbyPanel.h"

#include <string>
#include <vector>

class ParamObject;

namespace engine {
class Sprite;
namespace ui {
class ImageView;
class ScrollView;
} // namespace ui
} // namespace engine

// The fish table of the help panel: a frame with the heading "LobbyThongtincanhan", a back
// strip, and the sixteen kinds the server lists ("fish_info"), each swimming in a frame with
// its name and its value in gems. The frames stand in two rows of eight (kinds 1 to 8 above, 9
// to 16 below) that drift left by themselves, endlessly: a frame that leaves on the left comes
// back at the right end of its row, behind the frame that was last in it. The player does not
// drag the table.
class HelpLayer : public LobbyPanel {
public:
    struct Fish {
        std::string name;
        int money = 0;
        int id = 0; // the kind, 1 to 16
    };

    static constexpr float kViewWidth = 512;
    static constexpr float kViewHeight = 670;
    // Each frame takes this much of the container's width; the frames are kColumnWidth apart.
    static constexpr float kEntryWidth = 128;
    static constexpr float kColumnWidth = 256;
    static constexpr int kRowLength = 8;
    // Left by this many points a second; a frame whose x is below -kEntryWidth goes round.
    static constexpr float kDriftSpeed = 100;
    static constexpr const char* kAutorun = "autorun";

    static HelpLayer* create(LobbyHost& host);
    bool init(LobbyHost& host);
    // Asks for the fish table ("fish_info") and opens; the answer fills the table.
    void open() override;

    // The entries of a "fish_info" answer's "content".
    static std::vector<Fish> readFish(const ParamObject& answer);
    // Replaces the table by one frame per entry whose kind is 1 to 16, and sets it drifting.
    void showFish(const std::vector<Fish>& fish);
    // The list position of the frame that `index` follows in its row's ring.
    static std::size_t ringPredecessor(std::size_t index, std::size_t count);

    engine::Sprite* getFrame() const { return _frame; }
    engine::ui::ScrollView* getTable() const { return _table; }
    // The fish frames in list order.
    const std::vector<engine::ui::ImageView*>& getFishFrames() const { return _fishFrames; }

private:
    engine::ui::ImageView* buildEntry(const Fish& fish);
    void drift(std::size_t index, float dt);

    engine::Sprite* _frame = nullptr;
    engine::ui::ScrollView* _table = nullptr;
    std::vector<engine::ui::ImageView*> _fishFrames;
};
