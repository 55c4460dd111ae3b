/*
 * Lets the player see an invite code, enter a friend's code and read how inviting works. Two pages
 * lie at the same spot over the board's page frame, and showTab shows one and hides the other. The
 * help page is built once, while fillCodePage empties and rebuilds the code page from its argument
 * and from Info. The entry box and its OK button exist only when Info::CCIC is set, and OK leads
 * to submitCode, which sends the typed text to the server.
 */
#include "scenes/lobby/InviteCodeLayer.h"

#include "scenes/lobby/LobbyRequests.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "utils/Utils.h"

#include "engine/action/ScaleActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <array>

namespace {

using engine::ui::TextureResType;

constexpr const char* kFont = PanelFrame::kFont;
// The page frame's right edge is this far inside the board's; the tabs stand left of it, the
// code tab this far above the board's middle, the help tab this much lower than its height.
constexpr float kPageFrameInset = 40;
constexpr float kTabRise = 20;
constexpr float kTabGap = 40;
// The help texts: their size, their boxes' heights in order, and their margin.
constexpr float kHelpSize = 25;
constexpr std::array<float, InviteCodeLayer::kHelpTexts> kHelpHeights{80, 120, 40, 120, 80, 80, 80, 120};
constexpr float kHelpMargin = 10;
// Equal to the first entry of kHelpHeights. buildHelpPage takes it off the page's height to find
// the first box's bottom, so a change to that entry has to be made here too.
constexpr float kHelpTop = 80;
// The code page: its texts, the code itself, the box for a friend's code and the OK button.
constexpr float kCodeTextSize = 30;
// Both sides together, so 20 on each; kHelpMargin, in contrast, is the margin of one side.
constexpr float kCodeMargin = 40;
constexpr float kCodeSize = 45;
const engine::Color4B kCodeColour{255, 240, 1, 255};
const engine::Color4B kYellow{255, 241, 1, 255};
const engine::Size kCodeBoxSize{257, 67};
constexpr float kPlaceholderSize = 28;
constexpr int kMaxCodeLength = 20;
constexpr float kOkPressedScale = 0.9f;
constexpr float kOkSeconds = 0.1f;
constexpr float kOkLift = 20;

// Takes a ConstString key, not the words to show.
std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// The fixed area is what the text wraps in and what its alignment refers to, so callers can place
// a text without measuring it.
engine::ui::Text* boxedText(const std::string& shown, float size, const engine::Size& box)
{
    engine::ui::Text* label = engine::ui::Text::create(shown, kFont, size);
    label->setTextAreaSize(box);
    label->setCascadeOpacityEnabled(true);
    return label;
}

} // namespace

InviteCodeLayer* InviteCodeLayer::create(LobbyHost& host) { return engine::createAutoreleased<InviteCodeLayer>(host); }

// The order matters: the pages are added to the panel's frame, the tabs are placed beside the page
// frame, and showTab touches the heading, both tabs and both pages. The code page starts out in
// its form without a code of the player's own.
bool InviteCodeLayer::init(LobbyHost& host)
{
    if (!LobbyPanel::init(host)) return false;
    PanelFrame::Look look;
    look.picture = "board_bg.png";
    look.heading = text(ConstString::getInstance()->InputCode1);
    look.lights = PanelFrame::Lights::kCentred;
    look.backName = "invite_back";
    _panel = PanelFrame::build(host, this, look, [this] { back(); });

    engine::Sprite* board = _panel.frame;
    const engine::Size size = board->getContentSize();
    engine::Sprite* pageFrame = engine::Sprite::createWithSpriteFrameName("frame_board.png");
    pageFrame->setCascadeOpacityEnabled(true);
    pageFrame->setPosition(size.width - kPageFrameInset - pageFrame->getContentSize().width / 2, size.height / 2);
    board->addChild(pageFrame);
    _codePage = addPage(pageFrame);
    _helpPage = addPage(pageFrame);
    buildHelpPage();
    buildTabs(pageFrame);
    showTab(true);
    fillCodePage(false);
    return true;
}

// The page is a sibling of the page frame, not its child, and copies its size and centre.
// Positions inside a page therefore count from the frame's lower left corner.
engine::Node* InviteCodeLayer::addPage(const engine::Sprite* pageFrame)
{
    engine::Node* page = engine::Node::create();
    page->setContentSize(pageFrame->getContentSize());
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition(pageFrame->getPosition());
    page->setCascadeOpacityEnabled(true);
    _panel.frame->addChild(page);
    return page;
}

