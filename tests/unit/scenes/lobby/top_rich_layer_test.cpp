// The ranking in a headless lobby: the trophy asks for it and opens the panel; its arrows turn
// the pages round (one page stays put, three go round both ways); the player's own row is lit;
// the rows' ranks, names and money; and pages with no players, hundreds of players or
// malformed members are shown as far as they can be read (what is not an object reads as an
// empty one).

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/SideStrip.h"
#include "scenes/lobby/TopRichLayer.h"

#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

// A ranking answer is built as text in three layers, player into page and page into topRich, and
// delivered to an opened panel whose pages and rows are then read back. Because the layers are
// joined as plain strings, a test can slip a malformed page in between good ones. The panel has to
// be opened before the answer is delivered, and a later answer replaces the pages of an earlier
// one. Page numbers and list indexes count from 0, while the ranks shown count from 1.
std::string player(int id, const std::string& name, long long money)
{
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "title": "Ngư dân )" + name
         + R"(", "money": )" + std::to_string(money) + R"(, "avatar": ""})";
}

std::string page(const std::string& name, int players)
{
    std::string array;
    for (int i = 0; i < players; ++i)
        array += std::string(i ? "," : "") + player(i + 1, "p" + std::to_string(i + 1), 9000000 - i * 1000);
    return R"({"name": ")" + name + R"(", "array": [)" + array + "]}";
}

std::string topRich(const std::vector<std::string>& pages)
{
    std::string content;
    // Pages are pasted in unchecked, which lets a caller pass "9" as a page that is not an object.
    // An empty content so far marks the first page, which takes no comma.
    for (const std::string& p : pages) content += (content.empty() ? "" : ",") + p;
    return R"({"success": true, "content": [)" + content + "]}";
}

// The labels of a row, in the order they were added.
std::vector<std::string> labels(Node* row)
{
    std::vector<std::string> texts;
    // Medals and the highlight are sprites and fail the cast, so they leave no entry in the
    // result.
    for (Node* child : row->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) texts.push_back(label->getString());
    return texts;
}

class TopRichLayerTest : public LobbyTest {
protected:
    TopRichLayer* openRanking()
    {
        // The tap sends the request and shows the panel, but no answer has come yet: a test
        // delivers top_rich itself before it looks at pages.
        openLobby();
        tap(lobby->getSideStrip().topRich);
        step(30);
        return lobby->getTopRichLayer();
    }
};

TEST_F(TopRichLayerTest, TheArrowsTurnThreePagesRoundBothWaysAndOnePageStaysPut)
{
    TopRichLayer* ranking = openRanking();
    EXPECT_EQ(sentTo("room.lobbyHandler.top_rich").size(), 1u);
    EXPECT_TRUE(ranking->isVisible());
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());

    deliver("top_rich", topRich({page("Top kim cương", 3), page("Top vàng", 2), page("Top cao thủ", 1)}));
    ASSERT_EQ(ranking->getPageView()->getPages().size(), 3u);
    // The page expected after each press, starting from 0: next gives 1, 2 and round to 0, then
    // previous goes round to 2 and down to 1.
    const std::pair<ui::Button*, std::size_t> presses[] = {
        {ranking->getNextButton(), 1}, {ranking->getNextButton(), 2}, {ranking->getNextButton(), 0},
        {ranking->getPreviousButton(), 2}, {ranking->getPreviousButton(), 1},
    };
    for (const auto& [arrow, expected] : presses) {
        tap(arrow);
        // The turn is animated, and 40 frames let it finish before the page view's own index is
        // compared with the layer's.
        step(40);
        EXPECT_EQ(ranking->getCurrentPage(), expected);
        EXPECT_EQ(ranking->getPageView()->getCurrentPageIndex(), expected);
    }

    deliver("top_rich", topRich({page("Top kim cương", 2)}));
    // The presses left the panel on page 1, so a 0 here comes from the new answer. With a single
    // page, next and previous both lead back to it.
    EXPECT_EQ(ranking->getCurrentPage(), 0u) << "new pages start at the first";
    for (ui::Button* arrow : {ranking->getNextButton(), ranking->getPreviousButton()}) {
        tap(arrow);
        step(40);
        EXPECT_EQ(ranking->getCurrentPage(), 0u);
    }
}

