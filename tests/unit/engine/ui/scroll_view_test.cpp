/*
 * Puts scroll, list and page views on a scene, moves them by finger, wheel or scroll function, and
 * checks where the inner container ends up. With a 300-high window over a 900-high container, the
 * container's y runs from -600 at the top to 0 at the bottom, so scrolling down raises it. Time
 * passes only in step(): a drag with no steps in it has no speed to glide with, while animations
 * need steps to arrive. Child buttons write to `events`, which shows whether a touch became a
 * click or was taken over by a drag.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::PageView;
using engine::ui::ScrollView;
using engine::ui::Widget;
using Type = Widget::TouchEventType;

class ScrollViewTest : public engine::testing::UiTest {
protected:
    // A 200 x 300 vertical view at (100, 100) over a 200 x 900 container, showing its top.
    ScrollView* addView()
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size{200, 300});
        view->setPosition({100, 100});
        view->setInnerContainerSize(Size{200, 900});
        scene->addChild(view);
        return view;
    }

    // `at` is a place in the inner container, so on screen the button's y is 100 + at.y + the
    // container's y. The two listeners share one list: a touch that ends as a tap leaves "click",
    // one that is taken away leaves "canceled".
    Button* addButton(Widget* parent, const Vec2& at)
    {
        addPicture("row.png", 180, 60);
        Button* button = Button::create("row.png");
        button->setPosition(at);
        button->addTouchEventListener([this](engine::Ref*, Type type) {
            if (type == Type::CANCELED) events.push_back("canceled");
        });
        button->addClickEventListener([this](engine::Ref*) { events.push_back("click"); });
        parent->addChild(button);
        return button;
    }

    // `count` pages of 200 x 300 in a view of their size at (100, 100).
    PageView* addPages(int count)
    {
        // Pages lie side by side, so showing page i puts the container at x = -200 * i.
        PageView* pages = PageView::create();
        pages->setContentSize(Size{200, 300});
        pages->setPosition({100, 100});
        scene->addChild(pages);
        for (int i = 0; i < count; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size{200, 300});
            pages->addPage(page);
        }
        return pages;
    }

    std::vector<std::string> events;
};

TEST_F(ScrollViewTest, ShowsTheTopAndFollowsADragWithinItsEnds)
{
    ScrollView* view = addView();
    EXPECT_EQ(view->getInnerContainerPosition(), (Vec2{0, -600}));
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);

    // Up by 100: the first 10 points only decide that this is a drag.
    finger.drag({200, 200}, {200, 300});
    // The whole move that crosses the threshold is spent on the decision, here 25 of the 100
    // points, so the container rises by 75 to -525.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600 + 100 - 25);
    step(60);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -525); // no time passed while dragging: no glide

    // Without bounce a drag stops at the ends.
    finger.drag({200, 380}, {200, 100}, 4);
    // Four moves of 70, less the first, would take the container from -525 to -735; it is held at
    // -600.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600);
    // Each drag has two moves of 145 and only the second scrolls, so five drags offer 725 points
    // for the 600 there are.
    for (int i = 0; i < 5; ++i) finger.drag({200, 100}, {200, 390}, 2);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollViewTest, DoesNotScrollWhileItsTouchIsDisabled)
{
    ScrollView* view = addView();
    // On screen at y = 100 + 870 - 600 = 370: the first drag below starts beside the button and
    // the second on it.
    Button* button = addButton(view, {100, 870});
    view->setTouchEnabled(false);

    finger.drag({200, 200}, {200, 390});
    EXPECT_EQ(view->getInnerContainerPosition(), (Vec2{0, -600}));
    // Not even through a child that holds the finger.
    finger.drag({200, 370}, {200, 200});
    EXPECT_EQ(view->getInnerContainerPosition(), (Vec2{0, -600}));
    EXPECT_EQ(events, (std::vector<std::string>{"canceled"}));

    // The scroll functions still work.
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), (Vec2{0, 0}));
    (void)button;
}

TEST_F(ScrollViewTest, ADragTakesTheFingerFromAChildButtonATapDoesNot)
{
    ScrollView* view = addView();
    // On screen at y = 100 + 700 - 600 = 200.
    addButton(view, {100, 700});

    finger.tap({200, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));

    // A wobble under the threshold is still a tap.
    events.clear();
    finger.down({200, 200});
    finger.move({200, 206});
    finger.up({200, 206});
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    EXPECT_EQ(view->getInnerContainerPosition(), (Vec2{0, -600}));

    // A drag that starts on the button scrolls the view and cancels the button, even if the
    // finger comes back over the button before it is lifted.
    events.clear();
    finger.down({200, 200});
    finger.move({200, 240});
    finger.move({200, 270});
    EXPECT_EQ(events, (std::vector<std::string>{"canceled"}));
    // The move of 40 decides that this is a drag and only the next 30 points scroll: -600 + 30.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -570);
    finger.move({200, 200});
    finger.up({200, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"canceled"}));
}

TEST_F(ScrollViewTest, ChildrenScrolledOutOfTheWindowTakeNoTap)
{
    ScrollView* view = addView();
    // On screen at y = 50, under the window's bottom edge (100) while the top is shown.
    addButton(view, {100, 550});
    finger.tap({200, 50});
    EXPECT_TRUE(events.empty());
    // Half of the 600-point range puts the container at -300, and 100 + 550 - 300 = 350.
    view->jumpToPercentVertical(50); // now at y = 350
    finger.tap({200, 350});
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
}

TEST_F(ScrollViewTest, BounceSpringsBackAndScrollFunctionsArriveOnTime)
{
    ScrollView* view = addView();
    view->setBounceEnabled(true);
    finger.drag({200, 300}, {200, 100}, 4);
    // 10 points of threshold, then 190 more past the top end at half speed.
    EXPECT_LT(view->getInnerContainerPosition().y, -600);
    step(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600);

    view->scrollToBottom(0.5f, true);
    // Partway through, the container must be strictly between the ends, so a scroll that jumped
    // there at once would fail here.
    step(15);
    const float halfway = view->getInnerContainerPosition().y;
    EXPECT_GT(halfway, -600);
    EXPECT_LT(halfway, 0);
    step(16);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isScrolling());

    view->scrollToPercentVertical(50, 0.2f, false);
    step(13);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300);
    // Percentages count from the top: -600 + 25% of 600 = -450.
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -450);
}

TEST_F(ScrollViewTest, AFastFlickGlidesOnAndStopsAtTheEnd)
{
    ScrollView* view = addView();
    finger.down({200, 100});
    for (int i = 1; i <= 6; ++i) {
        // A step before each move lets time pass between them, which gives the finger the speed
        // that the glide goes on with.
        step();
        finger.move({200, 100.f + 30 * i});
    }
    finger.up({200, 280});
    const float released = view->getInnerContainerPosition().y;
    step(5);
    EXPECT_GT(view->getInnerContainerPosition().y, released);
    // Long enough for any glide to die out. The container may come to rest before the bottom but
    // must not pass it.
    step(300);
    EXPECT_LE(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ListViewLinesUpItsItemsFromTheTop)
{
    ListView* list = ListView::create();
    list->setContentSize(Size{200, 300});
    list->setItemsMargin(10);
    scene->addChild(list);
    std::vector<Layout*> rows;
    for (int i = 0; i < 3; ++i) {
        Layout* row = Layout::create();
        row->setContentSize(Size{100, 50.f + 10 * i});
        rows.push_back(row);
    }
    list->pushBackCustomItem(rows[0]);
    list->pushBackCustomItem(rows[2]);
    // Put in between the other two, so the list's order has to follow the index and not the order
    // of adding.
    list->insertCustomItem(rows[1], 1);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{rows[0], rows[1], rows[2]}));
    EXPECT_EQ(list->getIndex(rows[2]), 2);

    // Short lists start at the top; the container is never smaller than the view.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 300}));
    // A row's position is its lower left corner: x is (200 - 100) / 2, and y goes down by each
    // height and margin: 300 - 50 = 250, 250 - 10 - 60 = 180, 180 - 10 - 70 = 100.
    EXPECT_EQ(rows[0]->getPosition(), (Vec2{50, 250}));
    EXPECT_EQ(rows[1]->getPosition(), (Vec2{50, 180}));
    EXPECT_EQ(rows[2]->getPosition(), (Vec2{50, 100}));

    list->setGravity(ListView::Gravity::RIGHT);
    EXPECT_EQ(rows[1]->getPositionX(), 100);

    // Long lists grow the container and keep showing its top.
    for (int i = 0; i < 5; ++i) {
        Layout* row = Layout::create();
        row->setContentSize(Size{100, 100});
        list->pushBackCustomItem(row);
    }
    // Eight items have seven gaps between them, 750 in all, so the top is shown with the container
    // at 300 - 750 = -450.
    EXPECT_EQ(list->getInnerContainerSize().height, 50 + 60 + 70 + 5 * 100 + 7 * 10);
    EXPECT_EQ(list->getInnerContainerPosition().y, 300 - list->getInnerContainerSize().height);

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(rows[0]), -1);
    EXPECT_EQ(rows[0]->getParent(), nullptr);
    // Taken out through the node itself and not through the list, which must still drop it from
    // its items: 8 - 2 = 6.
    rows[2]->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 6u);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, PageViewSnapsToTheNearestPageAndReportsTurns)
{
    PageView* pages = addPages(3);
    int turns = 0;
    pages->addEventListener([&turns](engine::Ref*, PageView::EventType) { ++turns; });

    // Less than half a page springs back, more turns the page.
    finger.drag({250, 200}, {180, 200});
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
    finger.drag({290, 200}, {120, 200});
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -200);
    // Springing back to the same page was not reported as a turn.
    EXPECT_EQ(turns, 1);

    pages->scrollToPage(2);
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
    pages->scrollToPage(7); // clamped to the last page: no turn
    EXPECT_EQ(turns, 2);

    // The page being shown is the one removed, so the index falls back to the new last page; with
    // no pages left it is 0.
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
}

TEST_F(ScrollViewTest, KeepsScrollingAfterBeingMovedToAnotherParent)
{
    ScrollView* view = addView();
    // Holds a reference while the view has no parent, since removeFromParent() gives up the
    // parent's and could otherwise destroy it.
    const engine::RefPtr<ScrollView> keep(view);
    view->removeFromParent();
    scene->addChild(view);
    view->scrollToBottom(0.2f, false);
    step(13);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouseThroughItsRowsAndWithinItsEnds)
{
    ScrollView* view = addView();
    addButton(view, {100, 870}); // the top row, at y 370 on the screen
    auto wheel = [this](const Vec2& at, float notchesUp) {
        director->getEventDispatcher().handleMouseScroll(at, Vec2{0, notchesUp});
    };
    const float top = view->getInnerContainerPosition().y;
    wheel({200, 370}, -1); // down, over the row
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + ScrollView::kWheelStep);
    EXPECT_TRUE(events.empty()) << "the row under the mouse neither clicks nor is pressed";
    // Parts of a notch scroll in proportion: 1 + 1.5 notches make 2.5 steps.
    wheel({200, 200}, -1.5f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 2.5f * ScrollView::kWheelStep);
    wheel({200, 200}, 10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top) << "up stops at the top";
    wheel({50, 50}, -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top) << "the mouse is not over the view";

    // What would swallow a finger in front of the view keeps the wheel from it too.
    addPicture("shield.png", 400, 400);
    // At 400 x 400 round (200, 250) it covers the whole view, and being added later it is in
    // front.
    Button* shield = Button::create("shield.png");
    shield->setPosition({200, 250});
    scene->addChild(shield);
    wheel({200, 200}, -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
    shield->setVisible(false);
    wheel({200, 200}, -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + ScrollView::kWheelStep);

    // Expected to stay at the one step just scrolled: a view with its touch disabled ignores the
    // wheel as it ignores the finger.
    view->setTouchEnabled(false);
    wheel({200, 200}, -1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + ScrollView::kWheelStep);
}

TEST_F(ScrollViewTest, ASidewaysViewTakesTheWheelSidewaysAndAPageViewTurnsAPageANotch)
{
    ScrollView* row = ScrollView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setContentSize(Size{200, 100});
    row->setPosition({100, 500});
    row->setInnerContainerSize(Size{1000, 100});
    scene->addChild(row);
    // Hides the fixture's `events` list inside this test; here the name means the dispatcher.
    auto& events = director->getEventDispatcher();
    events.handleMouseScroll({200, 550}, Vec2{0, -1}); // down: to the right
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().x, -ScrollView::kWheelStep);
    // Goes back half a step from -kWheelStep, so the container rests at half of it.
    events.handleMouseScroll({200, 550}, Vec2{-0.5f, 0}); // a touchpad's half notch to the left
    EXPECT_FLOAT_EQ(row->getInnerContainerPosition().x, -ScrollView::kWheelStep / 2);

    PageView* pages = addPages(3);
    struct Turn {
        Vec2 notches;
        std::size_t page;
    };
    // One notch down or to the right turns to the next page. Three notches on the last page do
    // nothing and leave nothing over, since it then takes two half notches up to go back from page
    // 2 to page 1. Nine notches up stop at page 0.
    for (const Turn& turn : {Turn{{0, -1}, 1}, Turn{{1, 0}, 2}, Turn{{0, -3}, 2}, Turn{{0, 0.5f}, 2}, Turn{{0, 0.5f}, 1},
                             Turn{{0, 9}, 0}}) {
        events.handleMouseScroll({200, 250}, turn.notches);
        // Lets the turn finish before the next notch; a half notch is still remembered after these
        // steps.
        step(30);
        EXPECT_EQ(pages->getCurrentPageIndex(), turn.page) << turn.notches.x << "," << turn.notches.y;
    }
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
}
