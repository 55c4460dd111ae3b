// The dialogs against the real engine and the game's sprite sheet and texts: what each kind
// builds, what each button calls, how show() and remove() play, and what server texts that are
// short, empty, very long or not UTF-8 turn into.

#include "ui/DialogFactory.h"

#include "ui/ItemUserInfo.h"

#include "state/Info.h"
#include "state/Settings.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"
#include "utils/Utils.h"

#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include "engine/Director.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "web/CrossPromotion.h"

#include <fstream>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// One callback as it arrived. `dialog` is not owned and is good for calls only while the dialog's
// layer is alive; after that it is no more than an address to compare.
struct Call {
    std::string which;
    DialogFactory* dialog;
    std::string text;
};

// The centre of `node` on the screen.
Vec2 centreOf(const engine::Node* node)
{
    // The middle is taken in the node's own coordinates and then converted, so the frame's current
    // scale counts. A test that touches a button therefore lets the opening finish first, or the
    // point would belong to a frame that is still growing.
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2{size.width / 2, size.height / 2});
}

// The values in list order. A row without a value label reads as "-", which keeps it apart from a
// row whose value is an empty text. The cast relies on the list holding nothing but ItemUserInfo
// rows.
std::vector<std::string> rowValues(const PlayerCard& card)
{
    std::vector<std::string> values;
    for (engine::Node* child : card.list->getChildren()) {
        auto* row = static_cast<ItemUserInfo*>(child);
        values.push_back(row->getValueLabel() ? row->getValueLabel()->getString() : "-");
    }
    return values;
}

} // namespace

// Gives each test the loaded sprites and texts, a finger to touch with and a record of callbacks.
// Entries in `calls` stand in the order the callbacks fired, so a test can check both which button
// answered and how often.
class DialogFactoryTest : public engine::testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The pictures and texts have to be loaded before the first dialog is built. A failed
        // assertion here also keeps the test body from running.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/sprites.plist"));
        ConstString::getInstance()->loadConfig();
    }

    // A dialog on the scene whose callbacks record what they are given.
    DialogFactory* open(int frame, int title, int content, int buttons, const std::string& contentText = "Nội dung",
                        const std::string& placeholder = "")
    {
        // Nobody deletes the result: the dialog is freed together with its layer, after remove()
        // or when the scene drops its children. 23 is the layer's z-order in the scene, and the
        // empty default placeholder keeps the edit box hidden.
        return new DialogFactory(scene, 23, "Tiêu đề", contentText, placeholder, frame, title, content, buttons,
                                 record("positive"), record("negative"));
    }

    DialogFactory::Callback record(const std::string& which)
    {
        return [this, which](DialogFactory* dialog, const std::string& text) { calls.push_back({which, dialog, text}); };
    }

    // Expected labels are looked up by key in the same table the game loads, so the tests do not
    // depend on the wording.
    std::string text(const std::string& key) const { return ConstString::getInstance()->getString(key); }

    engine::testing::TouchInjector finger;
    std::vector<Call> calls;
};

