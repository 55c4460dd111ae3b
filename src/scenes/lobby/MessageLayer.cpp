/*
 * Fills a two-tab mailbox from server answers and shows one message at a time in place of the list
 * it came from. Choosing a tab sends a request; the rows arrive later through the handlers
 * registered in init, which rebuild that tab's list. A row's action holds just an index, and the
 * vectors filled alongside the rows turn it back into a message. The detail view and the list it
 * hides are recorded and cleared as a pair, so tab switches and new openings pass through
 * closeDetail first. The unread count is kept in Config::new_mails, and each change made here goes
 * on to the badge callback.
 */
#include "scenes/lobby/MessageLayer.h"

#include "scenes/lobby/LobbyDate.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelTable.h"
#include "scenes/lobby/TextPage.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr const char* kUnread = "onemessage.png";
constexpr const char* kRead = "user_shadow.png";
// In the frame's coordinates.
constexpr float kTabsY = 915;
constexpr float kListFrameY = 520;
// Lists fill the list frame less this margin on every side but the bottom's 30.
constexpr float kListMargin = 20;
constexpr float kListBottom = 30;
// A row: its title on the left, its date on the right, one row this high apart.
constexpr float kRowStep = 84;
constexpr float kRowTextSize = 20;
constexpr float kRowPadding = 24;
constexpr float kTitleWidth = 300;
const engine::Color4B kDateColour{170, 225, 255, 255};
// The open message.
constexpr float kDetailMargin = 20;
constexpr float kDetailTextSize = 30;
constexpr float kDetailTextHeight = 450;
constexpr float kPaymentTextSize = 20;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

} // namespace

MessageLayer* MessageLayer::create(LobbyHost& host, std::function<void(int)> showUnread)
{
    return engine::createAutoreleased<MessageLayer>(host, std::move(showUnread));
}

bool MessageLayer::init(LobbyHost& host, std::function<void(int)> showUnread)
{
    if (!LobbyPanel::init(host)) return false;
    _showUnread = std::move(showUnread);
    ConstString* texts = ConstString::getInstance();
    PanelFrame::Look look;
    look.heading = text(texts->LobbyHopthu);
    _panel = PanelFrame::build(host, this, look, [this] { back(); });
    engine::Sprite* frame = _panel.frame;
    const float middle = frame->getContentSize().width / 2;
    // Both callbacks switch the view first and ask the server second, so a tab shows the rows it
    // already had until the answer rebuilds them.
    _tabs = PanelTabs::build(
        host, frame, {middle, kTabsY}, text(texts->AdminMessage), text(texts->UserMessage), "tab_system_mail",
        "tab_personal_mail",
        [this] {
            showSystemTab();
            LobbyRequests::send(Command::GET_SYSTEM_MESSAGE);
        },
        [this] {
            showPersonalTab();
            LobbyRequests::send(Command::GET_USER_MESSAGE);
        });

    engine::Sprite* listFrame = engine::Sprite::createWithSpriteFrameName("frame_bxh.png");
    listFrame->setCascadeOpacityEnabled(true);
    listFrame->setPosition(middle, kListFrameY);
    frame->addChild(listFrame);
    // addGroup returns the group and writes the list through its reference parameter. The tabs and
    // both groups must exist before showSystemTab, which uses all three.
    _systemGroup = addGroup(listFrame, _systemList);
    _personalGroup = addGroup(listFrame, _personalList);
    showSystemTab();

    // The server's number replaces the local one outright, including any decrements made since by
    // opening messages.
    host.handle(Command::UNREAD_MESSAGE, [this](ParamObject& params) {
        Config::new_mails = params.GetInt(ParamsKey::COUNT);
        _showUnread(Config::new_mails);
    });
    host.handle(Command::GET_SYSTEM_MESSAGE, [this](ParamObject& params) { showSystemMessages(params); });
    host.handle(Command::GET_USER_MESSAGE, [this](ParamObject& params) { showPersonalMessages(params); });
    return true;
}

void MessageLayer::open()
{
    LobbyRequests::send(Command::GET_SYSTEM_MESSAGE);
    // Also closes a message left open from the last visit, so the panel comes back on the list.
    showSystemTab();
    LobbyPanel::open();
}

// The list is inset by 20 at the left, right and top and by 30 at the bottom. In a frame of 600 x
// 700 it measures 560 x 650 and sits at (20, 30), which leaves the 20 at the top.
Layout* MessageLayer::addGroup(engine::Node* listFrame, ScrollView*& list)
{
    const engine::Size size = listFrame->getContentSize();
    Layout* group = Layout::create();
    group->setContentSize(size);
    group->setCascadeOpacityEnabled(true);
    listFrame->addChild(group);
    list = ScrollView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setContentSize({size.width - 2 * kListMargin, size.height - kListMargin - kListBottom});
    list->setPosition(kListMargin, kListBottom);
    group->addChild(list);
    return group;
}

