#pragma once

#include "ui/PlayerCard.h"

#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
namespace ui {
class Button;
class EditBox;
class ImageView;
class Layout;
class Text;
} // namespace ui
} // namespace engine

// A modal dialog, built whole by the constructor from four kind numbers:
//
//   frame    1, 3 "frame_caidat.png" at the screen's centre; 2, 4 "user_infor_frame.png" 50
//            points lower, scaled by the visible height / 1280; any other kind builds nothing
//            (no frame, so no title, content, edit box or buttons either)
//   title    1 the title (size 60) with a line under it; any other kind none
//   content  1 the content as text centred in the frame; 2 a player's profile card from a
//            "+"-separated list; 3 the end-of-room summary with the level, 6 without it, from a
//            "."-separated list (see PlayerCard); any other kind none
//   buttons  1 "Yes" (positive, right) and "No" (negative, left); 2 one close button
//            (positive); 3 a back strip above the frame's top-left corner (positive, fires
//            once); any other kind none, so only the caller can close the dialog
//
// While it is on screen the dialog has the keys: the back key (Escape) does what "No", the
// close button or the back strip does (a dialog without buttons only takes it), and nothing
// under the backdrop hears a key.
//
// Typical uses (frame, title, content, buttons), by the names below: a question (kCentredFrame,
// kTitle, kTextContent, kYesNoButtons), a message (the same with kCloseButton), another player's
// profile (kTallFrame, kNoTitle, kProfileContent, kBackStrip), a summary (kTallFrame, kNoTitle,
// kSummaryWithLevel or kSummaryContent, kBackStrip). A non-empty
// placeholder shows an edit box of at most 20 characters near the frame's top; the callbacks get
// its text (empty when it is hidden).
//
// The dialog's layer goes into `parent` at once, the frame on screen at full size and the
// backdrop hidden; show() makes it modal and plays the opening. Texts that come from the
// server may be missing, empty, too long or not valid UTF-8: a missing field reads as empty
// text (0 for a number), bytes that are not UTF-8 are dropped, and text that does not fit its
// place is cut with "...".
//
// Lifetime: create it with new and never delete it. The dialog belongs to its layer and goes
// with it, at the end of remove()'s closing or with the parent when that goes first; a
// callback may call remove() on the dialog it is given and use it until it returns. Main
// thread only.
class DialogFactory {
public:
    // The dialog and the edit box's text.
    using Callback = std::function<void(DialogFactory*, const std::string&)>;

    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr int kMaxInputLength = 20;
    // Names of the "Yes" (or close, or back strip) and "No" buttons in the node tree.
    static constexpr const char* kPositiveButtonName = "dialog_positive";
    static constexpr const char* kNegativeButtonName = "dialog_negative";
    // The kind numbers by what they build (frame kind 1 draws as 3, 2 as 4).
    static constexpr int kNoFrame = 0, kCentredFrame = 3, kTallFrame = 4;
    static constexpr int kNoTitle = 0, kTitle = 1;
    static constexpr int kNoContent = 0, kTextContent = 1, kProfileContent = 2, kSummaryWithLevel = 3,
                         kSummaryContent = 6;
    static constexpr int kNoButtons = 0, kYesNoButtons = 1, kCloseButton = 2, kBackStrip = 3;
    // Frame kinds 2 and 4 are drawn for a screen this many points high.
    static constexpr float kDesignHeight = 1280;

    DialogFactory(engine::Node* parent, int zOrder, const std::string& title, const std::string& content,
                  const std::string& placeholder, int frameKind, int titleKind, int contentKind, int buttonKind,
                  Callback positive, Callback negative);

    // Makes the backdrop visible (every touch outside the dialog stops there) and opens the
    // frame: a fade-in over 0.3 s while it grows from 0.4 of its size with a back-out over 0.25 s.
    // Does nothing once remove() has been called.
    void show();
    // Hides the backdrop, stops the buttons and the edit box at once (nothing fires twice), then
    // closes the frame: a fade-out over 0.25 s while it shrinks to nothing with a back-in over
    // 0.3 s; then the layer and everything on it go. Later calls do nothing.
    void remove();

    // Touch handlers of the buttons of kinds 1 and 2: a press dims the button to opacity 80,
    // a release inside restores it, clicks and calls the callback; a cancel only restores it.
    void positiveSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void negativeSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Layer* getLayer() const { return _layer; }
    engine::ui::ImageView* getBackdrop() const { return _backdrop; }
    // nullptr for a frame kind outside 1 to 4.
    engine::Sprite* getFrame() const { return _frame; }
    // nullptr unless title kind 1.
    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Sprite* getTitleLine() const { return _titleLine; }
    // nullptr unless content kind 1.
    engine::ui::Text* getContentLabel() const { return _contentLabel; }
    // Empty unless content kind 2, 3 or 6.
    const PlayerCard& getCard() const { return _card; }
    engine::ui::EditBox* getEditBox() const { return _editBox; }
    // The buttons of the button kind, nullptr where it has none; for kind 3 the positive button
    // is the back button on the strip.
    engine::ui::Button* getPositiveButton() const { return _positiveButton; }
    engine::ui::Button* getNegativeButton() const { return _negativeButton; }
    engine::ui::Layout* getBackStrip() const { return _backStrip; }

private:
    friend struct std::default_delete<DialogFactory>;
    ~DialogFactory() = default;

    void buildFrame(int frameKind);
    void buildTitle(const std::string& title);
    // The text area; its text is set once the rest is built, cut to messageRoom().
    void buildMessage();
    // The height of the band around the frame's centre that the title's line, the edit box and
    // the buttons leave free: a long message is cut to it so that it never runs under them.
    float messageRoom() const;
    void buildEditBox(const std::string& placeholder);
    void buildButtons(int buttonKind);
    void buildBackStrip();
    // The back key while the dialog is on screen and not closing (see the constructor's table).
    void listenForBackKey(int buttonKind);
    // A titled button `lift` points above the frame's bottom edge: on the centre line for `side`
    // 0, or 25 points right (1) or left (-1) of it.
    engine::ui::Button* addButton(const std::string& normal, const std::string& pressed, const std::string& titleKey,
                                  const engine::Color4B& outline, float side, float lift);
    void onBackTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onButtonTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, const Callback& callback);
    // Clicks and calls `callback` with the edit box's text, keeping the layer (and so this
    // dialog) alive until it returns, whatever the callback removes.
    void fire(const Callback& callback);

    Callback _negative;
    Callback _positive;
    engine::ui::ImageView* _backdrop = nullptr;
    engine::ui::Text* _contentLabel = nullptr;
    engine::Label* _titleLabel = nullptr;
    engine::Sprite* _titleLine = nullptr;
    engine::ui::EditBox* _editBox = nullptr;
    engine::Sprite* _frame = nullptr;
    engine::Layer* _layer = nullptr;

    PlayerCard _card;
    engine::ui::Button* _positiveButton = nullptr;
    engine::ui::Button* _negativeButton = nullptr;
    engine::ui::Layout* _backStrip = nullptr;
    // The frame's scale at rest (kinds 2 and 4 fit the screen's height).
    float _frameScale = 1;
    bool _removing = false;
};