TEST_F(DialogFactoryTest, EachKindBuildsItsFrameTitleContentAndButtons)
{
    // The four numbers are the kinds handed to the constructor, and the flags say which parts must
    // then exist. `title_` has its underscore because `title` is already the kind. Button kind 1
    // gives two buttons, kind 2 one, kind 3 one with a strip, and 0 none.
    const struct {
        const char* use;
        int frame, title, content, buttons;
        Size frameSize;
        bool title_, message, card, positive, negative, strip;
    } cases[] = {
        {"question", 3, 1, 1, 1, {620, 560}, true, true, false, true, true, false},
        {"message", 3, 1, 1, 2, {620, 560}, true, true, false, true, false, false},
        {"profile", 2, 3, 2, 3, {640, 1000}, false, false, true, true, false, true},
        {"summary with level", 4, 2, 3, 3, {640, 1000}, false, false, true, true, false, true},
        {"summary without level", 4, 2, 6, 3, {640, 1000}, false, false, true, true, false, true},
        {"frame 1, no content, no buttons", 1, 0, 0, 0, {620, 560}, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        // Content 2 is a profile with its fields split at '+', while the summaries split theirs at
        // '.', so each card gets a text in its own form.
        DialogFactory* dialog = open(c.frame, c.title, c.content, c.buttons, c.content == 2 ? "7+Lan" : "1.2.3.4.5");
        EXPECT_EQ(dialog->getLayer()->getParent(), scene);
        EXPECT_EQ(dialog->getLayer()->getLocalZOrder(), 23);
        EXPECT_FALSE(dialog->getBackdrop()->isVisible()) << "hidden until show()";
        EXPECT_EQ(dialog->getBackdrop()->getContentSize(), director->getVisibleSize());
        ASSERT_NE(dialog->getFrame(), nullptr);
        EXPECT_EQ(dialog->getFrame()->getContentSize(), c.frameSize);
        EXPECT_EQ(dialog->getFrame()->getScale(), 1.0f) << "on screen at full size";
        EXPECT_EQ(dialog->getTitleLabel() != nullptr, c.title_);
        EXPECT_EQ(dialog->getTitleLine() != nullptr, c.title_);
        EXPECT_EQ(dialog->getContentLabel() != nullptr, c.message);
        EXPECT_EQ(dialog->getCard().list != nullptr, c.card);
        EXPECT_EQ(dialog->getPositiveButton() != nullptr, c.positive);
        EXPECT_EQ(dialog->getNegativeButton() != nullptr, c.negative);
        EXPECT_EQ(dialog->getBackStrip() != nullptr, c.strip);
        EXPECT_FALSE(dialog->getEditBox()->isVisible()) << "no placeholder, no edit box";
        dialog->remove();
    }
    // Thirty frames are half a second, longer than the 0.3 s a shown dialog takes to close. These
    // dialogs were never shown, and remove() has to clear them away all the same.
    step(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogFactoryTest, QuestionPlacesYesRightOfNoUnderTheTitleAndItsLine)
{
    DialogFactory* dialog = open(3, 1, 1, 1);
    const Size frame = dialog->getFrame()->getContentSize();
    engine::ui::Button* yes = dialog->getPositiveButton();
    engine::ui::Button* no = dialog->getNegativeButton();
    const Size button = yes->getContentSize();
    // The frame is 620 wide, so its middle is at 310. Each button's near edge lies 25 from there,
    // which leaves 50 between the two, and their lower edges are 50 above the frame's bottom.
    EXPECT_EQ(yes->getPosition(), (Vec2{frame.width / 2 + button.width / 2 + 25, button.height / 2 + 50}));
    EXPECT_EQ(no->getPosition(), (Vec2{frame.width / 2 - button.width / 2 - 25, button.height / 2 + 50}));
    EXPECT_EQ(yes->getTitleText(), text("Yes"));
    EXPECT_EQ(no->getTitleText(), text("No"));
    EXPECT_EQ(dialog->getFrame()->getPosition(), (Vec2{360, 640}));

    engine::Label* title = dialog->getTitleLabel();
    EXPECT_EQ(title->getString(), "Tiêu đề");
    EXPECT_EQ(title->getPositionY(), frame.height - title->getContentSize().height - 15);
    EXPECT_EQ(dialog->getTitleLine()->getPositionY(), title->getPositionY() - 50);
    engine::ui::Text* content = dialog->getContentLabel();
    // For the 620 by 560 frame this is an area of 520 by 460, centred on the whole frame and not
    // on the space left between title and buttons.
    EXPECT_EQ(content->getContentSize(), (Size{frame.width - 100, frame.height - 100}));
    EXPECT_EQ(content->getPosition(), (Vec2{frame.width / 2, frame.height / 2}));

    // A lone button sits 10 points lower than a pair: its lower edge is 40 above the frame's
    // bottom instead of 50.
    DialogFactory* message = open(3, 1, 1, 2);
    EXPECT_EQ(message->getPositiveButton()->getTitleText(), text("CloseDialog"));
    EXPECT_EQ(message->getPositiveButton()->getPositionY(), message->getPositiveButton()->getContentSize().height / 2 + 40);
}

TEST_F(DialogFactoryTest, ButtonsDimWhilePressedAndCallTheirCallbackOnRelease)
{
    DialogFactory* dialog = open(3, 1, 1, 1);
    // Until show() the dialog takes no touches, and only after the opening is the frame at full
    // size, so both steps come before centreOf() is used.
    dialog->show();
    step(30);
    engine::ui::Button* yes = dialog->getPositiveButton();
    engine::ui::Button* no = dialog->getNegativeButton();

    // The press is handled inside down() itself, so the dimmed opacity can be read without running
    // a frame.
    finger.down(centreOf(yes));
    EXPECT_EQ(yes->getOpacity(), 80);
    finger.up(centreOf(yes));
    EXPECT_EQ(yes->getOpacity(), 255);
    finger.tap(centreOf(no));

    // Pressed, then dragged off and lifted outside: restored, nothing called.
    finger.down(centreOf(yes));
    finger.move({10, 10});
    finger.up({10, 10});
    EXPECT_EQ(yes->getOpacity(), 255);
    // A cancelled touch is a path of its own, apart from the release outside: it also has to
    // restore the opacity and call nothing. That leaves two calls in all, the release on yes and
    // the tap on no.
    finger.down(centreOf(no));
    finger.cancel();
    EXPECT_EQ(no->getOpacity(), 255);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].which, "positive");
    EXPECT_EQ(calls[0].dialog, dialog);
    EXPECT_EQ(calls[0].text, "") << "a hidden edit box gives an empty text";
    EXPECT_EQ(calls[1].which, "negative");
}

