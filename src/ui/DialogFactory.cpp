/*
 * Builds a modal dialog and carries the player's answer to a callback. The constructor assembles
 * everything under one layer: a backdrop that blocks touches, then a frame holding title, message
 * or card, edit box and buttons. show reveals it, and remove plays the closing motion and takes
 * the layer down, which destroys the dialog as well. Buttons and the back key both answer through
 * fire, which runs the callback but does not close anything: the callback has to call remove. Most
 * parts are optional, so their pointers are tested before use.
 */
#include "ui/DialogFactory.h"

#include "audio/AudioManager.h"

#include "texts/ConstString.h"
#include "ui/PanelMotion.h"
#include "trace/Trace.h"
#include "utils/Utils.h"

#include "engine/Director.h"
#include "engine/action/Ease.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FormKeys.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ui::TextureResType;
using engine::ui::Widget;

constexpr float kTitleFontSize = 60;
constexpr float kContentFontSize = 30;
constexpr float kButtonFontSize = 30;
constexpr float kEditFontSize = 30;
const engine::Size kEditSize{250, 40};
// Button titles are outlined in a dark shade of their button, so white reads on light green.
constexpr int kButtonOutlineWidth = 2;
const engine::Color4B kGreenOutline{38, 96, 12, 255};
const engine::Color4B kRedOutline{128, 24, 24, 255};
// A deep blue edge lifts the title off the frame's highlight.
constexpr int kTitleOutlineWidth = 2;
const engine::Color4B kTitleOutline{8, 44, 84, 255};
// More than a message box can ever show; a longer text is cut before it is laid out.
constexpr std::size_t kMaxContentCharacters = 1000;
// Least space between a message and the title's line, the edit box or the buttons.
constexpr float kMessageGap = 10;


// The dialog's layer owns the dialog, so the dialog goes when the layer does.
class DialogLayer : public engine::Layer {
public:
    std::unique_ptr<DialogFactory> dialog;
};

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// `content` as `label` lays it out in its text area, cut to the lines that fit `height`; the
// last line kept ends in "...".
std::string fitToHeight(engine::ui::Text* label, const std::string& content, float height)
{
    // Setting the text makes the label break it into the lines read below. The label is left
    // holding this longer text, so the caller has to set the returned one.
    label->setString(engine::ui::utf8::prefix(content, kMaxContentCharacters));
    const engine::Label* renderer = label->getVirtualRenderer();
    const std::vector<std::string>& lines = renderer->getLines();
    const float lineHeight = renderer->getLineHeight();
    // Guards the division below.
    if (lineHeight <= 0) return label->getString();
    // Only whole lines count, and at least one is kept: height 100 with lines of 36 gives 2, and
    // height 0 still gives 1.
    const auto fitting = static_cast<std::size_t>(std::max(1.0f, std::floor(height / lineHeight)));
    if (lines.size() <= fitting) return label->getString();

    std::string shown;
    for (std::size_t i = 0; i + 1 < fitting; ++i) shown += lines[i] + "\n";
    // The last line kept says that more follows: " ..." after it, or "..." where it is cut.
    const std::string& last = lines[fitting - 1];
    const float space = Utils::sizeWithFont(" ", DialogFactory::kFont, kContentFontSize).width;
    const std::string cut =
        Utils::checkLengthOfString(last, DialogFactory::kFont, kContentFontSize, label->getTextAreaSize().width - space);
    // An unchanged `cut` means the last line was short enough to stay whole, so the dots are added
    // here.
    return shown + (cut == last ? last + " ..." : cut);
}

// "dialog" when one opens, "dialog_closed" when it starts closing.
void traceDialog(const char* event, const std::string& title, const std::string& content)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("title", rapidjson::Value(title.c_str(), allocator), allocator);
    fields.AddMember("content", rapidjson::Value(content.c_str(), allocator), allocator);
    Trace::write(event, fields);
}

} // namespace