// Stacks the texts downwards with no gap between their boxes. Each is anchored at its lower left
// corner, so y is a box's bottom.
void InviteCodeLayer::buildHelpPage()
{
    ConstString* texts = ConstString::getInstance();
    const std::string* keys[kHelpTexts] = {&texts->TextHelp1, &texts->TextHelp2, &texts->TextHelp3, &texts->TextHelp4,
                                           &texts->TextHelp5, &texts->TextHelp6, &texts->TextHelp7, &texts->TextHelp8};
    const engine::Size page = _helpPage->getContentSize();
    // The first box, 80 high, has its bottom 90 below the page's top, which leaves the margin of
    // 10 above it.
    float y = page.height - kHelpTop - kHelpMargin;
    for (int i = 0; i < kHelpTexts; ++i) {
        const float height = kHelpHeights[static_cast<std::size_t>(i)];
        // Moving down by the box's own height puts its top on the bottom of the box before it. The
        // second box, 120 high, reaches from 90 to 210 below the page's top, and the last one ends
        // at 730.
        if (i > 0) y -= height;
        engine::ui::Text* help = boxedText(text(*keys[i]), kHelpSize, {page.width - 2 * kHelpMargin, height});
        help->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
        help->setTextVerticalAlignment(engine::TextVAlignment::TOP);
        help->setAnchorPoint({0, 0});
        help->setPosition({kHelpMargin, y});
        // The questions in yellow, their answers in white.
        if (i % 2 == 0) help->setTextColor(kYellow);
        _helpPage->addChild(help);
    }
}

void InviteCodeLayer::buildTabs(const engine::Sprite* pageFrame)
{
    // The three button states share one picture, because here the picture tells which tab is open
    // and not whether it is pressed. showTab changes all three at once.
    _codeTab = engine::ui::Button::create("tabnhapcode_on.png", "tabnhapcode_on.png", "tabnhapcode_on.png",
                                          TextureResType::PLIST);
    _helpTab = engine::ui::Button::create("tabtrogiup_off.png", "tabtrogiup_off.png", "tabtrogiup_off.png",
                                          TextureResType::PLIST);
    const engine::Size tab = _codeTab->getContentSize();
    // The tabs' right edge touches the page frame's left edge.
    const float x = pageFrame->getPositionX() - pageFrame->getContentSize().width / 2 - tab.width / 2;
    // The code tab's lower edge is 20 above the board's middle. The help tab's centre is one tab
    // height and 40 lower, so its upper edge is 20 below the middle and the gap is centred there.
    const float codeY = _panel.frame->getContentSize().height / 2 + tab.height / 2 + kTabRise;
    _codeTab->setPosition(x, codeY);
    _helpTab->setPosition(x, codeY - tab.height - kTabGap);
    _codeTab->setName("tab_code");
    _helpTab->setName("tab_help");
    for (const bool code : {true, false}) {
        engine::ui::Button* tabButton = code ? _codeTab : _helpTab;
        _panel.frame->addChild(tabButton);
        LobbyHost::ButtonTouch touch;
        touch.action = [this, code] { showTab(code); };
        touch.ripples = false;
        host().addButtonTouch(tabButton, std::move(touch));
    }
}

// Only visibility changes, so switching tabs does not rebuild the entry box on the code page.
void InviteCodeLayer::showTab(bool code)
{
    ConstString* texts = ConstString::getInstance();
    _panel.setHeading(text(code ? texts->InputCode1 : texts->InputCode4));
    const char* codePicture = code ? "tabnhapcode_on.png" : "tabnhapcode_off.png";
    const char* helpPicture = code ? "tabtrogiup_off.png" : "tabtrogiup_on.png";
    _codeTab->loadTextures(codePicture, codePicture, codePicture, TextureResType::PLIST);
    _helpTab->loadTextures(helpPicture, helpPicture, helpPicture, TextureResType::PLIST);
    _codePage->setVisible(code);
    _helpPage->setVisible(!code);
}