TEST_F(DialogFactoryTest, TheBackStripLightsWhileHeldAndFiresOnce)
{
    DialogFactory* dialog = open(2, 3, 2, 3, "7+Lan");
    dialog->show();
    step(30);
    engine::ui::Layout* strip = dialog->getBackStrip();
    // In this kind the positive button takes the touches and the strip shows the picture, so the
    // test presses one and reads the image of the other.
    engine::ui::Button* back = dialog->getPositiveButton();
    EXPECT_EQ(strip->getPosition(), (Vec2{10, dialog->getFrame()->getContentSize().height + 70}));
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_normal.png");

    finger.down(centreOf(back));
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_click.png");
    // Cancelling puts the normal picture back and does not use up the one call the strip has to
    // give; the taps below still get it.
    finger.cancel();
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_normal.png");
    EXPECT_TRUE(calls.empty());

    // The callback here only records and leaves the dialog open, so it is the dialog itself that
    // has to ignore the second tap.
    finger.tap(centreOf(back));
    finger.tap(centreOf(back));
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_normal.png");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].which, "positive");
}

TEST_F(DialogFactoryTest, TheEditBoxShowsWithAPlaceholderAndItsTextReachesTheCallbacks)
{
    // Title kind 2 brings no title label, and the edit box stands near the top instead: 560 - 20 -
    // 50 puts it at y = 490. It is the non-empty placeholder that makes it visible.
    DialogFactory* dialog = open(3, 2, 1, 1, "Nhập mật khẩu phòng", text("RoomPass"));
    engine::ui::EditBox* box = dialog->getEditBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->getPlaceHolder(), text("RoomPass"));
    EXPECT_EQ(box->getContentSize(), (Size{250, 40}));
    EXPECT_EQ(box->getPositionY(), dialog->getFrame()->getContentSize().height - 20 - 50);
    EXPECT_EQ(box->getMaxLength(), DialogFactory::kMaxInputLength);
    EXPECT_EQ(box->getInputFlag(), engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_EQ(box->getReturnType(), engine::ui::EditBox::KeyboardReturnType::DONE);
    dialog->show();
    step(30);

    finger.tap(centreOf(box));
    ASSERT_TRUE(box->isEditing());
    // The limit counts characters, not bytes. The text kept has exactly 20 characters, but its
    // accented letters take two or three bytes each in UTF-8, so a limit of 20 bytes would have
    // cut it much earlier.
    box->insertText("Phòng bạn bè số mười hai của tôi");
    // The button is tapped while the box is still being edited, so the text has to reach the
    // callback without the keyboard's own end of input.
    finger.tap(centreOf(dialog->getPositiveButton()));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Phòng bạn bè số mười") << "at most 20 characters";
}

