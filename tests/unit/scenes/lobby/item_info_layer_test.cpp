// The item information in a headless lobby: nine rows fill the container exactly from the top;
// the rows built from the stored items ("name.description") keep everything after the first
// full stop as the description; lobby_info's items replace them with their own pictures; and a
// list of hundreds of items is one long list.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/ItemInfoLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// The name and the description a row shows.
std::pair<std::string, std::string> rowTexts(Node* row)
{
    std::pair<std::string, std::string> texts;
    for (Node* child : row->getChildren()) {
        if (auto* text = dynamic_cast<ui::Text*>(child)) texts.second = text->getString();
        else if (auto* label = dynamic_cast<Label*>(child)) texts.first = label->getString();
    }
    return texts;
}

class ItemInfoLayerTest : public LobbyTest {};

TEST_F(ItemInfoLayerTest, NineRowsFillTheContainerFromTheTopAndADescriptionKeepsItsFullStops)
{
    Config::itemInfor = {"Bom.Nổ tung cả vùng. Dùng khi cá đông.", "Lưới.Bắt cá", "Khóa", "Tăng vàng.x2. Trong 10 s.",
                         "Ngư lôi.Phóng", "Laser.Bắn xuyên", "Băng.Đóng băng", "Gọi cá.Thêm cá", "Nam châm.Hút vàng"};
    openLobby();
    ui::ScrollView* list = lobby->getItemInfoLayer()->getList();
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 9u);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 9 * ItemInfoLayer::kRowHeight);
    const auto& rows = list->getInnerContainer()->getChildren();
    const float top = list->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(rows.front()->getPositionY(), top - ItemInfoLayer::kRowHeight / 2);
    EXPECT_FLOAT_EQ(rows.back()->getPositionY(), ItemInfoLayer::kRowHeight / 2);
    EXPECT_FLOAT_EQ(rows.front()->getPositionX(), ItemInfoLayer::kRowWidth / 2);

    EXPECT_EQ(rowTexts(rows[0]), std::make_pair(std::string("Bom"), std::string("Nổ tung cả vùng. Dùng khi cá đông.")));
    EXPECT_EQ(rowTexts(rows[2]), std::make_pair(std::string("Khóa"), std::string())) << "no full stop: a name alone";
    EXPECT_EQ(rowTexts(rows[3]), std::make_pair(std::string("Tăng vàng"), std::string("x2. Trong 10 s.")));
}

TEST_F(ItemInfoLayerTest, LobbyInfoReplacesTheRowsWithTheServersItemsAndPictures)
{
    Config::itemInfor = {"Bom.Nổ", "Lưới.Bắt"};
    openLobby();
    deliver("lobby_info", R"({"item": [{"id": 7, "name": "Băng", "des": "Đóng băng. Mọi con cá."}]})");
    ui::ScrollView* list = lobby->getItemInfoLayer()->getList();
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
    Node* row = list->getInnerContainer()->getChildren().front();
    EXPECT_EQ(rowTexts(row), std::make_pair(std::string("Băng"), std::string("Đóng băng. Mọi con cá.")));
    SpriteFrame* picture = SpriteFrameCache::getInstance()->getSpriteFrameByName("item7.png");
    bool found = false;
    for (Node* child : row->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->getSpriteFrame() == picture) found = true;
    EXPECT_TRUE(found) << "the picture of the item's id";
    EXPECT_EQ(Config::itemInfor, (std::vector<std::string>{"Băng.Đóng băng. Mọi con cá."}));
    // One row is still placed from the top of a list of the view's height.
    EXPECT_FLOAT_EQ(row->getPositionY(), ItemInfoLayer::kListHeight - ItemInfoLayer::kRowHeight / 2);
}

TEST_F(ItemInfoLayerTest, HundredsOfItemsMakeOneLongList)
{
    std::string items;
    for (int i = 0; i < 300; ++i) items += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i % 9 + 1) + R"(, "name": "Món", "des": "Tả"})";
    openLobby();
    deliver("lobby_info", R"({"item": [)" + items + "]}");
    ui::ScrollView* list = lobby->getItemInfoLayer()->getList();
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 300u);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 300 * ItemInfoLayer::kRowHeight);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getChildren().back()->getPositionY(), ItemInfoLayer::kRowHeight / 2);
}

} // namespace
} // namespace engine::testing