// Adds a centred text to the code page; y is the middle of its box, not an edge. The texts go away
// with the page's other children at the next fillCodePage.
void InviteCodeLayer::addCodeText(const std::string& shown, float y, float boxHeight, bool yellow)
{
    const engine::Size page = _codePage->getContentSize();
    engine::ui::Text* label = boxedText(shown, kCodeTextSize, {page.width - kCodeMargin, boxHeight});
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setPosition({page.width / 2, y});
    if (yellow) label->setTextColor(kYellow);
    _codePage->addChild(label);
}

// Can be called again whenever the state changes: it starts from an empty page, so nothing is
// doubled, but a code being typed is lost with the old box.
void InviteCodeLayer::fillCodePage(bool hasCode)
{
    _codePage->removeAllChildren();
    // Both pointed to children just removed, and they stay null if no entry is built below.
    _codeBox = nullptr;
    _ok = nullptr;
    ConstString* texts = ConstString::getInstance();
    const engine::Size page = _codePage->getContentSize();
    if (hasCode) {
        // The title's box is 80 high around this line, and the code is centred 80 lower, at 180
        // below the page's top.
        const float titleY = page.height - 100;
        addCodeText(text(texts->TitleInput1), titleY, 80, false);
        const std::string spaced = engine::ui::utf8::sanitize(Utils::iterlaceOfString(Info::INVITE_CODE));
        engine::Label* code = engine::Label::createWithTTF(spaced, kFont, kCodeSize);
        code->setTextColor(kCodeColour);
        code->setPosition(page.width / 2, titleY - 80);
        _codePage->addChild(code);
    } else {
        addCodeText(text(texts->TitleInput3), page.height - 120, 120, true);
    }
    // Independent of hasCode: either heading above can stand over the entry box or over the plain
    // notice.
    if (Info::CCIC) {
        buildCodeEntry();
    } else {
        addCodeText(text(texts->TitleInput4), page.height / 2, 80, false);
    }
}

// Makes the box and the OK button together, so whenever the button can be pressed there is a box
// for submitCode to read.
void InviteCodeLayer::buildCodeEntry()
{
    const engine::Size page = _codePage->getContentSize();
    _codeBox = engine::ui::EditBox::create(kCodeBoxSize, "frame_button.png", TextureResType::PLIST);
    _codeBox->setName("editNameLogin");
    _codeBox->setPosition(page.width / 2, page.height / 2);
    _codeBox->setFont(kFont, kCodeTextSize);
    _codeBox->setFontColor(engine::Color4B::WHITE);
    _codeBox->setPlaceholderFont(kFont, kPlaceholderSize);
    _codeBox->setPlaceholderFontColor(engine::Color4B::WHITE);
    _codeBox->setPlaceHolder("");
    _codeBox->setMaxLength(kMaxCodeLength);
    _codeBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _codeBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _codeBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    _codeBox->setCascadeOpacityEnabled(true);
    _codePage->addChild(_codeBox);
    addCodeText(text(ConstString::getInstance()->TitleInput2), page.height / 2 + 80, 80, false);

    _ok = engine::ui::Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _ok->setName("invite_ok");
    // The height is added whole although y is the button's centre, so the lower edge stands at
    // half the height plus 20: for a button 80 high, the centre is at 100 and the edge at 60.
    _ok->setPosition(page.width / 2, _ok->getContentSize().height + kOkLift);
    _codePage->addChild(_ok);
    // Holds the button itself rather than reading _ok, which fillCodePage sets to null. Stopping
    // the running action first keeps a quick release from competing with the press's scaling.
    const auto scaleTo = [ok = _ok](float scale) {
        ok->stopAllActions();
        ok->runAction(engine::ScaleTo::create(kOkSeconds, scale));
    };
    LobbyHost::ButtonTouch touch;
    touch.press = [scaleTo] { scaleTo(kOkPressedScale); };
    touch.release = [scaleTo] { scaleTo(1); };
    touch.action = [this] { submitCode(); };
    touch.ripples = false;
    host().addButtonTouch(_ok, std::move(touch));
}

// Starts the wait before the request goes out. The text is sent as typed, even when empty; the box
// limits it to kMaxCodeLength, and judging the code is left to the server's answer.
void InviteCodeLayer::submitCode()
{
    host().waitForAnswer();
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::INVITE_CODE, _codeBox->getText());
    LobbyRequests::send(Command::CONFIRM_INVITE_CODE, params);
}
