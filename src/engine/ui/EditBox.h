#pragma once

#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/ui/ClipBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class EditBox;

// What an edit box tells its owner. Every call has an empty default.
class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // After every change made by typing (not by setText).
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    // RETURN when Enter ended the editing, UNKNOWN when something else did.
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    // Enter was pressed; follows editBoxEditingDidEndWithAction(RETURN).
    virtual void editBoxReturn(EditBox*) {}
};

// A one-box text field on a nine-slice background. A tap (released inside) starts editing:
// text input goes on (the window shows typed text through TextInput, on-screen keyboards
// appear where there are any), typed text is appended, Backspace deletes one character and
// Enter ends the editing. What an input method is composing shows after the text until it is
// committed. Ctrl+V appends the clipboard's text as if typed, and Ctrl+C copies the text to
// the clipboard, except from a password box. Only one box edits at a time: starting another
// ends this one, as does leaving the stage. Tab order and Enter as a form's button come from
// the form (ui/FormKeys.h).
//
// The text is UTF-8 and never longer than the maximum length in characters (code points): what
// does not fit is dropped whole, and bytes that are not valid UTF-8 are dropped. In single-line
// mode line breaks are dropped. A password box shows one "*" per character and keeps the text.
// The placeholder, in its own font and colour, shows while the text is empty. The capitalising
// flags, the input modes other than single-line and the return type are hints for on-screen
// keyboards; a desktop keyboard types what the player types. Touch is on.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    // Gap between the box's edges and the text, in points.
    static constexpr float kPadding = 5;

    // The background is stretched to `size` with its cap insets.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    static EditBox* create(const Size& size, const std::string& background, TextureResType type = TextureResType::LOCAL);

    bool init() override;
    bool init(const Size& size, Scale9Sprite* background);

    // Cut to the maximum length; does not call the delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName) { setFont(fontName, _fontSize); }
    void setFontSize(float fontSize) { setFont(_fontName, fontSize); }
    void setFontColor(const Color4B& color) { _textLabel->setTextColor(color); }
    void setFontColor(const Color3B& color) { setFontColor(Color4B{color}); }
    const Color4B& getFontColor() const { return _textLabel->getTextColor(); }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholderLabel->getString(); }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName) { setPlaceholderFont(fontName, _placeholderFontSize); }
    void setPlaceholderFontSize(float fontSize) { setPlaceholderFont(_placeholderFontName, fontSize); }
    void setPlaceholderFontColor(const Color4B& color) { _placeholderLabel->setTextColor(color); }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B{color}); }
    const Color4B& getPlaceholderFontColor() const { return _placeholderLabel->getTextColor(); }

    // In characters; 0 or less means no limit (the default). Cuts the current text.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return _inputMode; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not owned: the delegate must outlive the box or be cleared first.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    void openKeyboard();
    // Ends the editing, reporting `action` to the delegate.
    void closeKeyboard(EditBoxDelegate::EditBoxEndAction action = EditBoxDelegate::EditBoxEndAction::UNKNOWN);
    bool isEditing() const { return _editing; }

    // What typing does while this box edits; the window's text input and tests call these.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // An input method's text not yet committed; "" when it has none.
    void setComposition(const std::string& utf8);
    const std::string& getComposition() const { return _composition; }

    // What the box shows: the text (masked for passwords) or the placeholder.
    const std::string& getDisplayedText() const { return _shown; }
    Scale9Sprite* getBackground() const { return _background.get(); }

    void onExit() override;

protected:
    ~EditBox() override;
    void onReleasedInside() override { openKeyboard(); }
    void onSizeChanged() override;

private:
    void onKey(EventKeyboard::KeyCode key, const EventKeyboard& event);
    std::string fitted(const std::string& text) const;
    void refreshDisplay();

    RefPtr<Scale9Sprite> _background;
    RefPtr<BoxClipNode> _textArea;
    RefPtr<Label> _textLabel, _placeholderLabel;
    RefPtr<EventListenerKeyboard> _keyListener;

    std::string _text;
    std::string _composition;
    std::string _shown;
    std::string _fontName, _placeholderFontName;
    float _fontSize = 20, _placeholderFontSize = 20;
    int _maxLength = 0;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    InputMode _inputMode = InputMode::ANY;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

} // namespace engine::ui
