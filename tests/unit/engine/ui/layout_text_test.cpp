/*
 * Checks how layouts, texts and image views settle their size, place their contents and clip them,
 * and how the UTF-8 helpers count and cut. Many checks read sizes and positions straight from the
 * widgets; the drawing tests pass the scene to a RecordingRenderer and inspect the events, scissor
 * rectangles and vertices it kept. A recurring rule is that a widget follows its picture or text
 * until it is given a size of its own.
 */
#include "UiTestSupport.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;
using engine::testing::RecordingRenderer;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::Text;

class LayoutTextTest : public engine::testing::UiTest {};

TEST_F(LayoutTextTest, ClipsWithTheScissorUnlessTurnedThenWithAStencil)
{
    addPicture("button2_normal.png", 20, 20);
    Layout* layout = Layout::create();
    layout->setContentSize(Size{100, 50});
    layout->setPosition({10, 20});
    layout->setBackGroundImage("button2_normal.png");
    layout->setClippingEnabled(true);
    addPicture("big.png", 400, 400);
    // At 400 x 400 the child is far larger than the 100 x 50 layout, so it would spill out without
    // clipping. Background and child use different textures, which gives the two batches expected
    // below.
    layout->addChild(ImageView::create("big.png"));
    scene->addChild(layout);

    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"scissor", "batch", "batch", "scissor off"}));
    ASSERT_EQ(renderer.scissors.size(), 1u);
    EXPECT_EQ(renderer.scissors[0], (engine::Rect{10, 20, 100, 50}));

    // A scissor is an upright rectangle and cannot follow a turned layout, so the stencil takes
    // over. The batch between "stencil write 1" and "stencil test" draws the mask; the two after
    // it are the background and the child. The renderer is reused, and its list holds the second
    // frame alone.
    layout->setRotation(30);
    renderer.drawFrame(*scene);
    EXPECT_EQ(renderer.events,
              (std::vector<std::string>{"stencil write 1", "batch", "stencil test", "batch", "batch", "stencil off"}));

    // The background is drawn by the layout, not as one of its children.
    layout->removeAllChildren();
    EXPECT_EQ(layout->getChildrenCount(), 0u);
    EXPECT_NE(layout->getBackGroundImage(), nullptr);
    EXPECT_EQ(layout->getBackGroundImage()->getContentSize(), (Size{100, 50}));
}

TEST_F(LayoutTextTest, AnUnsizedLayoutTakesItsFirstBackgroundsSizeAndKeepsIt)
{
    // A back strip: a picture holding a button, placed by its lower-left corner and never sized.
    addFrame("button2_normal.png", 80, 60);
    // This frame is 10 points larger each way than the first, so a strip that adapted again would
    // show up as 90 x 70.
    addFrame("button2_click.png", 90, 70);
    Layout* strip = Layout::create();
    strip->setPosition({10, 1000});
    strip->setBackGroundImage("button2_normal.png", engine::ui::TextureResType::PLIST);
    scene->addChild(strip);
    EXPECT_EQ(strip->getContentSize(), (Size{80, 60}));

    RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    ASSERT_EQ(renderer.batches.size(), 1u);
    // The bounds start inverted, so the first vertex replaces all four; the loop then widens them
    // to the box that was really drawn.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vertex& v : renderer.batches[0].vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_EQ((engine::Rect{minX, minY, maxX - minX, maxY - minY}), (engine::Rect{10, 1000, 80, 60}));

    // Pressed look: another picture on the same strip, which keeps its size and place.
    strip->setBackGroundImage("button2_click.png", engine::ui::TextureResType::PLIST);
    EXPECT_EQ(strip->getContentSize(), (Size{80, 60}));
    EXPECT_EQ(strip->getBackGroundImage()->getContentSize(), (Size{80, 60}));

    // An entry of the gun fan hangs from its lower-right corner.
    addFrame("till_gun.png", 120, 40);
    Layout* till = Layout::create();
    till->setBackGroundImage("till_gun.png", engine::ui::TextureResType::PLIST);
    // With the anchor at the lower right, the left edge is 300 - 120 = 180 and the bottom stays at
    // 200.
    till->setAnchorPoint({1, 0});
    till->setPosition({300, 200});
    EXPECT_EQ(till->getBoundingBox(), (engine::Rect{180, 200, 120, 40}));
}

TEST_F(LayoutTextTest, OpacityReachesTheBackgroundAndTheChildren)
{
    addPicture("bg.png", 20, 20);
    Layout* layout = Layout::create();
    layout->setContentSize(Size{100, 50});
    layout->setBackGroundImage("bg.png");
    ImageView* child = ImageView::create("bg.png");
    layout->addChild(child);
    scene->addChild(layout);
    layout->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(layout->getBackGroundImage()->getDisplayedOpacity(), 100);
    // The opacity has to travel one level further, from the image view to the renderer inside it
    // that draws the picture.
    EXPECT_EQ(child->getVirtualRenderer()->getDisplayedOpacity(), 100);
}