TEST_F(DialogFactoryTest, ShowOpensTheFrameAndMakesTheDialogModal)
{
    // A button under the dialog: it takes taps until the dialog is shown.
    int behind = 0;
    engine::ui::Button* under = engine::ui::Button::create("button3_normal.png", "", "", Widget::TextureResType::PLIST);
    under->setPosition({360, 640});
    under->addClickEventListener([&behind](engine::Ref*) { ++behind; });
    scene->addChild(under);
    // Built without buttons, so the taps at the centre meet no button but the one underneath.
    DialogFactory* dialog = open(3, 1, 1, 0);
    finger.tap({360, 640});
    EXPECT_EQ(behind, 1) << "the backdrop stops nothing before show()";

    dialog->show();
    engine::Sprite* frame = dialog->getFrame();
    EXPECT_TRUE(dialog->getBackdrop()->isVisible());
    // show() sets the small scale and zero opacity at once, before any frame has run; otherwise
    // the frame would flash at full size.
    EXPECT_FLOAT_EQ(frame->getScale(), 0.4f);
    EXPECT_EQ(frame->getOpacity(), 0);
    // The steps add up: 9, 15 and 18 frames are 0.15, 0.25 and 0.3 s. The scale takes 0.25 s and
    // the fade 0.3 s, so the first stop lies inside both, the second after the scale only, and the
    // third after both.
    step(9); // 0.15 s
    EXPECT_GT(frame->getOpacity(), 0);
    EXPECT_LT(frame->getOpacity(), 255);
    EXPECT_GT(frame->getScale(), 0.4f);
    step(6); // 0.25 s: the scale has arrived
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_LT(frame->getOpacity(), 255);
    step(3); // 0.3 s
    EXPECT_EQ(frame->getOpacity(), 255);
    EXPECT_EQ(dialog->getContentLabel()->getDisplayedOpacity(), 255) << "the fade reaches the frame's children";

    finger.tap({360, 640});
    // This point misses the frame, which spans x from 50 to 670, and so lands on the backdrop
    // alone.
    finger.tap({40, 40});
    EXPECT_EQ(behind, 1) << "every touch stops at the backdrop";
}

TEST_F(DialogFactoryTest, RemoveClosesTheFrameThenTakesTheLayerAwayAndNothingFiresMeanwhile)
{
    DialogFactory* dialog = open(3, 1, 1, 1);
    dialog->show();
    step(30);
    // The reference keeps the layer alive once it has left the scene, so that its parent and
    // children can still be read at the end.
    RefPtr<engine::Layer> layer = dialog->getLayer();
    engine::Sprite* frame = dialog->getFrame();
    // Both points are taken while the frame is at full size. After remove() it shrinks, and a
    // centre read then would no longer be where the player saw the button.
    const Vec2 yes = centreOf(dialog->getPositiveButton());
    const Vec2 no = centreOf(dialog->getNegativeButton());

    // The usual flow: the callback closes the dialog it is given.
    calls.clear();
    finger.tap(yes);
    ASSERT_EQ(calls.size(), 1u);
    calls[0].dialog->remove();
    // Closing happens once. A second remove() must not start it again, and a show() after it must
    // not bring the backdrop back.
    calls[0].dialog->remove();
    dialog->show();
    EXPECT_FALSE(dialog->getBackdrop()->isVisible()) << "hidden at once, for good";
    finger.tap(no);
    finger.tap(yes);
    EXPECT_EQ(calls.size(), 1u) << "a closing dialog fires nothing more";

    // The steps add up again: 9 frames are in the middle of the fade, 15 are past its end with the
    // frame still shrinking, and 19 are past 0.3 s, when the layer goes.
    step(9); // 0.15 s
    EXPECT_LT(frame->getOpacity(), 255);
    step(6); // 0.25 s: faded out, still shrinking
    EXPECT_EQ(frame->getOpacity(), 0);
    EXPECT_GT(frame->getScale(), 0.0f);
    EXPECT_EQ(layer->getParent(), scene);
    step(4); // past 0.3 s
    EXPECT_EQ(layer->getParent(), nullptr);
    // The layer is emptied although the test still holds it, so `frame` must not be used from here
    // on.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogFactoryTest, TheBackKeyAnswersTheTopmostDialogAsItsWayOutAndNothingUnderItHearsKeys)
{
    // The scene under the dialogs would ask a question of its own on the back key.
    int sceneBacks = 0;
    // Bound to the scene node, so a dialog above it is asked first. The counter then shows whether
    // the dialog stopped the key or let it through.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&sceneBacks](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) ++sceneBacks;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

    // The back key stands for the negative button where there is one. With a single button that
    // button is the way out, though its callback is the positive one.
    const struct {
        int buttons;
        const char* answer;
    } cases[] = {{DialogFactory::kYesNoButtons, "negative"},
                 {DialogFactory::kCloseButton, "positive"},
                 {DialogFactory::kBackStrip, "positive"}};
    for (const auto& c : cases) {
        calls.clear();
        DialogFactory* dialog = open(3, 1, 1, c.buttons);
        dialog->show();
        // No frame has run since show(), so the dialog has to answer the key from the moment it is
        // shown, not from the end of its opening.
        finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        ASSERT_EQ(calls.size(), 1u) << c.buttons;
        EXPECT_EQ(calls[0].which, c.answer) << c.buttons;
        EXPECT_EQ(sceneBacks, 0) << c.buttons;
        dialog->remove();
        step(30);
    }

    // Two dialogs: only the one on top answers; once both have gone the scene hears the key.
    calls.clear();
    DialogFactory* under = open(3, 1, 1, DialogFactory::kYesNoButtons);
    under->show();
    // Both layers have z-order 23, so it is the later addition to the scene that puts this one on
    // top.
    DialogFactory* top = open(3, 1, 1, DialogFactory::kCloseButton);
    top->show();
    finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dialog, top);
    top->remove();
    // No frame runs after remove(), so the top layer is still in the scene and closing. The key
    // has to pass it and reach the dialog below.
    finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(calls.size(), 2u) << "a closing dialog leaves the key to the one under it";
    EXPECT_EQ(calls[1].dialog, under);
    under->remove();
    step(30);
    // Both layers have gone by now, so this press adds nothing to `calls` and is the first one the
    // scene counts.
    finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(sceneBacks, 1);
}