TEST_F(TopRichLayerTest, RowsShowRankNameAndMoneyAndOnlyThePlayersOwnIsLit)
{
    // Matched against the name member, not against the title that the row displays. It is set
    // before the answer arrives, since the rows are built from that answer.
    Info::USER_NAME = "p4";
    TopRichLayer* ranking = openRanking();
    deliver("top_rich", topRich({page("Top kim cương", 5)}));
    ui::ScrollView* list = ranking->getList(0);
    ASSERT_NE(list, nullptr);
    // Five rows need 5 * 80 = 400, and the inner container keeps the list's height as its minimum.
    // Row centres are therefore measured down from kListHeight.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, TopRichLayer::kListHeight) << "five rows fit the list";
    const auto& rows = list->getInnerContainer()->getChildren();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->getPositionY(), TopRichLayer::kListHeight - (static_cast<float>(i) + 0.5f) * 80) << i;
        // Counts the sprites that use the highlight frame, so a row lit twice fails as well. Index
        // 3 is p4, the fourth in the ranking.
        int lit = 0;
        for (Node* child : rows[i]->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child);
                sprite && sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName("user_shadow.png"))
                ++lit;
        EXPECT_EQ(lit, i == 3 ? 1 : 0) << i;
    }
    // Medals for the first three, numbers after; the name cut to 150 points; the money short.
    const auto cut = [](const std::string& title) {
        // Cuts with the font, size and width given here, so the expected text follows a change to
        // the two TopRichRow constants.
        return Utils::checkLengthOfString(title, "fonts/iciel Cadena.ttf", TopRichRow::kTextSize, TopRichRow::kNameWidth);
    };
    // Guards the comparisons below: if the title fitted uncut, they would pass even for a row that
    // never shortens it.
    EXPECT_NE(cut("Ngư dân p1"), "Ngư dân p1") << "the names are long enough to be cut";
    // Two labels for the first row, because its rank is a medal picture, and three for the fourth,
    // whose rank is the text "4". Its money is 9000000 - 3 * 1000.
    EXPECT_EQ(labels(rows[0]), (std::vector<std::string>{cut("Ngư dân p1"), Utils::checkDisplayMoney(9000000)}));
    EXPECT_EQ(labels(rows[3]), (std::vector<std::string>{"4", cut("Ngư dân p4"), Utils::checkDisplayMoney(8997000)}));
}

TEST_F(TopRichLayerTest, EmptyHugeAndMalformedPagesAreShownAsFarAsTheyCanBeRead)
{
    TopRichLayer* ranking = openRanking();
    deliver("top_rich", topRich({page("Trống", 0), page("Đông", 500),
                                 R"({"name": 7, "array": [{"id": "x", "name": 3, "money": "lots"}, 4]})", "9"}));
    ASSERT_EQ(ranking->getPageView()->getPages().size(), 4u) << "a page that is not an object reads as an empty one";
    EXPECT_TRUE(ranking->getList(0)->getInnerContainer()->getChildren().empty());
    // This list outgrows the panel, so its height follows the rows: 500 * 80 = 40000.
    EXPECT_FLOAT_EQ(ranking->getList(1)->getInnerContainerSize().height, 500 * 80);
    // The entry with members of the wrong type and the bare 4 both get a row, so nothing in the
    // array is dropped.
    EXPECT_EQ(ranking->getList(2)->getInnerContainer()->getChildrenCount(), 2u);
    EXPECT_TRUE(ranking->getList(3)->getInnerContainer()->getChildren().empty());
    tap(ranking->getNextButton());
    step(40);

    // A success without content clears the four pages. An arrow pressed with no pages has to leave
    // the index at 0.
    deliver("top_rich", R"({"success": true})");
    EXPECT_TRUE(ranking->getPageView()->getPages().empty());
    tap(ranking->getNextButton());
    EXPECT_EQ(ranking->getCurrentPage(), 0u);
}

} // namespace
} // namespace engine::testing
