// The help panel's fish table in a headless lobby: the help button asks for it; sixteen kinds
// stand in two rows of eight that drift left and come back at the right end of their own row,
// 256 behind the frame that was last in it; a refusal keeps the table; kinds the game does not
// know are left out; and the player cannot drag it.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/HelpLayer.h"
#include "scenes/lobby/SideStrip.h"

#include "objects/FishKind.h"

#include "engine/scene/AnimationCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>

namespace engine::testing {
namespace {

std::string fishInfo(int kinds, int firstKind = 1)
{
    std::string content;
    for (int i = 0; i < kinds; ++i) {
        const int kind = firstKind + i;
        content += std::string(i ? "," : "") + R"({"name": "Cá )" + std::to_string(kind) + R"(", "money": )"
                 + std::to_string(kind * 10) + R"(, "id": )" + std::to_string(kind) + "}";
    }
    return R"({"success": true, "content": [)" + content + "]}";
}

class HelpLayerTest : public LobbyTest {
protected:
    HelpLayer* openHelp()
    {
        openLobby();
        for (int kind = 1; kind <= 16; ++kind) {
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        tap(lobby->getSideStrip().helpHolder->getChildren().front());
        return lobby->getHelpLayer();
    }
};

TEST_F(HelpLayerTest, SixteenKindsDriftLeftInTwoRingsOfEight)
{
    HelpLayer* help = openHelp();
    EXPECT_EQ(sentTo("room.lobbyHandler.fish_info").size(), 1u);
    EXPECT_TRUE(help->isVisible());
    deliver("fish_info", fishInfo(16));
    const auto& frames = help->getFishFrames();
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_FLOAT_EQ(help->getTable()->getInnerContainerSize().width, 16 * HelpLayer::kEntryWidth);
    EXPECT_FALSE(help->getTable()->isTouchEnabled());
    // Kinds 1 to 8 above the middle line, 9 to 16 below it, a column of 256 each.
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(frames[i]->getPositionY() > 335, i < 8) << i;
        EXPECT_NEAR(frames[i]->getPositionX(), (static_cast<float>(i % 8) + 0.5f) * 256, 2) << i;
    }
    EXPECT_NE(AnimationCache::getInstance()->getAnimation(FishKind::of(1).animationKey), nullptr) << "the swim is left for the room";

    // The ring: each row's first frame follows its last, every other frame the one before it.
    const std::pair<std::size_t, std::size_t> ring[] = {{0, 7}, {1, 0}, {7, 6}, {8, 15}, {9, 8}, {15, 14}};
    for (const auto& [index, ahead] : ring) EXPECT_EQ(HelpLayer::ringPredecessor(index, 16), ahead) << index;

    // Two seconds on, everything has drifted 200 to the left, and nothing has gone round yet.
    const float start = frames[1]->getPositionX();
    step(120);
    EXPECT_NEAR(frames[1]->getPositionX(), start - 200, 0.5f);
    EXPECT_LT(frames[0]->getPositionX(), frames[1]->getPositionX());
    // By 2.7 s the first column (from x 128) has passed -128 and stands 256 behind column 8.
    step(45);
    for (std::size_t first : {0u, 8u}) {
        EXPECT_NEAR(frames[first]->getPositionX() - frames[first + 7]->getPositionX(), 256, 2) << first;
        EXPECT_NEAR(frames[first + 2]->getPositionX() - frames[first + 1]->getPositionX(), 256, 0.01f) << first;
    }
}

TEST_F(HelpLayerTest, ARefusalKeepsTheTableAndUnknownKindsAreLeftOut)
{
    HelpLayer* help = openHelp();
    deliver("fish_info", fishInfo(3));
    ASSERT_EQ(help->getFishFrames().size(), 3u);
    deliver("fish_info", R"({"success": false, "content": []})");
    EXPECT_EQ(help->getFishFrames().size(), 3u);
    deliver("fish_info", R"({"success": true, "content": [{"name": "Lạ", "money": 1, "id": 0},
                              {"name": "Cá 2", "money": 20, "id": 2}, {"id": 17}, 5, "x"]})");
    ASSERT_EQ(help->getFishFrames().size(), 1u);
    EXPECT_EQ(help->getTable()->getInnerContainer()->getChildrenCount(), 1u);
    step(120);
}

} // namespace
} // namespace engine::testing