TEST_F(DialogFactoryTest, ACallbackMayTearDownTheWholeScene)
{
    // A button that goes to another scene at once: the dialog goes with the old one's nodes
    // (the leak check sees the layer freed, and with it the dialog).
    DialogFactory* dialog = new DialogFactory(
        scene, 24, "Thông báo", "Mất kết nối", "", 3, 1, 1, 2,
        [this](DialogFactory*, const std::string&) { scene->removeAllChildren(); }, nullptr);
    dialog->show();
    step(30);
    // The callback drops the layer while the button's touch is still being handled, so what that
    // handling uses has to outlast the call.
    finger.tap(centreOf(dialog->getPositiveButton()));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogFactoryTest, TallFramesFollowTheScreenHeightAndShowKeepsThatScale)
{
    // The width stays at 720 points, so the height follows from the ratio: 800 * 720 / 600 = 960.
    director->setFrameSize(Size{600, 800}); // a 3:4 screen: 720 x 960 points
    ASSERT_EQ(director->getVisibleSize(), (Size{720, 960}));
    DialogFactory* dialog = open(4, 2, 3, 3);
    // 960 / 1280 = 0.75. The frame is 1000 points tall and would not fit into 960; scaled it takes
    // 750.
    const float scale = 960.0f / 1280;
    EXPECT_FLOAT_EQ(dialog->getFrame()->getScale(), scale);
    EXPECT_EQ(dialog->getFrame()->getPosition(), (Vec2{360, 480 - 50}));
    dialog->show();
    // The opening starts at 0.4 of the frame's own scale, here 0.3, and ends at 0.75. An opening
    // that ended at 1 would push the card off a short screen.
    EXPECT_FLOAT_EQ(dialog->getFrame()->getScale(), 0.4f * scale);
    step(30);
    EXPECT_FLOAT_EQ(dialog->getFrame()->getScale(), scale) << "the card still fits the screen once open";
}

