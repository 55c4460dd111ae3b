#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/LazyListView.h"

#include <string>
#include <vector>

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::LazyListView;

class LazyListViewTest : public engine::testing::UiTest {
protected:
    static constexpr float kRowHeight = 60;

    // A 200 x 300 list at (100, 100) showing five rows of `count` at a time, each a button named
    // "row_<index>" whose click is recorded.
    LazyListView* addList(std::size_t count)
    {
        addPicture("row.png", 180, 50);
        LazyListView* list = LazyListView::create();
        list->setContentSize(Size{200, 300});
        list->setPosition({100, 100});
        scene->addChild(list);
        list->setRows({count, kRowHeight,
                       [this](std::size_t index) {
                           ++built;
                           Button* row = Button::create("row.png");
                           row->setName("row_" + std::to_string(index));
                           row->addClickEventListener([this, index](engine::Ref*) { clicked.push_back(index); });
                           return row;
                       },
                       [](std::size_t index) { return std::vector<std::string>{"row_" + std::to_string(index)}; }});
        return list;
    }

    // The indexes of the rows built now, in order.
    static std::vector<std::size_t> builtRows(const LazyListView* list)
    {
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < list->getRowCount(); ++i)
            if (list->getRow(i)) rows.push_back(i);
        return rows;
    }

    static std::vector<std::size_t> range(std::size_t first, std::size_t end)
    {
        std::vector<std::size_t> rows;
        for (std::size_t i = first; i < end; ++i) rows.push_back(i);
        return rows;
    }

    int built = 0;
    std::vector<std::size_t> clicked;
};

TEST_F(LazyListViewTest, BuildsTheRowsInViewAndAFewMoreButScrollsOverThemAll)
{
    LazyListView* list = addList(1000);
    EXPECT_EQ(list->getInnerContainerSize().height, 1000 * kRowHeight);
    EXPECT_EQ(builtRows(list), range(0, 5 + LazyListView::kRowsAhead));
    EXPECT_EQ(list->getChildrenCount(), 5 + LazyListView::kRowsAhead) << "the rows are the only children";
    EXPECT_EQ(list->getRow(0)->getPosition(), (Vec2{100, 1000 * kRowHeight - kRowHeight / 2})) << "centred in its slot";

    list->jumpToBottom();
    step();
    EXPECT_EQ(builtRows(list), range(995 - LazyListView::kRowsAhead, 1000));
    EXPECT_EQ(list->getRow(999)->getPosition(), (Vec2{100, kRowHeight / 2}));

    // Halfway, a row cut by each edge: those two, the four between and the few either side.
    list->jumpToPercentVertical(50);
    step();
    const std::vector<std::size_t> middle = builtRows(list);
    ASSERT_FALSE(middle.empty());
    EXPECT_EQ(middle, range(middle.front(), middle.front() + 6 + 2 * LazyListView::kRowsAhead));
    EXPECT_LE(built, 30) << "no row is built but those near the view";

    // A list shorter than its view starts at its top, and an empty one holds nothing.
    list->setRows({2, kRowHeight, [](std::size_t) { return Button::create("row.png"); }, {}});
    EXPECT_EQ(list->getInnerContainerSize().height, 300);
    EXPECT_EQ(list->getRow(0)->getPositionY(), 300 - kRowHeight / 2);
    list->setRows({});
    step();
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

// The finger's row reports the drag to the list: were it let go while the finger is down, the
// list would stop following the finger.
TEST_F(LazyListViewTest, ADragKeepsItsRowsUntilTheFingerLiftsThenLetsTheFarOnesGo)
{
    LazyListView* list = addList(100);
    const float start = list->getInnerContainerPosition().y;
    // From row 2 up 900 points, far past the list's top: the content follows all the way, but
    // for the first move, which only tells a drag from a tap.
    const Vec2 onRow = list->getRow(2)->convertToWorldSpaceAR(Vec2::ZERO);
    finger.down(onRow);
    for (int i = 1; i <= 30; ++i) {
        finger.move(onRow + Vec2{0, 30.f * static_cast<float>(i)});
        step();
    }
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, start + 900 - 30);
    EXPECT_NE(list->getRow(2), nullptr) << "the finger's row stays while it drags";
    finger.up(onRow + Vec2{0, 900});
    step();
    EXPECT_EQ(list->getRow(2), nullptr);
    EXPECT_LE(list->getChildrenCount(), 6 + 2 * LazyListView::kRowsAhead);
    EXPECT_TRUE(clicked.empty()) << "a drag is no click";

    // A tap on a row that scrolled in is that row's.
    const std::vector<std::size_t> shown = builtRows(list);
    const std::size_t target = shown[shown.size() / 2];
    finger.tap(list->getRow(target)->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(clicked, std::vector<std::size_t>{target});
}

TEST_F(LazyListViewTest, ShowingARowScrollsTheLeastThatShowsItWhole)
{
    LazyListView* list = addList(1000);
    const float top = list->getInnerContainerPosition().y;
    ASSERT_NE(list->showRow(3), nullptr);
    EXPECT_EQ(list->getInnerContainerPosition().y, top) << "already in view";

    // Row 10 comes up to the bottom edge, row 2 down to the top edge.
    const auto edgesInView = [list](std::size_t index) {
        const Node* row = list->getRow(index);
        const float bottom = list->convertToNodeSpace(row->convertToWorldSpace(Vec2::ZERO)).y;
        return std::pair{bottom, bottom + row->getContentSize().height};
    };
    Node* tenth = list->showRow(10);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->getName(), "row_10");
    EXPECT_FLOAT_EQ(edgesInView(10).first, (kRowHeight - 50) / 2) << "its slot's foot on the list's";
    ASSERT_NE(list->showRow(2), nullptr);
    EXPECT_FLOAT_EQ(edgesInView(2).second, 300 - (kRowHeight - 50) / 2);

    // What a script's tap on a row does first: find it by name, wherever it is.
    Node* far = list->showRowNamed("row_777");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getName(), "row_777");
    const float there = list->getInnerContainerPosition().y;
    EXPECT_EQ(list->showRowNamed("row_1000"), nullptr);
    EXPECT_EQ(list->showRow(1000), nullptr);
    EXPECT_EQ(list->getInnerContainerPosition().y, there) << "no such row moves nothing";
}

TEST_F(LazyListViewTest, RowsTakenAwayOrAResizedViewAreBuiltAgainInTheirSlots)
{
    LazyListView* list = addList(50);
    list->getRow(1)->removeFromParent();
    EXPECT_EQ(list->getRow(1), nullptr);
    step();
    ASSERT_NE(list->getRow(1), nullptr) << "built again before the next draw";
    EXPECT_EQ(list->getRow(1)->getPositionY(), 50 * kRowHeight - 1.5f * kRowHeight);

    list->setContentSize(Size{300, 600});
    EXPECT_EQ(builtRows(list), range(0, 10 + LazyListView::kRowsAhead));
    EXPECT_EQ(list->getRow(0)->getPosition(), (Vec2{150, 50 * kRowHeight - kRowHeight / 2}));
}
