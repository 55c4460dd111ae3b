/*
 * Presses real buttons with a simulated finger and compares what they report with exact lists of
 * strings. The fixture registers three pictures, addButton builds a button from them, and its two
 * listeners append to the shared events vector, so one list shows the order of touch phases and
 * clicks, even across several buttons. Tests send the finger to world points, then read that list
 * or the visible picture. The list keeps growing, so it is cleared before a step whose exact
 * output matters.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::TextureResType;
using engine::ui::Widget;
using Type = Widget::TouchEventType;

namespace {

std::string name(Type type)
{
    switch (type) {
    case Type::BEGAN: return "began";
    case Type::MOVED: return "moved";
    case Type::ENDED: return "ended";
    case Type::CANCELED: return "canceled";
    }
    return "?";
}

} // namespace

class ButtonTouchTest : public engine::testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        addPicture("normal.png", 100, 50);
        addPicture("pressed.png", 100, 50);
        addPicture("disabled.png", 100, 50);
    }

    // A 100 x 50 button centred on `at`, recording "<label> <event>" and "<label> click".
    Button* addButton(Node* parent, const Vec2& at, const std::string& label)
    {
        Button* button = Button::create("normal.png", "pressed.png", "disabled.png");
        button->setPosition(at);
        // The label is captured by value because the reference parameter may be gone when a touch
        // arrives; events is reached through this, so the fixture must outlive the last callback.
        button->addTouchEventListener([this, label](engine::Ref*, Type type) { events.push_back(label + " " + name(type)); });
        button->addClickEventListener([this, label](engine::Ref*) { events.push_back(label + " click"); });
        parent->addChild(button);
        return button;
    }

    std::vector<std::string> events;
};

TEST_F(ButtonTouchTest, ActsOnlyOnAReleaseInside)
{
    addButton(scene, {200, 200}, "ok");

    // The button covers x 150 to 250 and y 175 to 225, so this point is off centre but inside. The
    // click comes after the ended event, not in place of it.
    finger.tap({210, 205});
    EXPECT_EQ(events, (std::vector<std::string>{"ok began", "ok ended", "ok click"}));

    events.clear();
    // Released 150 points past the right edge, the touch finishes as canceled and gives no click.
    // The four moves depend on how many steps drag makes, so changing the injector changes this
    // list.
    finger.drag({200, 200}, {400, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"ok began", "ok moved", "ok moved", "ok moved", "ok moved", "ok canceled"}));

    events.clear();
    // Out and back in again before the release still counts as a press of the button.
    finger.down({200, 200});
    finger.move({400, 200});
    finger.move({230, 210});
    finger.up({230, 210});
    EXPECT_EQ(events.back(), "ok click");

    events.clear();
    finger.down({200, 200});
    finger.cancel();
    EXPECT_EQ(events, (std::vector<std::string>{"ok began", "ok canceled"}));

    events.clear();
    finger.tap({260, 200}); // just beyond the right edge at x = 250
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTouchTest, ShowsThePressedPictureOnlyWhileHeldInside)
{
    Button* button = addButton(scene, {200, 200}, "ok");
    // The pressed picture is asked about first, and "normal" is the answer when neither of the
    // other two is visible; the normal renderer itself is not queried.
    auto shown = [button] {
        if (button->getRendererClicked()->isVisible()) return "pressed";
        if (button->getRendererDisabled()->isVisible()) return "disabled";
        return "normal";
    };
    EXPECT_STREQ(shown(), "normal");
    finger.down({200, 200});
    EXPECT_STREQ(shown(), "pressed");
    finger.move({400, 200});
    EXPECT_STREQ(shown(), "normal");
    finger.move({200, 200});
    EXPECT_STREQ(shown(), "pressed");
    finger.up({200, 200});
    EXPECT_STREQ(shown(), "normal");

    // Zoom is off unless asked for: neither the button nor its picture grows.
    finger.down({200, 200});
    EXPECT_EQ(button->getScale(), 1);
    EXPECT_EQ(button->getRendererClicked()->getScale(), 1);
    finger.up({200, 200});
    // The zoom acts on the clicked picture alone: its scale becomes 1.1 while the button's own
    // scale stays 1.
    button->setPressedActionEnabled(true);
    finger.down({200, 200});
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1.1f);
    EXPECT_EQ(button->getScale(), 1);
    finger.up({200, 200});

    button->setEnabled(false);
    EXPECT_STREQ(shown(), "disabled");
    events.clear();
    finger.tap({200, 200});
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTouchTest, SwallowingHidesTheFingerFromWhatIsBehind)
{
    addButton(scene, {200, 200}, "back");
    // The buttons overlap from x 170 to 250 and the tap lands at 210. Neither is given a z-order,
    // so the one added later is in front and gets the touch first.
    Button* front = addButton(scene, {220, 200}, "front");

    finger.tap({210, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "front ended", "front click"}));

    events.clear();
    // Without swallowing, both buttons follow the touch, front before back in each phase. A
    // button's click directly follows its own ended event, before the button behind hears of the
    // release.
    front->setSwallowTouches(false);
    finger.tap({210, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "front ended", "front click", "back ended",
                                                "back click"}));

    // A full-screen modal shield blocks the buttons under it.
    events.clear();
    addPicture("marquee.png", 8, 8);
    ImageView* shield = ImageView::create("marquee.png");
    // Nine-slice lets the 8 x 8 picture take the 720 x 1280 size; centred at (360, 640), it then
    // reaches from (0, 0) to (720, 1280).
    shield->setScale9Enabled(true);
    shield->setContentSize(Size{720, 1280});
    shield->setPosition({360, 640});
    shield->setTouchEnabled(true);
    scene->addChild(shield, 10);
    EXPECT_EQ(shield->getContentSize(), (Size{720, 1280}));
    finger.tap({210, 200});
    EXPECT_TRUE(events.empty());
    shield->setVisible(false);
    finger.tap({210, 200});
    EXPECT_FALSE(events.empty());
}

TEST_F(ButtonTouchTest, HiddenOrDisabledWidgetsAndTheirChildrenTakeNoTap)
{
    Layout* panel = Layout::create();
    panel->setContentSize(Size{720, 1280});
    scene->addChild(panel);
    Button* button = addButton(panel, {200, 200}, "ok");

    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const std::vector<Case> cases{
        {"button hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"parent hidden", [&] { panel->setVisible(false); }, [&] { panel->setVisible(true); }},
        {"button disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"parent disabled", [&] { panel->setEnabled(false); }, [&] { panel->setEnabled(true); }},
        {"touch off", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }},
    };
    for (const Case& c : cases) {
        events.clear();
        c.apply();
        finger.tap({200, 200});
        EXPECT_TRUE(events.empty()) << c.what;
        c.undo();
        // The same tap succeeding after undo shows that the silence came from the setting and not
        // from a tap that missed.
        finger.tap({200, 200});
        EXPECT_EQ(events.back(), "ok click") << c.what << " undone";
    }
}

TEST_F(ButtonTouchTest, TapsOutsideAClippingParentMissItsChildren)
{
    Layout* window = Layout::create();
    window->setContentSize(Size{100, 100});
    window->setPosition({100, 100});
    window->setClippingEnabled(true);
    scene->addChild(window);
    // Half inside the window (x from 150 to 250, the window ends at 200 in the world).
    addButton(window, {100, 50}, "half");

    // The button's centre is at (200, 150) in the world, so (225, 150) is on the button but 25
    // points past the window, while (175, 150) lies in both.
    finger.tap({225, 150});
    EXPECT_TRUE(events.empty());
    finger.tap({175, 150});
    EXPECT_EQ(events.back(), "half click");
}

TEST_F(ButtonTouchTest, TakesItsPictureSizeOrTheSizeItIsGiven)
{
    addFrame("frame_button.png", 60, 30);
    Button* button = Button::create("frame_button.png", "", "", TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), (Size{60, 30}));
    button->setContentSize(Size{200, 80}); // ignored while adapting
    EXPECT_EQ(button->getContentSize(), (Size{60, 30}));
    // The size given earlier was remembered: turning nine-slice on ends the adapting, and 200 x 80
    // takes effect without being set again.
    button->setScale9Enabled(true);
    button->setCapInsets(Rect{10, 10, 40, 10});
    EXPECT_EQ(button->getContentSize(), (Size{200, 80}));
    EXPECT_EQ(button->getRendererNormal()->getContentSize(), (Size{200, 80}));

    // A missing picture gives an empty button of size zero instead of a crash.
    Button* missing = Button::create("no_such_picture.png");
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    scene->addChild(missing);
    step();
}