TEST_F(DialogFactoryTest, AFrameKindOutsideOneToFourBuildsNothingAndNeverBlocksTheScreen)
{
    DialogFactory* dialog = open(5, 1, 1, 1);
    EXPECT_EQ(dialog->getFrame(), nullptr);
    EXPECT_EQ(dialog->getTitleLabel(), nullptr);
    EXPECT_EQ(dialog->getContentLabel(), nullptr);
    EXPECT_EQ(dialog->getPositiveButton(), nullptr);
    // With no frame there is no button to leave by, so showing the backdrop would lock the player
    // out of the scene. show() therefore leaves it hidden.
    dialog->show();
    EXPECT_FALSE(dialog->getBackdrop()->isVisible());
    dialog->remove();
    // Checked without running a frame: with nothing to animate, remove() takes the layer away at
    // once.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogFactoryTest, AMessageOfAnyLengthOrEncodingStaysInsideItsArea)
{
    std::string longText;
    while (longText.size() < 20000) longText += "Kết nối tới máy chủ bị gián đoạn. ";
    // One word without a space gives the wrapping no place to break, so it has to be broken inside
    // the word.
    const std::string oneWord(3000, 'W');
    // Holds two whole three-byte characters, the bytes ff and fe, which never occur in UTF-8, and
    // at the end a lead byte whose second byte is missing.
    const std::string broken = "M\xe1\xba\xa5t k\xff\xfe" "t n\xe1\xbb" "\x91i \xc3";
    for (const std::string& content : {std::string(), longText, oneWord, broken, std::string(5000, '\n')}) {
        SCOPED_TRACE(content.substr(0, 40));
        DialogFactory* dialog = open(3, 1, 1, 2, content);
        engine::ui::Text* label = dialog->getContentLabel();
        const engine::Label* renderer = label->getVirtualRenderer();
        const std::string& shown = label->getString();
        // sanitize() leaves a well-formed text unchanged, so equality means that neither the
        // broken input nor a cut in mid-character has left a partial one.
        EXPECT_EQ(engine::ui::utf8::sanitize(shown), shown) << "only whole UTF-8 characters";
        // Between the title's line and the button, whatever the length.
        const float half = static_cast<float>(renderer->getStringNumLines()) * renderer->getLineHeight() / 2;
        const engine::Sprite* line = dialog->getTitleLine();
        const engine::ui::Button* button = dialog->getPositiveButton();
        // The text block is centred on the label, so half its height is added for the top edge and
        // taken off for the bottom one. The first must stay below the title's line, the second
        // above the button.
        EXPECT_LE(label->getPositionY() + half, line->getPositionY() - line->getContentSize().height / 2);
        EXPECT_GE(label->getPositionY() - half, button->getPositionY() + button->getContentSize().height / 2);
        // Each line is laid out again alone in the same font and size, which measures its real
        // width instead of trusting the wrapped label's own size.
        for (const std::string& line : renderer->getLines())
            EXPECT_LE(engine::Label::createWithTTF(line, DialogFactory::kFont, 30)->getContentSize().width,
                      label->getTextAreaSize().width);
        // The two long texts cannot fit and must show that they were cut. The 5000 line breaks are
        // held only to the height checks above.
        if (content.size() > 1000 && content != std::string(5000, '\n')) {
            EXPECT_TRUE(shown.ends_with("...")) << shown;
        }
        // Removed two frames after show(), so the closing has to start from a frame that is only
        // partly open.
        dialog->show();
        step(2);
        dialog->remove();
    }
    step(30);
}

TEST_F(DialogFactoryTest, AProfileListsTheStatisticsOfItsFields)
{
    // Counted from 0, the fields are the ID, name, avatar address, money and level, then the
    // figures. Fields 9 and 10 make "9.99K/0", fields 7 and 8 make "250K/1K", so the later pair is
    // listed first. Field 6, here 3, appears in no row.
    DialogFactory* dialog = open(2, 3, 2, 3, "42+Lan+x+1500000+7+12+3+250000+1000+9990+0+321");
    const PlayerCard& card = dialog->getCard();
    EXPECT_EQ(card.nameLabel->getString(), "Lan");
    EXPECT_EQ(card.levelLabel->getString(), "7");
    EXPECT_TRUE(card.heading->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "tab_thongtincanhan.png")));
    EXPECT_TRUE(card.avatar->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "avatar_default.png")))
        << "an address of one character keeps the default avatar";
    EXPECT_EQ(rowValues(card), (std::vector<std::string>{"42", "1500000", "12", "9.99K/0", "250K/1K", "321"}));
    std::vector<std::string> titles;
    for (engine::Node* row : card.list->getChildren()) titles.push_back(static_cast<ItemUserInfo*>(row)->getTitleLabel()->getString());
    EXPECT_EQ(titles, (std::vector<std::string>{"ID", text("TotalMoney"), text("CLWin"), text("CLMoneyWin"),
                                                text("FREEMoneyWin"), text("CountFish")}));
    // Six rows of 80 points make 480. Rows are placed from the top down by their middle, so the
    // last is at 480 - 40 - 400 = 40.
    EXPECT_EQ(card.list->getInnerContainerSize(), (Size{512, 480}));
    EXPECT_EQ(card.list->getChildren()[5]->getPositionY(), 480 - 40 - 80 * 5);

    const Size frame = dialog->getFrame()->getContentSize();
    // The upper panel's top edge is 90 below the frame's top, and the lower panel follows with a
    // gap of 37.
    EXPECT_EQ(card.upperPanel->getPositionY(), frame.height - card.upperPanel->getContentSize().height / 2 - 90);
    EXPECT_EQ(card.lowerPanel->getPositionY(), card.upperPanel->getPositionY() - card.upperPanel->getContentSize().height / 2 -
                                                   37 - card.lowerPanel->getContentSize().height / 2);
    EXPECT_EQ(card.namePlate->getPosition(), (Vec2{card.upperPanel->getContentSize().width / 2, 46.5f}));
    EXPECT_EQ(card.avatar->getPosition(), (card.namePlate->getPosition() + Vec2{0, 87}));
    EXPECT_EQ(card.levelBadge->getPosition(), (Vec2{0, card.avatarBorder->getContentSize().height}));
}

