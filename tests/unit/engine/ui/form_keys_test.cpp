// A form's keys as a desktop player uses them: Tab and Shift+Tab through its boxes, Enter as its
// main button, only for the form in front, and nothing past a key shield.

#include "UiTestSupport.h"

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerBack.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FormKeys.h"

#include <string>
#include <vector>

using engine::EventKeyboard;
using engine::Node;
using engine::TextInput;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// Records only how editing ended, with the box's name in front, because one delegate serves all
// the boxes of a form.
class EndingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidEndWithAction(EditBox* box, EditBoxEndAction action) override
    {
        ends.push_back(box->getName() + (action == EditBoxEndAction::TAB_TO_NEXT       ? " next"
                                         : action == EditBoxEndAction::TAB_TO_PREVIOUS ? " previous"
                                         : action == EditBoxEndAction::RETURN          ? " return"
                                                                                       : " other"));
    }
    std::vector<std::string> ends;
};

} // namespace

class FormKeysTest : public engine::testing::UiTest {
protected:
    // A form in its own holder: boxes named `name`1, `name`2, ..., and a count of Enter's submits.
    struct Form {
        Node* holder;
        std::vector<EditBox*> boxes;
        int submits = 0;
    };

    void build(Form& form, const std::string& name, int boxes)
    {
        // Registered in the texture cache under the name create() is given below, so no picture
        // file is needed.
        addPicture("box.png", 8, 8);
        form.holder = Node::create();
        scene->addChild(form.holder);
        for (int i = 1; i <= boxes; ++i) {
            EditBox* box = EditBox::create(engine::Size{200, 40}, "box.png");
            box->setName(name + std::to_string(i));
            box->setDelegate(&delegate);
            form.holder->addChild(box);
            form.boxes.push_back(box);
        }
        // The order of `boxes` is the order Tab follows. The callback keeps a reference to `form`,
        // so the form must outlive its holder; that is why forms are fixture members and not
        // locals of build().
        engine::ui::addFormKeys(form.holder, form.boxes, [&form] { ++form.submits; });
    }

    // Gives the name of the first box being edited, or "none", so a test can check the place of
    // the editing with one string.
    std::string editing(const Form& form) const
    {
        for (EditBox* box : form.boxes)
            if (box->isEditing()) return box->getName();
        return "none";
    }

    void TearDown() override
    {
        // Boxes hold a plain pointer to `delegate`, so they are detached before the base class
        // tears down and can't report a late end of editing to it. A form that was never built has
        // no boxes and is passed over.
        for (Form* form : {&login, &behind})
            for (EditBox* box : form->boxes) box->setDelegate(nullptr);
        UiTest::TearDown();
    }

    EndingDelegate delegate;
    Form login, behind;
};

TEST_F(FormKeysTest, TabAndShiftTabGoThroughTheBoxesInTheirOrderPastHiddenOnes)
{
    build(login, "box", 3);
    const unsigned shift = EventKeyboard::SHIFT;
    struct Step {
        unsigned modifiers;
        const char* editing;
    };
    // The first Tab finds no box being edited and starts at box1. Tab on box3 wraps round to box1,
    // and Shift+Tab on box1 wraps back to box3.
    const std::vector<Step> steps{{0, "box1"}, {0, "box2"}, {0, "box3"}, {0, "box1"}, {shift, "box3"}, {shift, "box2"}};
    for (const Step& step : steps) {
        finger.pressKey(KeyCode::KEY_TAB, step.modifiers);
        EXPECT_EQ(editing(login), step.editing);
    }
    // Six presses give five endings, since the first had no box to leave and box2 is still being
    // edited.
    EXPECT_EQ(delegate.ends, (std::vector<std::string>{"box1 next", "box2 next", "box3 next", "box1 previous",
                                                       "box3 previous"}));

    // box2 is being edited at this point. With it hidden and box1 disabled, Tab moves on to box3,
    // and Shift+Tab from there wraps past both and lands on box3 again.
    login.boxes[1]->setVisible(false);
    login.boxes[0]->setEnabled(false);
    finger.pressKey(KeyCode::KEY_TAB);
    EXPECT_EQ(editing(login), "box3") << "only box3 takes the editing";
    finger.pressKey(KeyCode::KEY_TAB, shift);
    EXPECT_EQ(editing(login), "box3");
}

TEST_F(FormKeysTest, EnterEndsTheEditingKeepsTheTextAndDoesWhatTheMainButtonDoes)
{
    build(login, "box", 2);
    finger.pressKey(KeyCode::KEY_TAB);
    TextInput::deliver("nguoichoi1");
    finger.pressKey(KeyCode::KEY_TAB);
    TextInput::deliver("matkhau9");
    finger.pressKey(KeyCode::KEY_ENTER);
    // One Enter both ends the editing of box2 and submits, and it counts as a single submit.
    EXPECT_EQ(login.submits, 1);
    EXPECT_EQ(editing(login), "none");
    EXPECT_EQ(login.boxes[0]->getText(), "nguoichoi1");
    EXPECT_EQ(login.boxes[1]->getText(), "matkhau9");
    finger.pressKey(KeyCode::KEY_ENTER);
    EXPECT_EQ(login.submits, 2) << "Enter works with no box being edited";
}

TEST_F(FormKeysTest, OnlyTheFrontMostShownFormHearsItsKeys)
{
    build(behind, "behind", 1);
    build(login, "login", 1); // added later: in front
    finger.pressKey(KeyCode::KEY_ENTER);
    finger.pressKey(KeyCode::KEY_TAB);
    EXPECT_EQ(login.submits, 1);
    EXPECT_EQ(behind.submits, 0);
    EXPECT_EQ(editing(login), "login1");
    EXPECT_EQ(editing(behind), "none");

    // Hiding the holder is enough to hand the keys to the form behind; nothing has to be removed
    // or registered again.
    login.holder->setVisible(false);
    finger.pressKey(KeyCode::KEY_ENTER);
    EXPECT_EQ(login.submits, 1) << "a hidden form hears nothing";
    EXPECT_EQ(behind.submits, 1);
}

TEST_F(FormKeysTest, AShownKeyShieldKeepsEveryKeyFromWhatIsBehindIt)
{
    build(login, "box", 1);
    int backs = 0;
    // Tied to the form's holder, so the listener stands behind whatever is in front of the form.
    // The comma expression counts the key and then returns true.
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        engine::EventListenerBack::create([&backs] { return ++backs, true; }), login.holder);
    // Added to the scene after the form, which puts the shield in front of it.
    Node* spinner = Node::create();
    scene->addChild(spinner);
    engine::ui::addKeyShield(spinner);

    finger.pressKey(KeyCode::KEY_ENTER);
    finger.pressKey(KeyCode::KEY_TAB);
    finger.pressKey(KeyCode::KEY_BACK);
    EXPECT_EQ(login.submits, 0);
    EXPECT_EQ(editing(login), "none");
    EXPECT_EQ(backs, 0);

    // A hidden shield stops nothing, so the same form and listener get their keys again. Both
    // counts being exactly 1 also shows that the shielded presses were not kept for later.
    spinner->setVisible(false);
    finger.pressKey(KeyCode::KEY_ENTER);
    finger.pressKey(KeyCode::KEY_BACK);
    EXPECT_EQ(login.submits, 1);
    EXPECT_EQ(backs, 1);
}
