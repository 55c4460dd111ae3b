/*
 * Drives an EditBox with simulated taps, key presses and text deliveries, then checks the text it
 * holds, the text it displays and the calls it makes to its delegate. A box takes typed text only
 * while it is being edited, so the tests tap it or call openKeyboard() before they type. TextInput
 * and Clipboard are reached through static calls, so the boxes of a test share them, as they share
 * the fixture's one recording delegate.
 */
#include "UiTestSupport.h"

#include "engine/event/EventKeyboard.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Utf8.h"

#include <string>
#include <vector>

using engine::Clipboard;
using engine::EventKeyboard;
using engine::Size;
using engine::TextInput;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace {

// Writes each callback down as a string in the order it came, so comparing one vector checks both
// which calls were made and their sequence.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction action) override
    {
        // Only RETURN is told apart; any other action, such as the one closeKeyboard() leads to,
        // is recorded as "end other".
        calls.push_back(action == EditBoxEndAction::RETURN ? "end return" : "end other");
    }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }

    std::vector<std::string> calls;
};

} // namespace

class EditBoxTest : public engine::testing::UiTest {
protected:
    // A 250 x 40 box centred at (360, 640), as the dialogs make it.
    EditBox* addBox(int maxLength = 20)
    {
        // The frame must be registered before create(), which names it as a PLIST picture instead
        // of a file.
        addFrame("frame_button.png", 60, 30);
        EditBox* box = EditBox::create(Size{250, 40}, "frame_button.png", EditBox::TextureResType::PLIST);
        box->setPosition({360, 640});
        // With the anchor in the middle the box covers x 235 to 485 and y 620 to 660, so a tap at
        // (360, 640) hits it and one at (100, 100) misses.
        box->setAnchorPoint({0.5f, 0.5f});
        box->setMaxLength(maxLength);
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setDelegate(&delegate);
        scene->addChild(box);
        return box;
    }

    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, ATapStartsEditingTypingAppendsAndEnterEnds)
{
    EditBox* box = addBox();
    finger.tap({100, 100});
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(TextInput::isActive());

    finger.tap({360, 640});
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(TextInput::isActive());
    TextInput::deliver("Nam");
    TextInput::deliver(" ");
    TextInput::deliver("Việt");
    finger.pressKey(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "Nam Việ");
    finger.pressKey(KeyCode::KEY_ENTER);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(TextInput::isActive());
    // Every delivery and the backspace give one "changed" with the whole text so far, and Enter
    // reports the end of editing before the return.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "changed Nam", "changed Nam ", "changed Nam Việt",
                                                        "changed Nam Việ", "end return", "return"}));

    // Typing after the end goes nowhere.
    TextInput::deliver("x");
    EXPECT_EQ(box->getText(), "Nam Việ");
}

TEST_F(EditBoxTest, NeverHoldsMoreThanItsMaximumOfWholeCharacters)
{
    EditBox* box = addBox(5);
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string expected;
    };
    // The limit counts code points: "e" with a combining accent is two, so two of them and a plain
    // "e" make exactly five. The lone bytes E1 BB begin a three-byte character that never ends,
    // and FF is never valid UTF-8, so neither counts. Literals are split before "e" and "d"
    // because a \x escape would take those letters as further hex digits.
    const std::vector<Case> cases{
        {"ascii in one piece", {"abcdefgh"}, "abcde"},
        {"ascii key by key", {"a", "b", "c", "d", "e", "f"}, "abcde"},
        {"vietnamese", {"Đường phố"}, "Đường"},
        {"vietnamese key by key", {"n", "g", "ư", "ờ", "i", "ạ"}, "người"},
        {"combining marks count as characters", {"e\xCC\x81", "e\xCC\x81", "e"}, "e\xCC\x81" "e\xCC\x81" "e"},
        {"broken bytes are dropped", {"ab\xE1\xBB", "c\xFF" "d"}, "abcd"},
    };
    for (const Case& c : cases) {
        // Empties the box first, or the previous case's characters would use up the limit.
        box->setText("");
        box->openKeyboard();
        for (const std::string& piece : c.typed) TextInput::deliver(piece);
        EXPECT_EQ(box->getText(), c.expected) << c.what;
        EXPECT_LE(engine::ui::utf8::length(box->getText()), 5u) << c.what;
        box->closeKeyboard();
    }

    // setText and a smaller maximum cut as well, never inside a character.
    box->setText("Tiếng Việt");
    EXPECT_EQ(box->getText(), "Tiếng");
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "Tiế");
    // A maximum of 0 means no limit: all 16 characters stay and only the line break goes.
    box->setMaxLength(0);
    box->setText("line one\nline two");
    EXPECT_EQ(box->getText(), "line oneline two"); // single-line mode
}