TEST_F(DialogFactoryTest, ShortEmptyLongAndBrokenFieldsReadAsEmptyTextsAndZeros)
{
    // The fields come from server texts, so any of them may be missing: none is ever read out
    // of range, and what is missing shows as nothing (or 0).
    const std::string longName(4000, 'N');
    // Money and wins are shown as they came, so "abc" stays and a missing one is blank. The paired
    // figures are read as numbers: "x9" and the value too long to hold become 0, 2500000000
    // becomes "2.5B" although it exceeds 32 bits, and -5000 is not shortened.
    const struct {
        std::string content;
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"", "", "", "0/0", "0/0", "0"}},
        {"7", {"7", "", "", "0/0", "0/0", "0"}},
        {"7+Lan+", {"7", "", "", "0/0", "0/0", "0"}},
        {"+++++", {"", "", "", "0/0", "0/0", "0"}},
        {"7+Lan+x+abc+1+2+3+-5000+x9+99999999999999999999999+2500000000", {"7", "abc", "2", "0/2.5B", "-5000/0", "0"}},
        {"7+" + longName + "+x+100", {"7", "100", "", "0/0", "0/0", "0"}},
        {"7+L\xff\xe1n+x+1\xc3", {"7", "1", "", "0/0", "0/0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 60));
        DialogFactory* dialog = open(2, 3, 2, 3, c.content);
        const PlayerCard& card = dialog->getCard();
        EXPECT_EQ(rowValues(card), c.rows);
        // The name of 4000 letters has to fit the same 200 points as a short one.
        EXPECT_LE(card.nameLabel->getContentSize().width, 200);
        EXPECT_EQ(engine::ui::utf8::sanitize(card.nameLabel->getString()), card.nameLabel->getString());
        dialog->remove();
    }

    // A summary takes its name from this global and not from its content. It is cleared after the
    // loop so that later tests do not start with it.
    Info::NAME_DISPLAY = "Người chơi có một cái tên thật là dài dài dài";
    for (const std::string& content : {std::string(), std::string("5000"), std::string("....."), std::string("1.2.3")}) {
        SCOPED_TRACE(content);
        DialogFactory* summary = open(4, 2, 3, 3, content);
        const PlayerCard& card = summary->getCard();
        EXPECT_EQ(card.levelLabel->getString(), "");
        EXPECT_LE(card.nameLabel->getContentSize().width, 200);
        // The list keeps its four rows however few fields arrive; the missing ones are not left
        // out.
        EXPECT_EQ(rowValues(card).size(), 4u);
        summary->remove();
    }
    Info::NAME_DISPLAY.clear();
    step(30);
}