// The kind numbers choose the parts. A frameKind outside 1 to 4 gives no frame and so no content;
// titleKind 1 gives a title; contentKind 1 gives a message, 2 a profile card, 3 or 6 a summary
// card. Create the dialog with new and do not delete it, since its layer takes ownership.
DialogFactory::DialogFactory(engine::Node* parent, int zOrder, const std::string& title, const std::string& content,
                             const std::string& placeholder, int frameKind, int titleKind, int contentKind,
                             int buttonKind, Callback positive, Callback negative)
    : _negative(std::move(negative)), _positive(std::move(positive))
{
    DialogLayer* layer = engine::createAutoreleased<DialogLayer>();
    // From here on the dialog lives exactly as long as the layer holds it.
    layer->dialog.reset(this);
    layer->setCascadeOpacityEnabled(true);
    _layer = layer;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 middle{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};

    _backdrop = engine::ui::ImageView::create("marquee.png", TextureResType::PLIST);
    _backdrop->setScale9Enabled(true);
    _backdrop->setContentSize(visible);
    _backdrop->setTouchEnabled(true);
    // The backdrop covers the visible area and keeps touches from reaching what lies under the
    // dialog.
    _backdrop->setSwallowTouches(true);
    _backdrop->setPosition(middle);
    // Hidden until show, so a dialog that is built but not yet shown does not block the screen.
    _backdrop->setVisible(false);

    buildFrame(frameKind);
    if (_frame) {
        // The tall frames sit 50 lower than the middle; the back strip, where there is one, stands
        // above the frame's top edge.
        _frame->setPosition(frameKind == 2 || frameKind == 4 ? middle - engine::Vec2{0, 50} : middle);
        if (titleKind == 1) buildTitle(engine::ui::utf8::sanitize(title));
        if (contentKind == 1) buildMessage();
        if (contentKind == 2) _card = PlayerCard::buildProfile(_frame, content);
        if (contentKind == 3 || contentKind == 6) _card = PlayerCard::buildSummary(_frame, content, contentKind == 3);
        buildEditBox(placeholder);
        buildButtons(buttonKind);
        // The message is filled in last because messageRoom measures the title line, edit box and
        // buttons, which have to be in place by then.
        if (_contentLabel) {
            _contentLabel->setString(fitToHeight(_contentLabel, engine::ui::utf8::sanitize(content), messageRoom()));
        }
    }

    // Added before the frame so that the frame is drawn over it.
    _layer->addChild(_backdrop);
    engine::ui::addKeyShield(_backdrop);
    if (_frame) {
        _layer->addChild(_frame);
        listenForBackKey(buttonKind);
    }
    if (parent) parent->addChild(_layer, zOrder);
}

void DialogFactory::listenForBackKey(int buttonKind)
{
    // The back key answers the dialog on top as its way out does: "No" for a question, the close
    // button or the back strip otherwise. A dialog without buttons only takes the key, so that
    // nothing under it opens meanwhile.
    auto* back = engine::EventListenerBack::create([this, buttonKind] {
        // While the dialog is closing it no longer takes the key.
        if (_removing) return false;
        if (buttonKind == kYesNoButtons || buttonKind == kCloseButton || buttonKind == kBackStrip) {
            // Without a callback the key closes the dialog itself, whereas a button without one
            // only plays its click.
            const Callback& answer = buttonKind == kYesNoButtons ? _negative : _positive;
            if (answer) {
                fire(answer);
            } else {
                remove();
            }
        }
        return true;
    });
    engine::Stage::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(back, _frame);
}

// Kinds 2 and 4 use the tall picture, 1 and 3 the other. Any other kind leaves _frame null, which
// the constructor, show and remove each check.
void DialogFactory::buildFrame(int frameKind)
{
    if (frameKind < 1 || frameKind > 4) return;
    const bool tall = frameKind == 2 || frameKind == 4;
    _frame = engine::Sprite::createWithSpriteFrameName(tall ? "user_infor_frame.png" : "frame_caidat.png");
    _frame->setCascadeOpacityEnabled(true);
    // The tall frame grows with the screen: a visible height of 1.5 times kDesignHeight gives
    // scale 1.5. Its children are placed in the frame's unscaled size and scale along with it.
    if (tall) _frameScale = engine::Director::getInstance()->getVisibleSize().height / kDesignHeight;
    _frame->setScale(_frameScale);
}