void MessageLayer::showSystemTab()
{
    // The detail view belongs to one group and keeps that group's list hidden. Left open, it would
    // still cover the list when the player returned to its tab.
    closeDetail();
    _tabs.select(PanelTabs::kLeft);
    _systemGroup->setVisible(true);
    _personalGroup->setVisible(false);
}

void MessageLayer::showPersonalTab()
{
    closeDetail();
    _tabs.select(PanelTabs::kRight);
    _systemGroup->setVisible(false);
    _personalGroup->setVisible(true);
}

// Returns a row that has no parent, name or action yet; the two callers add those. One picture
// serves all three button states, so the row looks the same while pressed and the picture is free
// to tell read from unread.
Button* MessageLayer::addRow(const std::string& title, int64_t date, bool read)
{
    const char* picture = read ? kRead : kUnread;
    Button* row = Button::create(picture, picture, picture, TextureResType::PLIST);
    row->setCascadeOpacityEnabled(true);
    const engine::Size size = row->getContentSize();
    engine::Label* heading = engine::Label::createWithTTF(
        Utils::checkLengthOfString(title, kFont, kRowTextSize, kTitleWidth), kFont, kRowTextSize);
    heading->setAnchorPoint({0, 0.5f});
    heading->setPosition(kRowPadding, size.height / 2);
    row->addChild(heading);
    engine::Label* when = engine::Label::createWithTTF(lobbyDate(date), kFont, kRowTextSize);
    when->setTextColor(kDateColour);
    // Anchored at its right edge, so the date ends 24 from the row's border however long it is.
    // The title is anchored at its left edge and cut to 300 to stay out of the date's way.
    when->setAnchorPoint({1, 0.5f});
    when->setPosition(size.width - kRowPadding, size.height / 2);
    row->addChild(when);
    return row;
}

// Replaces the whole list. System messages carry no read state here, so their rows are all built
// with the unread picture.
void MessageLayer::showSystemMessages(const ParamObject& params)
{
    _system.clear();
    std::vector<engine::Node*> rows;
    for (const ParamObject* message : params.GetParamObjectArray(ParamsKey::CONTENT)) {
        _system.push_back({message->GetUtfString(ParamsKey::TITLE), message->GetUtfString(ParamsKey::CONTENT)});
        Button* row = addRow(_system.back().title, message->GetLong(ParamsKey::GEN_DATE), false);
        row->setName("system_mail_" + std::to_string(rows.size()));
        LobbyHost::ButtonTouch touch;
        // The index is taken before the row is pushed, so it equals the position of the message
        // just added to _system: 0 for the first, 1 for the second.
        touch.action = [this, index = rows.size()] { openSystemMessage(index); };
        touch.ripples = false;
        host().addButtonTouch(row, std::move(touch));
        rows.push_back(row);
    }
    // The open message came from the list being replaced. One opened from the personal list is
    // left alone.
    if (_detailOf == _systemList) closeDetail();
    PanelTable::fill(_systemList, rows, kRowStep);
}

// openPersonalMessage uses one index for both _personal and _personalRows, so the two are cleared
// together and each grows by one per message.
void MessageLayer::showPersonalMessages(const ParamObject& params)
{
    _personal.clear();
    _personalRows.clear();
    std::vector<engine::Node*> rows;
    for (const ParamObject* message : params.GetParamObjectArray(ParamsKey::CONTENT)) {
        PersonalMessage mail;
        mail.id = message->GetInt(ParamsKey::ID);
        mail.title = message->GetUtfString(ParamsKey::MESSAGE_TITLE);
        mail.content = message->GetUtfString(ParamsKey::MESSAGE_CONTENT);
        mail.date = message->GetLong(ParamsKey::GEN_DATE);
        // Without this object the three card strings stay empty, and an empty network is what
        // later hides the payment button.
        if (const ParamObject* card = message->GetParamObject(ParamsKey::EXTRAS)) {
            mail.cardNetwork = card->GetUtfString(ParamsKey::TYPE);
            mail.cardSerial = card->GetUtfString(ParamsKey::CARD_SERIAL);
            mail.cardPin = card->GetUtfString(ParamsKey::CARD_PIN);
        }
        // Any state other than 1 counts as unread, so opening such a message lowers the count and
        // informs the server.
        mail.read = message->GetInt(ParamsKey::STATE) == 1;
        Button* row = addRow(mail.title, mail.date, mail.read);
        row->setName("personal_mail_" + std::to_string(rows.size()));
        LobbyHost::ButtonTouch touch;
        touch.action = [this, index = rows.size()] { openPersonalMessage(index); };
        touch.ripples = false;
        host().addButtonTouch(row, std::move(touch));
        // Moved only now, after addRow has read the title, date and read flag from it.
        _personal.push_back(std::move(mail));
        _personalRows.push_back(row);
        rows.push_back(row);
    }
    if (_detailOf == _personalList) closeDetail();
    PanelTable::fill(_personalList, rows, kRowStep);
}