TEST_F(DialogFactoryTest, SummariesShowTheRoomsFiguresWithGemsOrCoins)
{
    Info::NAME_DISPLAY = "Minh";
    // The first four fields fill the rows unshortened and the fifth is the level. Content 3 shows
    // gems and the level badge, while content 6 shows coins for the same text and has no badge.
    DialogFactory* withLevel = open(4, 2, 3, 3, "150000.-2000.5000.7000.9");
    const PlayerCard& card = withLevel->getCard();
    EXPECT_EQ(rowValues(card), (std::vector<std::string>{"150000", "-2000", "5000", "7000"}));
    EXPECT_EQ(card.nameLabel->getString(), "Minh");
    ASSERT_NE(card.levelLabel, nullptr);
    EXPECT_EQ(card.levelLabel->getString(), "9");
    EXPECT_EQ(card.list->getInnerContainerSize(), (Size{512, 320}));
    EXPECT_EQ(card.heading->getChildrenCount(), 3u) << "three lights behind the heading";
    for (engine::Node* light : card.heading->getChildren()) EXPECT_EQ(light->getLocalZOrder(), -1);
    auto* row = static_cast<ItemUserInfo*>(card.list->getChildren()[0]);
    EXPECT_TRUE(row->getIcon()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bgem.png")));

    DialogFactory* withoutLevel = open(4, 2, 6, 3, "150000.-2000.5000.7000.9");
    EXPECT_EQ(withoutLevel->getCard().levelBadge, nullptr);
    row = static_cast<ItemUserInfo*>(withoutLevel->getCard().list->getChildren()[0]);
    EXPECT_TRUE(row->getIcon()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bcoin.png")));

    // Two lights turn, a fifth of a turn per half second each way; the first stays.
    const std::vector<engine::Node*>& lights = card.heading->getChildren();
    step(30);
    EXPECT_FLOAT_EQ(lights[0]->getRotation(), 0);
    EXPECT_NEAR(lights[1]->getRotation(), 20, 0.5f);
    EXPECT_NEAR(lights[2]->getRotation(), -20, 0.5f);
    Info::NAME_DISPLAY.clear();
}

TEST_F(DialogFactoryTest, AProfileShowsTheAvatarFromItsAddress)
{
    engine::testing::TempFolder folder;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    // The avatar cache lies under the writable path, which the whole process shares, so it is
    // pointed at the temporary folder here and put back at the end.
    files->setWritablePath(folder.path());
    // Downloaded before: the picture is in the avatar cache, so no network is needed.
    const std::string address = "http://127.0.0.1:1/avatar/lan.png";
    const std::vector<std::uint8_t> pixels(200 * 200 * 4, 200);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRawData(pixels.data(), 200, 200));
    // Saved under the local name derived from the address, the one under which the dialog will
    // look for the picture.
    ASSERT_TRUE(picture.saveToFile(crosspromotion::getLocalUrl(Utils::kAvatarFolder, address)));

    DialogFactory* dialog = open(2, 3, 2, 3, "7+Lan+" + address + "+100+3");
    step(2);
    engine::Sprite* avatar = dialog->getCard().avatar;
    EXPECT_EQ(avatar->getContentSize(), (Size{200, 200}));
    // The scale follows from the picture's own width: 100 / 200 = 0.5.
    EXPECT_FLOAT_EQ(avatar->getScale(), 0.5f) << "shown 100 points wide";
    dialog->remove();
    step(30);
    files->setWritablePath(previous);
}

TEST_F(DialogFactoryTest, ShowAndRemoveWriteTheDialogToTheTrace)
{
    engine::testing::TempFolder folder;
    ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
    DialogFactory* dialog = open(3, 1, 1, 2, "Máy chủ đang bảo trì");
    dialog->show();
    dialog->remove();
    // The second remove() must write nothing: one line for show() and one for the closing make the
    // two expected below.
    dialog->remove();
    // The closing runs to its end with the trace still open, so a further line written when the
    // layer goes would be counted too.
    step(30);
    Trace::close();
    std::ifstream in(folder / "trace.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // Members are searched for as one piece of raw text, which also fixes their order and shows
    // that accented letters are written as they are, not as escapes.
    EXPECT_NE(lines[0].find(R"("event":"dialog","title":"Tiêu đề","content":"Máy chủ đang bảo trì")"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("event":"dialog_closed","title":"Tiêu đề","content":"Máy chủ đang bảo trì")"),
              std::string::npos)
        << lines[1];
}

TEST_F(DialogFactoryTest, HeadingsAreInTheSettingsLanguageWhereTheSheetsHaveThem)
{
    const std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 8, 8);
    engine::SpriteFrame* english = engine::SpriteFrame::createWithTexture(texture, engine::Rect{0, 0, 8, 8});
    // Only the summary's heading gets an English picture here. The profile's has none, so the two
    // checks below cover both the choice and the fallback.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(english, "text_tongket_en.png");
    // The picture ending in "_en" is expected for language 2, so the checks mean something only
    // while that is the setting.
    ASSERT_EQ(Settings::language, 2);
    EXPECT_TRUE(open(4, 2, 3, 3)->getCard().heading->isFrameDisplayed(english));
    EXPECT_TRUE(open(2, 3, 2, 3)->getCard().heading->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tab_thongtincanhan.png")))
        << "no English version: the plain picture";
}