TEST_F(LayoutTextTest, VerticalAndHorizontalLayoutsStackInTheOrderAdded)
{
    Layout* column = Layout::create();
    column->setContentSize(Size{300, 200});
    std::vector<Layout*> boxes;
    for (float h : {30.f, 50.f, 20.f}) {
        Layout* box = Layout::create();
        box->setContentSize(Size{h * 2, h});
        boxes.push_back(box);
        // The 50-point box gets z-order -1, so a layout that went by drawing order would put it
        // first.
        column->addChild(box, h == 50 ? -1 : 0); // z-order does not change the stacking
    }
    column->setLayoutType(Layout::Type::VERTICAL);
    column->forceDoLayout();
    // Stacking runs down from the top edge at 200: 200 - 30 = 170, then 170 - 50 = 120, then 120 -
    // 20 = 100. Horizontally it runs from the left, where the widths 60 and 100 give x = 60 and
    // 160.
    EXPECT_EQ(boxes[0]->getPosition(), (Vec2{0, 170}));
    EXPECT_EQ(boxes[1]->getPosition(), (Vec2{0, 120}));
    EXPECT_EQ(boxes[2]->getPosition(), (Vec2{0, 100}));

    column->setLayoutType(Layout::Type::HORIZONTAL);
    column->forceDoLayout();
    EXPECT_EQ(boxes[1]->getPosition(), (Vec2{60, 0}));
    EXPECT_EQ(boxes[2]->getPosition(), (Vec2{160, 0}));
}

TEST_F(LayoutTextTest, TextTakesItsOwnSizeOrWrapsInsideItsArea)
{
    Text* text = Text::create("Xin chào các bạn, chúc một ngày tốt lành", "", 26);
    const Size natural = text->getContentSize();
    EXPECT_GT(natural.width, 200);

    // Adapting must be off for the text to take a size. The natural width is over 200, so an area
    // 200 wide forces a second line.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size{200, 150});
    EXPECT_EQ(text->getContentSize(), (Size{200, 150}));
    EXPECT_GT(text->getVirtualRenderer()->getStringNumLines(), 1);
    text->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), (Vec2{100, 75}));

    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getContentSize(), natural);

    // This fixes the size again although adapting was just switched back on, and the area then
    // holds even when the string changes.
    text->setTextAreaSize(Size{340, 150});
    EXPECT_EQ(text->getContentSize(), (Size{340, 150}));
    text->setString("");
    EXPECT_EQ(text->getContentSize(), (Size{340, 150}));

    // A missing font falls back to the system one instead of an empty text.
    Text* fallback = Text::create("abc", "fonts/no_such_font.ttf", 20);
    EXPECT_GT(fallback->getContentSize().width, 0);
}

TEST_F(LayoutTextTest, ImageViewAdaptsUntilNineSliceIsOn)
{
    addFrame("frame_fish.png", 120, 80);
    ImageView* view = ImageView::create("frame_fish.png", ImageView::TextureResType::PLIST);
    EXPECT_EQ(view->getContentSize(), (Size{120, 80}));
    view->setScale9Enabled(true);
    EXPECT_EQ(view->getContentSize(), (Size{120, 80}));
    view->setContentSize(Size{300, 40});
    EXPECT_EQ(view->getVirtualRenderer()->getContentSize(), (Size{300, 40}));
    EXPECT_EQ(view->getVirtualRenderer()->getPosition(), (Vec2{150, 20}));
    // Switching nine-slice off returns to the picture's 120 x 80 instead of keeping the 300 x 40
    // set above.
    view->setScale9Enabled(false);
    EXPECT_EQ(view->getContentSize(), (Size{120, 80}));

    ImageView* missing = ImageView::create("nothing_here.png");
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
}

TEST(Utf8Test, CountsAndCutsWholeCharacters)
{
    using namespace engine::ui::utf8;
    struct Case {
        std::string text;
        std::size_t length;
        std::string firstTwo;
        std::string withoutLast;
    };
    // In the fourth row the characters take three, four and one bytes, and a cut at two keeps the
    // first seven bytes whole.
    const std::vector<Case> cases{
        {"", 0, "", ""},
        {"ab", 2, "ab", "a"},
        {"Việt", 4, "Vi", "Việ"},
        {"ễ🐟x", 3, "ễ🐟", "ễ🐟"},
        {"a\xE1\xBB", 3, "a\xE1", "a\xE1"}, // a broken tail counts byte by byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(length(c.text), c.length) << c.text;
        EXPECT_EQ(prefix(c.text, 2), c.firstTwo) << c.text;
        // popBack changes its argument in place, so it works on a copy and the table stays as it
        // was.
        std::string popped = c.text;
        popBack(popped);
        EXPECT_EQ(popped, c.withoutLast) << c.text;
    }
    // C3 announces a two-byte character, but 28 is a plain "(" and cannot continue it, so the lead
    // byte alone is dropped. The last four bytes form a valid fish and pass unchanged.
    EXPECT_EQ(sanitize("o\xC3\x28k\xF0\x9F\x90\x9F"), "o(k🐟");
}