void MessageLayer::openSystemMessage(std::size_t index)
{
    if (index >= _system.size()) return;
    openDetail(_systemGroup, _systemList, _system[index].content);
}

void MessageLayer::openPersonalMessage(std::size_t index)
{
    if (index >= _personal.size()) return;
    PersonalMessage& mail = _personal[index];
    // The flag is set on the stored message, so opening it again skips this block and the count
    // drops once. A count of 3 becomes 2; a count of 0 stays 0.
    if (!mail.read) {
        mail.read = true;
        Config::new_mails = std::max(Config::new_mails - 1, 0);
        _showUnread(Config::new_mails);
        LobbyRequests::readUserMessage(mail.id);
        _personalRows[index]->loadTextures(kRead, kRead, kRead, TextureResType::PLIST);
    }
    openDetail(_personalGroup, _personalList, mail.content);

    // Must follow openDetail, which creates the parent and, through closeDetail, resets _payment.
    // The button exists for every personal message and is merely hidden when there is no card.
    _payment = Button::create("button4_normal.png", "button4_click.png", "button4_click.png", TextureResType::PLIST);
    _payment->setTitleFontName(kFont);
    _payment->setTitleFontSize(kPaymentTextSize);
    _payment->setTitleText(text(ConstString::getInstance()->PaymentGame));
    _payment->setName("payment_game");
    // Leaves room for the OK button underneath. If both are 80 high, OK spans 10 to 90 and this
    // one is centred at 140, spanning 100 to 180.
    _payment->setPosition(_detail->getContentSize().width / 2, 1.5f * _payment->getContentSize().height + 20);
    _payment->setVisible(!mail.cardNetwork.empty());
    _detail->addChild(_payment);
    LobbyHost::ButtonTouch spend;
    // Captures a copy of the message, not the reference, so the card data outlives a refresh of
    // _personal.
    spend.action = [this, mail] { askToSpendCard(mail); };
    spend.ripples = false;
    host().addButtonTouch(_payment, std::move(spend));
}

// Hides the list and not the group, because the detail view is a child of the group and would
// vanish with it.
void MessageLayer::openDetail(Layout* group, ScrollView* list, const std::string& content)
{
    closeDetail();
    list->setVisible(false);
    const engine::Size size = group->getContentSize();
    _detail = Layout::create();
    _detail->setContentSize({size.width - kDetailMargin, size.height - kDetailMargin});
    _detail->setAnchorPoint({0.5f, 0.5f});
    _detail->setPosition(size.width / 2, size.height / 2);
    _detail->setCascadeOpacityEnabled(true);
    group->addChild(_detail);
    _detailOf = list;
    const engine::Size detail = _detail->getContentSize();

    // The text box starts 10 below the top edge: in a view 680 high its bottom lies at 680 - 10 -
    // 450 = 220.
    _detailPage = TextPage::build(_detail, {10, detail.height - 10 - kDetailTextHeight},
                                  {detail.width - 20, kDetailTextHeight}, content, kDetailTextSize);

    _detailOk = Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _detailOk->setName("mail_ok");
    _detailOk->setPosition(detail.width / 2, 10 + _detailOk->getContentSize().height / 2);
    _detail->addChild(_detailOk);
    LobbyHost::ButtonTouch ok;
    ok.action = [this] { closeDetail(); };
    ok.ripples = false;
    host().addButtonTouch(_detailOk, std::move(ok));
}

// Does nothing when no message is open, so callers need no check. The page and the buttons are
// children of the view, so every pointer to them is dropped with it.
void MessageLayer::closeDetail()
{
    if (!_detail) return;
    _detailOf->setVisible(true);
    _detail->removeFromParent();
    _detail = nullptr;
    _detailOf = nullptr;
    _detailPage = {};
    _detailOk = nullptr;
    _payment = nullptr;
}

// Nothing is sent until the player confirms. The message is copied into the callback because the
// answer may come after the mailbox has changed. recharge takes three strings in the order PIN,
// serial, network, so a swap would still compile.
void MessageLayer::askToSpendCard(const PersonalMessage& message)
{
    ConstString* texts = ConstString::getInstance();
    host().ask(text(texts->Confirm), text(texts->ConfirmReCharge), [this, message] {
        host().waitForAnswer();
        LobbyRequests::recharge(message.cardPin, message.cardSerial, message.cardNetwork);
    });
}
