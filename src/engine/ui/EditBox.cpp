/*
 * Runs a text field from first tap to last key. openKeyboard claims the shared s_editing slot,
 * routes TextInput and key events to this box, and closeKeyboard or the destructor gives them
 * back. Committed text goes into _text and text still being composed into _composition; changes to
 * either end in refreshDisplay, which rebuilds the labels from that state. Setters that narrow
 * what is allowed pass the current text through fitted again, without telling the delegate.
 */
#include "engine/ui/EditBox.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The box that text input goes to; at most one.
EditBox* s_editing = nullptr;

const char* const kPasswordMark = "*";
const char* const kCaret = "|";

} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    return createAutoreleased<EditBox>(size, background);
}

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type)
{
    Scale9Sprite* sprite = Scale9Sprite::create();
    sprite->setPicture(background, type);
    return create(size, sprite);
}

bool EditBox::init()
{
    Widget::init();
    _textArea = BoxClipNode::create();
    _textArea->setCascadeOpacityEnabled(true);
    const TTFConfig font = fontConfig(_fontName, _fontSize);
    _textLabel = Label::createWithTTF(font, "");
    _placeholderLabel = Label::createWithTTF(font, "");
    // Until setPlaceholderFont is called, the placeholder is drawn in the text's initial font.
    _placeholderLabel->setTextColor(Color4B{Color3B::GRAY});
    for (Label* label : {_textLabel.get(), _placeholderLabel.get()}) {
        // Anchored at the left middle, so refreshDisplay can scroll the text by changing x alone.
        label->setAnchorPoint(Vec2{0, 0.5f});
        _textArea->addChild(label);
    }
    decor()->addChild(_textArea);
    _ignoreSize = false;
    setTouchEnabled(true);
    return true;
}

bool EditBox::init(const Size& size, Scale9Sprite* background)
{
    // Must come first: the labels and text area it creates are used by refreshDisplay below.
    init();
    _background = background ? background : Scale9Sprite::create();
    // Z-order -1 keeps the background behind the text area, which was added earlier.
    decor()->addChild(_background, -1);
    setContentSize(size);
    refreshDisplay();
    return true;
}

EditBox::~EditBox()
{
    // The TextInput handlers capture a raw `this`, so they are replaced before the box is gone.
    // The delegate is not told here.
    if (s_editing == this) {
        s_editing = nullptr;
        TextInput::setHandler({});
        TextInput::stop();
    }
}

// ---------------------------------------------------------------- settings

void EditBox::setText(const std::string& text)
{
    _text = fitted(utf8::sanitize(text));
    refreshDisplay();
}

void EditBox::setFont(const std::string& fontName, float fontSize)
{
    _fontName = fontName;
    _fontSize = fontSize;
    _textLabel->setTTFConfig(fontConfig(fontName, fontSize));
    refreshDisplay();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    _placeholderLabel->setString(text);
    refreshDisplay();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize)
{
    _placeholderFontName = fontName;
    _placeholderFontSize = fontSize;
    _placeholderLabel->setTTFConfig(fontConfig(fontName, fontSize));
    refreshDisplay();
}

void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    // Cuts the text already held to the new limit. Raising the limit later does not bring back
    // what was cut.
    setText(_text);
}

void EditBox::setInputFlag(InputFlag flag)
{
    _inputFlag = flag;
    refreshDisplay();
}

void EditBox::setInputMode(InputMode mode)
{
    _inputMode = mode;
    setText(_text);
}

std::string EditBox::fitted(const std::string& text) const
{
    std::string result = text;
    // Line breaks go before the cut so they don't use up the limit: "a\nbc" with a maximum of 3
    // gives "abc", not "ab". Erasing single bytes is sound because these two values never occur
    // inside a multi-byte UTF-8 character.
    if (_inputMode == InputMode::SINGLE_LINE) std::erase_if(result, [](char c) { return c == '\n' || c == '\r'; });
    if (_maxLength > 0) result = utf8::prefix(result, static_cast<std::size_t>(_maxLength));
    return result;
}

// ---------------------------------------------------------------- editing

void EditBox::openKeyboard()
{
    if (_editing) return;
    // The previous box must finish first, since its closeKeyboard clears the handlers and stops
    // TextInput; done after the lines below, that would silence this box.
    if (s_editing) s_editing->closeKeyboard();
    s_editing = this;
    _editing = true;
    TextInput::setHandler([this](const std::string& utf8) { insertText(utf8); },
                          [this](const std::string& utf8) { setComposition(utf8); });
    TextInput::start();

    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) {
        onKey(key, static_cast<const EventKeyboard&>(*event));
    };
    eventDispatcher().addEventListenerWithSceneGraphPriority(_keyListener, this);

    refreshDisplay();
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::onKey(EventKeyboard::KeyCode key, const EventKeyboard& event)
{
    using KeyCode = EventKeyboard::KeyCode;
    if (event.isCtrlDown()) {
        if (key == KeyCode::KEY_V) insertText(Clipboard::getText());
        else if (key == KeyCode::KEY_C && _inputFlag != InputFlag::PASSWORD) Clipboard::setText(_text);
        // With Ctrl held nothing falls through, so Ctrl+Backspace deletes nothing and Ctrl+Enter
        // does not end the editing here.
        return;
    }
    if (key == KeyCode::KEY_BACKSPACE) deleteBackward();
    else if (key == KeyCode::KEY_ENTER) closeKeyboard(EditBoxDelegate::EditBoxEndAction::RETURN);
}