TEST_F(EditBoxTest, BackspaceDeletesOneCharacterNotOneByte)
{
    EditBox* box = addBox();
    box->setText("aễ🐟");
    box->openKeyboard();
    // The text is 1 + 3 + 4 bytes but three characters, so three presses empty it; the fourth
    // finds nothing to delete and changes nothing.
    const std::vector<std::string> expected{"aễ", "a", "", ""};
    for (const std::string& text : expected) {
        finger.pressKey(KeyCode::KEY_BACKSPACE);
        EXPECT_EQ(box->getText(), text);
    }
}

TEST_F(EditBoxTest, PasswordsShowOneMarkPerCharacterAndKeepTheText)
{
    EditBox* box = addBox();
    box->setPlaceHolder("Password");
    EXPECT_EQ(box->getDisplayedText(), "Password");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("mật khẩu");
    // Eight marks for eight characters, the space included, although the text has more bytes than
    // that.
    EXPECT_EQ(box->getDisplayedText(), "********");
    EXPECT_EQ(box->getText(), "mật khẩu");
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_EQ(box->getDisplayedText(), "mật khẩu");
}

TEST_F(EditBoxTest, OnlyOneBoxEditsAtATime)
{
    EditBox* first = addBox();
    EditBox* second = addBox();
    // Moved clear of the first box, which addBox() put at the same place, so that a tap can hit
    // only this one.
    second->setPosition({360, 400});
    first->openKeyboard();
    finger.tap({360, 400});
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    TextInput::deliver("hi");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "hi");

    // Leaving the stage ends the editing and switches text input off.
    second->removeFromParent();
    EXPECT_FALSE(second->isEditing());
    EXPECT_FALSE(TextInput::isActive());
    second->setDelegate(nullptr);
}

TEST_F(EditBoxTest, AnInputMethodsCompositionShowsAfterTheTextUntilItIsCommitted)
{
    EditBox* box = addBox();
    box->setText("Tôi ");
    box->openKeyboard();
    // Telex: "vieetj" becomes "việt" as it is typed, committed at the end.
    for (const char* composing : {"v", "vi", "vie", "viê", "việ"}) {
        // Each call replaces the composition before it instead of adding to it: after "v" and "vi"
        // the box shows "Tôi vi".
        TextInput::compose(composing);
        EXPECT_EQ(box->getDisplayedText(), std::string("Tôi ") + composing);
        EXPECT_EQ(box->getText(), "Tôi ") << "nothing is the box's own until committed";
    }
    TextInput::compose("");
    EXPECT_EQ(box->getDisplayedText(), "Tôi ");
    TextInput::compose("việ");
    // Delivered text takes the place of the pending composition; if both stayed, the box would
    // show "việ" and "việt" one after the other.
    TextInput::deliver("việt");
    EXPECT_EQ(box->getText(), "Tôi việt");
    EXPECT_EQ(box->getComposition(), "");

    // A password box hides what is being composed too; ending the editing drops it.
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setText("");
    TextInput::compose("mậ");
    EXPECT_EQ(box->getDisplayedText(), "**");
    box->closeKeyboard();
    EXPECT_EQ(box->getComposition(), "");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(delegate.calls.back(), "end other");
}

TEST_F(EditBoxTest, CtrlVPastesAsTypedAndCtrlCCopiesExceptFromAPasswordBox)
{
    EditBox* pin = addBox(13);
    EditBox* password = addBox();
    password->setInputFlag(EditBox::InputFlag::PASSWORD);
    const unsigned ctrl = EventKeyboard::CTRL;

    // A card's PIN copied with the end of its line.
    Clipboard::setText("111111111111\n");
    pin->openKeyboard();
    finger.pressKey(KeyCode::KEY_V, ctrl);
    EXPECT_EQ(pin->getText(), "111111111111") << "the line break is dropped in a one-line box";
    EXPECT_EQ(delegate.calls.back(), "changed 111111111111");
    finger.pressKey(KeyCode::KEY_V);
    EXPECT_EQ(pin->getText(), "111111111111") << "V alone types nothing by itself";
    Clipboard::setText("2345678");
    finger.pressKey(KeyCode::KEY_V, ctrl);
    // Twelve digits are in the box already, so only the "2" of the pasted seven fits under 13.
    EXPECT_EQ(pin->getText(), "1111111111112") << "cut to the box's maximum";

    pin->setText("10000000001");
    finger.pressKey(KeyCode::KEY_C, ctrl);
    EXPECT_EQ(Clipboard::getText(), "10000000001");

    password->openKeyboard();
    password->setText("bí mật");
    finger.pressKey(KeyCode::KEY_C, ctrl);
    EXPECT_EQ(Clipboard::getText(), "10000000001") << "a password never leaves its box";
    finger.pressKey(KeyCode::KEY_V, ctrl);
    // The clipboard still holds the other box's number, and 6 + 11 characters fit under the
    // maximum of 20.
    EXPECT_EQ(password->getText(), "bí mật10000000001");
    pin->setDelegate(nullptr);
    password->setDelegate(nullptr);
}