// Needs _frame. The line's place follows the title's: in a frame 500 high, a title 70 high is put
// at 500 - 70 - 15 = 415 and the line at 365. messageRoom later takes the line as the upper limit
// for the message.
void DialogFactory::buildTitle(const std::string& title)
{
    const engine::Size frame = _frame->getContentSize();
    _titleLabel = engine::Label::createWithTTF(title, kFont, kTitleFontSize);
    _titleLabel->setTextColor(engine::Color4B::WHITE);
    _titleLabel->enableOutline(kTitleOutline, kTitleOutlineWidth);
    _titleLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    _titleLabel->setMaxLineWidth(frame.width - 50);
    _titleLabel->setCascadeOpacityEnabled(true);
    _titleLabel->setPosition(frame.width * 0.5f, frame.height - _titleLabel->getContentSize().height - 15);
    _frame->addChild(_titleLabel);

    _titleLine = engine::Sprite::createWithSpriteFrameName("line3.png");
    _titleLine->setPosition(frame.width * 0.5f, _titleLabel->getPositionY() - 50);
    _frame->addChild(_titleLine);
}

// Creates the label empty, with 50 of margin on each side. It is centred on the frame both ways,
// which messageRoom relies on.
void DialogFactory::buildMessage()
{
    const engine::Size frame = _frame->getContentSize();
    _contentLabel = engine::ui::Text::create("", kFont, kContentFontSize);
    _contentLabel->ignoreContentAdaptWithSize(false);
    _contentLabel->setTextAreaSize({frame.width - 100, frame.height - 100});
    _contentLabel->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    _contentLabel->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    _contentLabel->setAnchorPoint({0.5f, 0.5f});
    _contentLabel->setPosition({frame.width * 0.5f, frame.height * 0.5f});
    _frame->addChild(_contentLabel);
}

// Height the message may take without touching its neighbours. As it is centred, it grows equally
// up and down, so the tighter side counts twice. In a frame 500 high with the title line's lower
// edge at 360 and the buttons' upper edge at 110, top is 350 and bottom 120; the distances from
// 250 are 100 and 130, so the room is 200.
float DialogFactory::messageRoom() const
{
    const engine::Size frame = _frame->getContentSize();
    const float centre = frame.height * 0.5f;
    float top = frame.height - 50, bottom = 50;
    auto bottomOf = [](const engine::Node* node) { return node->getPositionY() - node->getContentSize().height * 0.5f; };
    auto topOf = [](const engine::Node* node) { return node->getPositionY() + node->getContentSize().height * 0.5f; };
    if (_titleLine) top = std::min(top, bottomOf(_titleLine) - kMessageGap);
    // buildEditBox must have run, since _editBox is read without a null test. A hidden box takes
    // no room.
    if (_editBox->isVisible()) top = std::min(top, bottomOf(_editBox) - kMessageGap);
    for (const engine::ui::Button* button : {_positiveButton, _negativeButton}) {
        // The back strip's button is a child of the strip, so its coordinates are not the frame's
        // and it is left out.
        if (button && button->getParent() == _frame) bottom = std::max(bottom, topOf(button) + kMessageGap);
    }
    // A neighbour reaching past the centre would make this negative. Zero still lets fitToHeight
    // keep one line.
    return std::max(0.0f, 2 * std::min(top - centre, centre - bottom));
}

// The box is created in every framed dialog, with or without a placeholder, because messageRoom
// asks whether it is visible. Its upper edge lies 50 below the frame's top, so at a height of 40
// its centre is 70 below.
void DialogFactory::buildEditBox(const std::string& placeholder)
{
    const engine::Size frame = _frame->getContentSize();
    _editBox = engine::ui::EditBox::create(kEditSize, "frame_button.png", TextureResType::PLIST);
    _editBox->setPosition({frame.width * 0.5f, frame.height - kEditSize.height * 0.5f - 50});
    _editBox->setFont(kFont, kEditFontSize);
    _editBox->setFontColor(engine::Color4B::WHITE);
    _editBox->setCascadeOpacityEnabled(true);
    _editBox->setPlaceholderFont(kFont, kEditFontSize);
    _editBox->setPlaceHolder(engine::ui::utf8::sanitize(placeholder));
    _editBox->setPlaceholderFontColor(engine::Color3B::GRAY);
    _editBox->setMaxLength(kMaxInputLength);
    _editBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _editBox->setInputMode(engine::ui::EditBox::InputMode::ANY);
    _editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // An empty placeholder means the dialog asks for no input.
    _editBox->setVisible(!placeholder.empty());
    _frame->addChild(_editBox);
}

