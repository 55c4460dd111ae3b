/*
 * Plays finger input on a slider and a check box and compares the resulting values with the events
 * their listeners were given. The fixture's slider writes its percent into a shared list on each
 * event, so a test sees the final value as well as how often a change was reported. Expected
 * percents come from the finger's x alone, measured from the bar's left end.
 */
#include "UiTestSupport.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"

#include <vector>

using engine::Vec2;
using engine::ui::CheckBox;
using engine::ui::Slider;

class SliderCheckBoxTest : public engine::testing::UiTest {
protected:
    // A 354 x 36 slider centred at (360, 640): the bar runs from x = 183 to x = 537.
    Slider* addSlider()
    {
        addFrame("bar_1.png", 354, 36);
        addFrame("bar_2.png", 354, 36);
        addFrame("button_control.png", 50, 50);
        Slider* slider = Slider::create();
        slider->loadBarTexture("bar_1.png", Slider::TextureResType::PLIST);
        slider->loadProgressBarTexture("bar_2.png", Slider::TextureResType::PLIST);
        slider->loadSlidBallTextures("button_control.png", "button_control.png", "button_control.png",
                                     Slider::TextureResType::PLIST);
        slider->setAnchorPoint({0.5f, 0.5f});
        slider->setPosition({360, 640});
        // Reads the percent inside the callback, so each entry is the value the slider held when
        // it reported.
        slider->addEventListener([this, slider](engine::Ref*, Slider::EventType) { reported.push_back(slider->getPercent()); });
        scene->addChild(slider);
        return slider;
    }

    std::vector<int> reported;
};

TEST_F(SliderCheckBoxTest, SliderPercentIsAWholeNumberFromZeroToHundred)
{
    Slider* slider = addSlider();
    EXPECT_EQ(slider->getContentSize(), (engine::Size{354, 36}));

    // Dragging past the left end and then past the right end.
    finger.down({300, 640});
    // Left of the bar's end at 183, so the percent stops at 0. The next move is also above the
    // bar, yet the drag goes on.
    finger.move({100, 640});
    finger.move({10, 700});
    EXPECT_EQ(slider->getPercent(), 0);
    finger.move({537.5f, 640});
    finger.move({719, 600});
    finger.up({719, 600});
    EXPECT_EQ(slider->getPercent(), 100);
    // The press at 300 gives (300 - 183) / 354 = 33 %. Two moves past each end add one entry per
    // end, because an unchanged percent is not reported.
    EXPECT_EQ(reported, (std::vector<int>{33, 0, 100}));

    // A tap lands on the nearest whole percent: 360 is 177 of 354, 50 %; 361.5 is 50.4 %.
    reported.clear();
    finger.tap({360, 640});
    EXPECT_EQ(slider->getPercent(), 50);
    finger.tap({361.5f, 645});
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_EQ(reported, (std::vector<int>{50})); // no change, no report

    // Values out of range are clamped, not refused.
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(SliderCheckBoxTest, TheBallCanBeGrabbedWhereItSticksOutOfTheBar)
{
    Slider* slider = addSlider();
    slider->setPercent(20); // the ball's centre at x = 183 + 70.8, 50 points tall
    finger.down({254, 662}); // above the bar's top edge at 658, inside the ball
    finger.move({300, 662});
    finger.up({300, 662});
    // The finger stayed above the bar while it moved; only x counts: 117 of 354 is 33 %.
    EXPECT_EQ(slider->getPercent(), 33);
    finger.tap({400, 680}); // above both
    EXPECT_EQ(slider->getPercent(), 33);
}

TEST_F(SliderCheckBoxTest, CheckBoxFlipsOnAReleaseInsideAndSaysWhichWay)
{
    addPicture("check_box_down.png", 40, 40);
    addPicture("check_box_up.png", 30, 30);
    CheckBox* box = CheckBox::create("check_box_down.png", "check_box_up.png");
    box->setPosition({100, 100});
    scene->addChild(box);
    std::vector<CheckBox::EventType> events;
    box->addEventListener([&events](engine::Ref*, CheckBox::EventType type) { events.push_back(type); });

    // The size follows the first picture, 40 x 40, not the second, 30 x 30.
    EXPECT_EQ(box->getContentSize(), (engine::Size{40, 40}));
    finger.tap({110, 110});
    EXPECT_TRUE(box->isSelected());
    // Pressed inside but released outside, so the box keeps its state and adds no event.
    finger.drag({110, 110}, {300, 300});
    EXPECT_TRUE(box->isSelected());
    finger.tap({110, 110});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));

    box->setSelected(true); // not reported
    EXPECT_EQ(events.size(), 2u);
}