void EditBox::closeKeyboard(EditBoxDelegate::EditBoxEndAction action)
{
    if (!_editing) return;
    // The delegate calls below may drop the last other reference to the box.
    const RefPtr<EditBox> keepAlive(this);
    // Cleared before the delegate is called, so a nested closeKeyboard returns at the guard and
    // the end is reported once.
    _editing = false;
    // Text still being composed is discarded, not added to _text.
    _composition.clear();
    if (s_editing == this) {
        s_editing = nullptr;
        TextInput::setHandler({});
        TextInput::stop();
    }
    if (_keyListener) eventDispatcher().removeEventListener(_keyListener);
    _keyListener = nullptr;
    refreshDisplay();
    if (!_delegate) return;
    _delegate->editBoxEditingDidEndWithAction(this, action);
    if (action == EditBoxDelegate::EditBoxEndAction::RETURN) _delegate->editBoxReturn(this);
}

void EditBox::setComposition(const std::string& utf8)
{
    // Composition that arrives after the editing has ended counts as empty, so it can't reappear
    // in a closed box.
    const std::string composing = _editing ? utf8::sanitize(utf8) : "";
    if (composing == _composition) return;
    _composition = composing;
    refreshDisplay();
}

void EditBox::insertText(const std::string& utf8)
{
    // What the input method composed arrives committed here.
    _composition.clear();
    const std::string before = _text;
    std::string typed = utf8::sanitize(utf8);
    if (_maxLength > 0) {
        const std::size_t used = utf8::length(_text);
        // The comparison guards the unsigned subtraction from wrapping. With a maximum of 5 and
        // "abc" held, room is 2, so typing "defg" leaves "abcde".
        const std::size_t room = used < static_cast<std::size_t>(_maxLength) ? _maxLength - used : 0;
        typed = utf8::prefix(typed, room);
    }
    _text = fitted(_text + typed);
    refreshDisplay();
    // Input that is dropped whole, such as typing into a full box, is not reported as a change.
    if (_text != before && _delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward()
{
    if (_text.empty()) return;
    utf8::popBack(_text);
    refreshDisplay();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::onExit()
{
    // Ends the editing while the box is still whole, so the delegate hears of it with UNKNOWN.
    closeKeyboard();
    Widget::onExit();
}

// ---------------------------------------------------------------- display

void EditBox::refreshDisplay()
{
    std::string shown = _text + _composition;
    if (_inputFlag == InputFlag::PASSWORD) {
        shown.clear();
        // Counts code points rather than bytes, so a two-byte character gets one mark; composed
        // text is masked too.
        for (std::size_t i = utf8::length(_text + _composition); i > 0; --i) shown += kPasswordMark;
    }
    const bool empty = shown.empty();
    // The caret is left out of _shown, so getDisplayedText never returns it.
    _shown = empty ? _placeholderLabel->getString() : shown;
    _textLabel->setString(shown + (_editing ? kCaret : ""));
    // An empty box being edited shows the caret together with the placeholder.
    _textLabel->setVisible(!empty || _editing);
    _placeholderLabel->setVisible(empty);

    // Text wider than the box shows its end while editing, its start otherwise.
    const Size& area = _textArea->getContentSize();
    // The label's width includes the caret. A label 130 wide in an area of 100 overflows by 30, so
    // x becomes -30 while editing and the last 100 points, caret included, are in view.
    const float overflow = std::max(0.f, _textLabel->getContentSize().width - area.width);
    _textLabel->setPosition(_editing ? -overflow : 0, area.height / 2);
    _placeholderLabel->setPosition(0, area.height / 2);
}

void EditBox::onSizeChanged()
{
    const Size& size = getContentSize();
    // The background is null until init(size, background) has set it.
    if (_background) {
        _background->setContentSize(size);
        _background->setPosition(size.width / 2, size.height / 2);
    }
    _textArea->setPosition(kPadding, 0);
    // A width of 200 leaves 190 for text; a box narrower than both paddings gets 0 rather than a
    // negative width. refreshDisplay reads this size, so it runs afterwards.
    _textArea->setContentSize(Size{std::max(0.f, size.width - 2 * kPadding), size.height});
    refreshDisplay();
}

} // namespace engine::ui