// `side` is 1 for right of the middle, -1 for left and 0 for centred; `lift` is the height of the
// button's lower edge above the frame's. `titleKey` is looked up in the game's texts, not shown as
// it is.
engine::ui::Button* DialogFactory::addButton(const std::string& normal, const std::string& pressed,
                                             const std::string& titleKey, const engine::Color4B& outline, float side,
                                             float lift)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, pressed, TextureResType::PLIST);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(kButtonFontSize);
    button->setTitleText(text(titleKey));
    button->getTitleLabel()->enableOutline(outline, kButtonOutlineWidth);
    const engine::Size size = button->getContentSize();
    // Two buttons 200 wide get centres 125 either side of the middle, which leaves a gap of 50
    // between them.
    button->setPosition({_frame->getContentSize().width * 0.5f + side * (size.width * 0.5f + 25), size.height * 0.5f + lift});
    _frame->addChild(button);
    return button;
}

// Kind 1 gives Yes on the right and No on the left, 2 a single close button, 3 the back strip, and
// any other kind no buttons. The close button and the back strip both answer through _positive.
void DialogFactory::buildButtons(int buttonKind)
{
    ConstString* texts = ConstString::getInstance();
    if (buttonKind == 1) {
        _positiveButton = addButton("button3_normal.png", "button3_click.png", texts->Yes, kGreenOutline, 1, 50);
        _negativeButton = addButton("button4_normal.png", "button4_click.png", texts->No, kRedOutline, -1, 50);
        _negativeButton->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            negativeSelected(sender, type);
        });
    } else if (buttonKind == 2) {
        _positiveButton = addButton("button3_normal.png", "button3_click.png", texts->CloseDialog, kGreenOutline, 0, 40);
    } else if (buttonKind == 3) {
        buildBackStrip();
        // The strip names and connects its own button, so the shared steps below must not run for
        // it.
        return;
    } else {
        return;
    }
    // Named so that scripted runs can press them.
    _positiveButton->setName(kPositiveButtonName);
    if (_negativeButton) _negativeButton->setName(kNegativeButtonName);
    _positiveButton->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        positiveSelected(sender, type);
    });
}

// Puts a back button on a strip above the frame's top edge. The strip is the frame's child, so it
// moves, scales and closes with it. The button is stored as _positiveButton, so remove disables it
// like any other.
void DialogFactory::buildBackStrip()
{
    _backStrip = engine::ui::Layout::create();
    _backStrip->setBackGroundImage("button2_normal.png", TextureResType::PLIST);
    _backStrip->setPosition({10, _frame->getContentSize().height + 70});
    _frame->addChild(_backStrip);

    _positiveButton = engine::ui::Button::create("button2_back.png", "button2_back.png", "button2_back.png",
                                                 TextureResType::PLIST);
    const engine::Size strip = _backStrip->getContentSize();
    _positiveButton->setPosition({strip.width * 0.5f, strip.height * 0.5f});
    _positiveButton->setName(kPositiveButtonName);
    _positiveButton->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onBackTouch(sender, type);
    });
    _backStrip->addChild(_positiveButton);
}

void DialogFactory::show()
{
    // Without a frame nothing could ever close the dialog, so it must not block the screen.
    if (!_frame || _removing) return;
    // Traces what the labels hold, so a long message appears as cut to fit, and a dialog showing a
    // card has empty content.
    traceDialog("dialog", _titleLabel ? _titleLabel->getString() : "", _contentLabel ? _contentLabel->getString() : "");
    _backdrop->setVisible(true);
    playPanelOpening(_frame, _frameScale);
}

// Starts the closing once; later calls do nothing. The frame stays on screen until its motion
// ends, so the dialog still exists for a while after this returns.
void DialogFactory::remove()
{
    if (_removing) return;
    _removing = true;
    traceDialog("dialog_closed", _titleLabel ? _titleLabel->getString() : "",
                _contentLabel ? _contentLabel->getString() : "");
    // The screen underneath can be used again at once, without waiting for the closing motion.
    _backdrop->setVisible(false);
    // A second press during the closing motion would otherwise answer the dialog twice.
    for (Widget* widget : {static_cast<Widget*>(_positiveButton), static_cast<Widget*>(_negativeButton),
                           static_cast<Widget*>(_editBox)}) {
        if (widget) widget->setTouchEnabled(false);
    }
    if (_editBox) _editBox->closeKeyboard();

    // Captures the layer and not `this`, because taking the layer down destroys the dialog and its
    // members.
    engine::Layer* layer = _layer;
    auto takeDown = [layer] {
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
    };
    if (!_frame) {
        // With no frame there is nothing to animate. The dialog may be gone after this call, so
        // return without touching a member.
        takeDown();
        return;
    }
    // Stops an opening motion still under way, which would otherwise work against the closing one.
    _frame->stopAllActions();
    _frame->runAction(engine::Sequence::create(panelClosing(), engine::CallFunc::create(takeDown)));
}

void DialogFactory::positiveSelected(engine::Ref* sender, Widget::TouchEventType type)
{
    onButtonTouch(sender, type, _positive);
}

void DialogFactory::negativeSelected(engine::Ref* sender, Widget::TouchEventType type)
{
    onButtonTouch(sender, type, _negative);
}

// Dims the button while it is held and runs `callback` only when the touch ends on it; a cancelled
// touch just restores the look.
void DialogFactory::onButtonTouch(engine::Ref* sender, Widget::TouchEventType type, const Callback& callback)
{
    auto* button = static_cast<Widget*>(sender);
    switch (type) {
    case Widget::TouchEventType::BEGAN: button->setOpacity(80); break;
    case Widget::TouchEventType::CANCELED: button->setOpacity(255); break;
    case Widget::TouchEventType::ENDED:
        // Restored before the callback, which may close the dialog.
        button->setOpacity(255);
        fire(callback);
        break;
    case Widget::TouchEventType::MOVED: break;
    }
}

// Shows the press by swapping the strip's picture, where the other buttons change their opacity.
void DialogFactory::onBackTouch(engine::Ref* sender, Widget::TouchEventType type)
{
    switch (type) {
    case Widget::TouchEventType::BEGAN: _backStrip->setBackGroundImage("button2_click.png", TextureResType::PLIST); break;
    case Widget::TouchEventType::CANCELED:
        _backStrip->setBackGroundImage("button2_normal.png", TextureResType::PLIST);
        break;
    case Widget::TouchEventType::ENDED:
        _backStrip->setBackGroundImage("button2_normal.png", TextureResType::PLIST);
        // The strip answers once: its button takes no further touch, so _positive is expected to
        // close the dialog.
        static_cast<Widget*>(sender)->setTouchEnabled(false);
        fire(_positive);
        break;
    case Widget::TouchEventType::MOVED: break;
    }
}

// The one way an answer leaves the dialog. The callback gets the dialog and the edit box's text,
// or an empty string where there is no box. The click sounds even when no callback was given.
void DialogFactory::fire(const Callback& callback)
{
    AudioManager::getInstance()->playSound(SoundName::CLICK);
    if (!callback) return;
    // The layer owns the dialog, so this reference keeps both alive if the callback takes the
    // layer down. It is released on return and may then destroy the dialog, so nothing after the
    // call may use a member.
    const engine::RefPtr<engine::Layer> keepAlive(_layer);
    // `callback` refers to a member of the dialog. Running a copy keeps the function intact even
    // if that member changes during the call.
    const Callback call = callback;
    call(this, _editBox ? _editBox->getText() : std::string());
}
