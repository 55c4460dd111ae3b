// The mailbox and the server's notices headless, against scripted server answers: the unread
// badge, the system and personal lists with their local dates and the open message, an unread
// message marked read once, the won card spent through "PaymentGame", "notify_all", and the
// pop-ups of each type with the links they may open.

#include "unit/scenes/lobby/LobbyTestSupport.h"
#include "unit/scenes/lobby/PanelTestSupport.h"

#include "scenes/lobby/EventBoard.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/MessageLayer.h"
#include "scenes/lobby/PanelFrame.h"
#include "scenes/lobby/UserInfoLayer.h"
#include "ui/DialogFactory.h"

#include "engine/platform/SystemBrowser.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

// The first date is 10:00 UTC on 24 December 2025, in milliseconds, so the list must show 17:0 in
// Vietnam. The second entry leaves out "state", "type" and "partner" and must still make a row.
constexpr const char* kSystemMail = R"({"success": true, "content": [
    {"id": 1, "title": "Chào mừng", "content": "Chào mừng bạn đến với Reefa.", "gen_date": 1766570400000,
     "state": 0, "type": 0, "partner": "reefaandroid"},
    {"id": 2, "title": "Bảo trì", "content": "Máy chủ bảo trì lúc 2 giờ sáng.", "gen_date": 0}]})";

// A won card (unread), a plain letter (read), and a letter whose extras name no network.
constexpr const char* kPersonalMail = R"({"success": true, "content": [
    {"id": 9, "message_title": "Đổi thưởng thành công", "message_content": "Seri: 10000000001, mã thẻ: 111111111111.",
     "gen_date": 1766570400000, "extras": {"type": "viettel", "card_amount": 10000, "card_code": "10000000001",
     "card_pin": "111111111111"}, "state": 0, "type": 1, "user_sent_name": "admin"},
    {"id": 8, "message_title": "Quà chào mừng", "message_content": "Chào bạn mới!", "gen_date": 1766484000000, "state": 1},
    {"id": 7, "message_title": "Hướng dẫn", "message_content": "Chạm vào biển để bắn.", "extras": {"card_code": "1"},
     "state": 0}]})";

// The texts of the board's open page, in order.
std::vector<std::string> pageTexts(const ui::ScrollView* page)
{
    // Children that are not labels are skipped, so an index into the result counts labels, not
    // children. The tests rely on the title being at index 0 and the text after it.
    std::vector<std::string> texts;
    for (const Node* child : page->getChildren())
        if (const auto* label = dynamic_cast<const Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// Compares the row's normal picture with the cache's frame by pointer, so it checks which named
// frame the row uses, not how the row is drawn.
bool shows(const ui::Button* row, const char* picture)
{
    return row->getRendererNormal()->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(picture);
}

class MailTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        // Links go into `opened` instead of to a real browser. Returning true reports each opening
        // as a success.
        SystemBrowser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds `this`, so it is taken out while the fixture still exists. Left in
        // place, a later link would write to a destroyed test's `opened`.
        SystemBrowser::setOpener({});
        LobbyTest::TearDown();
    }

    MessageLayer* openMailbox()
    {
        // The client's payment flag is set before the lobby is built, and "lobby_info" then grants
        // both permissions before the mailbox button is tapped. The mailbox is left open on its
        // system tab with that list's request sent but not answered.
        Config::PAYMENT_PERMISION_CONFIG = true;
        openLobby();
        deliver("lobby_info", R"({"payment_permission": true, "cashout_permission": true})");
        tap(lobby->getMenuLayer()->getMessagesButton());
        step(30);
        return lobby->getMessageLayer();
    }

    // `unread` is only what the server claims and is independent of the list, which holds two
    // unread messages (ids 9 and 7). A test can so make the two disagree. The trace is cleared
    // last, so a test counts only the requests it causes itself.
    MessageLayer* openPersonalMail(int unread)
    {
        MessageLayer* panel = openMailbox();
        deliver("unread_message", R"({"count": )" + std::to_string(unread) + "}");
        tap(panel->getTabs().right);
        deliver("get_user_message", kPersonalMail);
        clearTrace();
        return panel;
    }

    // Rows stand in the order of the server's list: 0 is the won card, 1 the read letter, 2 the
    // letter without a network. The cast is unchecked and needs every child of the list to be a
    // button.
    ui::Button* personalRow(MessageLayer* panel, std::size_t index)
    {
        return static_cast<ui::Button*>(panel->getPersonalList()->getChildren().at(index));
    }

    // The visible dialog button of that name, after the dialog has opened.
    Node* dialogButton(const char* name)
    {
        step(30);
        return findVisible(lobby, name);
    }

    // Every link handed to the browser, in order and with repeats. It grows through a test unless
    // the test clears it.
    std::vector<std::string> opened;
};

TEST_F(MailTest, TheBadgeShowsTheUnreadCountAndHidesAtZeroOrLess)
{
    openLobby();
    ui::Button* badge = lobby->getMenuLayer()->getUnreadBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible()) << "hidden until the server says";
    // The cases run in sequence on one badge, and each hiding case follows a visible one or
    // another hidden one. The empty body comes after 12, so it proves that a missing count is read
    // as 0 and does not leave the old number standing. A count of -2 is stored as it came and only
    // the badge hides it.
    const struct {
        const char* body;
        int count;
        bool visible;
    } cases[] = {{R"({"count": 3})", 3, true}, {R"({"count": 0})", 0, false}, {R"({"count": -2})", -2, false},
                 {R"({"count": 12})", 12, true}, {"{}", 0, false}};
    for (const auto& c : cases) {
        deliver("unread_message", c.body);
        EXPECT_EQ(Config::new_mails, c.count) << c.body;
        EXPECT_EQ(badge->isVisible(), c.visible) << c.body;
        // The title is compared only while the badge can be seen; the text of a hidden badge is
        // left open.
        if (c.visible) {
            EXPECT_EQ(badge->getTitleText(), std::to_string(c.count)) << c.body;
        }
    }
}

TEST_F(MailTest, TheButtonOpensTheSystemTabAndEachTabAsksForItsList)
{
    // Must exist before the list is delivered, since the expected row dates hold only at seven
    // hours ahead of UTC.
    VietnamTime zone;
    MessageLayer* panel = openMailbox();
    EXPECT_EQ(sentTo("room.lobbyHandler.get_system_message").size(), 1u);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_TRUE(panel->getSystemGroup()->isVisible());
    EXPECT_FALSE(panel->getPersonalGroup()->isVisible());

    deliver("get_system_message", kSystemMail);
    ui::ScrollView* list = panel->getSystemList();
    ASSERT_EQ(list->getChildrenCount(), 2u);
    // Day, month, hour and minute carry no leading zeros: 17:00 reads "17:0".
    EXPECT_EQ(rowTexts(list->getChildren()[0]), (std::vector<std::string>{"Chào mừng", "24/12/25 17:0"}));
    EXPECT_EQ(rowTexts(list->getChildren()[1]), (std::vector<std::string>{"Bảo trì", "1/1/70 7:0"}))
        << "a date of 0 is the epoch, in local time";

    // Switching tabs asks again each time, even for a list already received. The trace is not
    // cleared here, so the opening request and the return to the left tab add up to two system
    // requests.
    tap(panel->getTabs().right);
    EXPECT_EQ(sentTo("room.lobbyHandler.get_user_message").size(), 1u);
    EXPECT_TRUE(panel->getPersonalGroup()->isVisible());
    EXPECT_FALSE(panel->getSystemGroup()->isVisible());
    tap(panel->getTabs().left);
    EXPECT_EQ(sentTo("room.lobbyHandler.get_system_message").size(), 2u);
    EXPECT_TRUE(panel->getSystemGroup()->isVisible());

    tap(panel->getPanelFrame().backButton);
    // Closing takes some steps to finish; only then are the panel and the shield both expected to
    // be hidden.
    step(30);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
}

TEST_F(MailTest, ARowOpensItsMessageAndOkGoesBackToTheList)
{
    MessageLayer* panel = openMailbox();
    deliver("get_system_message", kSystemMail);
    tap(panel->getSystemList()->getChildren()[1]);
    ui::Layout* detail = panel->getDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(panel->getSystemList()->isVisible());
    EXPECT_EQ(panel->getDetailText()->getString(), "Máy chủ bảo trì lúc 2 giờ sáng.");
    // Equal heights mean the inner container was sized to the page and not to the short text,
    // which leaves no scroll range.
    EXPECT_EQ(panel->getDetailPage()->getInnerContainerSize().height, panel->getDetailPage()->getContentSize().height)
        << "a short text has nothing to scroll";
    // System mail has no payment button at all, whereas a personal letter without a card has one
    // that is hidden. Code reading this getter has to allow for both.
    EXPECT_EQ(panel->getPaymentButton(), nullptr) << "system mail carries no card";

    tap(panel->getDetailOk());
    EXPECT_EQ(panel->getDetail(), nullptr);
    EXPECT_TRUE(panel->getSystemList()->isVisible());

    // A fresh list closes a message left open on it.
    tap(panel->getSystemList()->getChildren()[0]);
    // The same answer arrives a second time while message 0 is open. The rows are filled anew, so
    // the open message must go and the list must show again.
    deliver("get_system_message", kSystemMail);
    EXPECT_EQ(panel->getDetail(), nullptr);
    EXPECT_TRUE(panel->getSystemList()->isVisible());
}

TEST_F(MailTest, AnUnreadMessageIsCountedAndReportedReadOnceAndReadOnesNever)
{
    // The server's 2 matches the two messages with state 0, so opening both has to bring the count
    // exactly to zero.
    MessageLayer* panel = openPersonalMail(2);
    ui::Button* badge = lobby->getMenuLayer()->getUnreadBadge();
    EXPECT_TRUE(shows(personalRow(panel, 0), "onemessage.png"));
    EXPECT_TRUE(shows(personalRow(panel, 1), "user_shadow.png")) << "state 1 is read";

    tap(personalRow(panel, 0));
    EXPECT_EQ(Config::new_mails, 1);
    EXPECT_EQ(badge->getTitleText(), "1");
    EXPECT_TRUE(badge->isVisible());
    // The row changes its picture at once, with no new list from the server: the read state is
    // kept locally.
    EXPECT_TRUE(shows(personalRow(panel, 0), "user_shadow.png"));
    auto reads = sentTo("room.lobbyHandler.read_user_message");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0]["id"].GetInt(), 9);

    // Row 0 is opened a second time and row 1 was read from the start. Neither may touch the
    // count, which stays at 1, or send another request.
    tap(panel->getDetailOk());
    tap(personalRow(panel, 0));
    tap(panel->getDetailOk());
    tap(personalRow(panel, 1));
    tap(panel->getDetailOk());
    EXPECT_EQ(Config::new_mails, 1) << "opened twice, counted once; a read one not at all";
    EXPECT_EQ(sentTo("room.lobbyHandler.read_user_message").size(), 1u);

    // Message 7 is the second unread one: the count goes from 1 to 0, the badge hides and the
    // total of reports becomes 2.
    tap(personalRow(panel, 2));
    EXPECT_EQ(Config::new_mails, 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(sentTo("room.lobbyHandler.read_user_message").size(), 2u);
}

TEST_F(MailTest, TheCountNeverGoesBelowZeroWhenTheServerCountedFewer)
{
    // The server claims 0 unread while message 9 still has state 0. Taking one off would give -1,
    // so the count must stop at 0, but the report to the server does not depend on the count.
    MessageLayer* panel = openPersonalMail(0);
    tap(personalRow(panel, 0));
    EXPECT_EQ(Config::new_mails, 0);
    EXPECT_FALSE(lobby->getMenuLayer()->getUnreadBadge()->isVisible());
    EXPECT_EQ(sentTo("room.lobbyHandler.read_user_message").size(), 1u) << "the server is still told";
}

TEST_F(MailTest, PaymentGameShowsOnlyWithACardAndSpendsThatCardOnYes)
{
    // A known starting balance, so that the refused and the accepted answers below can be told
    // apart by the money alone.
    Info::MONEY = 5000;
    MessageLayer* panel = openPersonalMail(2);
    // Row 1 has no "extras" at all, while row 2 has a card code but neither network nor PIN. A
    // code alone must not count as a card.
    for (std::size_t row : {1u, 2u}) {
        tap(personalRow(panel, row));
        ASSERT_NE(panel->getPaymentButton(), nullptr);
        EXPECT_FALSE(panel->getPaymentButton()->isVisible()) << "message " << row << " carries no card";
        tap(panel->getDetailOk());
    }

    tap(personalRow(panel, 0));
    ui::Button* payment = panel->getPaymentButton();
    ASSERT_NE(payment, nullptr);
    EXPECT_TRUE(payment->isVisible());
    EXPECT_EQ(payment->getTitleText(), text(texts()->PaymentGame));
    // The tap only raises the question; the request waits for the answer to it.
    tap(payment);
    auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"].GetString(), text(texts()->Confirm));
    EXPECT_EQ(dialogs[0]["content"].GetString(), text(texts()->ConfirmReCharge));

    tap(dialogButton(DialogFactory::kNegativeButtonName));
    EXPECT_TRUE(sentTo("room.lobbyHandler.recharge_card").empty()) << "No spends nothing";

    // The message stays open after "No", so the same button can be tapped again and raises a new
    // question.
    tap(payment);
    tap(dialogButton(DialogFactory::kPositiveButtonName));
    auto recharges = sentTo("room.lobbyHandler.recharge_card");
    ASSERT_EQ(recharges.size(), 1u);
    EXPECT_STREQ(recharges[0]["card_pin"].GetString(), "***") << "the trace hides PINs";
    // The trace masks the PIN, so the request cannot show it in full. The parsed message is
    // checked instead, to prove that the real value was kept.
    EXPECT_EQ(panel->getPersonalMessages()[0].cardPin, "111111111111");
    EXPECT_STREQ(recharges[0]["card_code"].GetString(), "10000000001");
    EXPECT_STREQ(recharges[0]["type"].GetString(), "viettel");
    // While the answer is awaited the shield is raised to the question dialog's height, and it
    // drops back to its usual place when the answer comes, even a refusal.
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kQuestionDialogZ);

    // The key is spelled "messsage" in the server's answer, and the text has to be read under that
    // spelling. The 999 is there to catch code that takes the money without looking at "success".
    deliver("recharge_card", R"({"success": false, "messsage": "Thẻ đã được sử dụng", "money": 999})");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Thẻ đã được sử dụng"}));
    EXPECT_EQ(Info::MONEY, 5000) << "a refusal changes no money";
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);
    deliver("recharge_card", R"({"success": true, "messsage": "Nạp thẻ thành công", "money": 6000})");
    EXPECT_EQ(Info::MONEY, 6000);
}

TEST_F(MailTest, ALongLetterScrollsInItsBoxAboveTheButtons)
{
    MessageLayer* panel = openPersonalMail(1);
    std::string letter;
    for (int i = 0; i < 40; ++i) letter += "Dòng thứ " + std::to_string(i) + " của một lá thư rất dài. ";
    // This answer replaces the list from the helper. Its extras hold a network, a code and a PIN,
    // so the payment button is in use and the text box has to leave room for it as well as for OK.
    deliver("get_user_message", R"({"success": true, "content": [{"id": 3, "message_title": "Thư dài", "message_content": ")"
                                    + letter + R"(", "extras": {"type": "viettel", "card_code": "1", "card_pin": "2"}}]})");
    tap(personalRow(panel, 0));
    ui::ScrollView* page = panel->getDetailPage();
    ASSERT_NE(page, nullptr);
    EXPECT_GT(page->getInnerContainerSize().height, 2 * page->getContentSize().height);
    // Both helpers convert to world coordinates, because the text, the page and the buttons may
    // have different parents and their own positions cannot be compared directly.
    const auto bottomOf = [](const Node* node) { return node->convertToWorldSpace(Vec2::ZERO).y; };
    const auto topOf = [](const Node* node) { return node->convertToWorldSpace(Vec2{0, node->getContentSize().height}).y; };
    EXPECT_GT(bottomOf(page), topOf(panel->getPaymentButton()));
    EXPECT_GT(bottomOf(page), topOf(panel->getDetailOk()));
    EXPECT_LE(topOf(panel->getDetailText()), topOf(page)) << "it opens on the letter's first line";
    // Together with the check above, the text's top must lie less than 20 units under the page's
    // top. With a page top at 500, for example, anything above 480 and up to 500 passes.
    EXPECT_GT(topOf(panel->getDetailText()), topOf(page) - 20);
}

TEST_F(MailTest, HundredsOfMessagesAndMalformedOnesFillTheListsWithoutACrash)
{
    MessageLayer* panel = openMailbox();
    std::string many = R"({"success": true, "content": [)";
    // The comma goes before every entry but the first, which keeps the array valid JSON.
    for (int i = 0; i < 300; ++i)
        many += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "title": "Tin )" + std::to_string(i)
              + R"(", "content": "x", "gen_date": 1766570400000})";
    deliver("get_system_message", many + "]}");
    ui::ScrollView* list = panel->getSystemList();
    ASSERT_EQ(list->getChildrenCount(), 300u);
    // The scroll area must be at least 300 rows high, so the rows have room without overlapping.
    EXPECT_GE(list->getInnerContainerSize().height, 300 * list->getChildren()[0]->getContentSize().height);
    EXPECT_EQ(rowTexts(list->getChildren()[299])[0], "Tin 299");

    // Wrong types in known fields, the largest 64-bit date, a number in place of an object, an
    // empty object and a null PIN. Every entry must still yield a message, so that rows and
    // messages keep the same indexes.
    deliver("get_user_message", R"({"success": true, "content": [
        {"id": "nine", "message_title": 5, "gen_date": 9223372036854775807, "extras": "card"},
        7, {}, {"extras": {"type": 4, "card_pin": null}}]})");
    ASSERT_EQ(panel->getPersonalMessages().size(), 4u) << "an entry that is not an object reads as an empty one";
    for (const MessageLayer::PersonalMessage& mail : panel->getPersonalMessages()) {
        EXPECT_TRUE(mail.cardNetwork.empty());
        EXPECT_TRUE(mail.cardPin.empty());
    }
    // Changing the tab sends a new request, but no answer is delivered, so the four malformed
    // messages stay and row 0 can be opened. Its "extras" is a string, which counts as no card.
    tap(lobby->getMessageLayer()->getTabs().right);
    tap(personalRow(panel, 0));
    ASSERT_NE(panel->getPaymentButton(), nullptr);
    EXPECT_FALSE(panel->getPaymentButton()->isVisible());

    // A failed answer empties the list and also closes the message that was open on it.
    deliver("get_user_message", R"({"success": false})");
    EXPECT_EQ(panel->getPersonalList()->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getDetail(), nullptr);
}

TEST_F(MailTest, NotifyAllShowsTheServersTextUntilItsButtonClosesIt)
{
    openLobby();
    deliver("notify_all", R"({"content": "Bảo trì lúc 2 giờ sáng"})");
    auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"].GetString(), text(texts()->SettingNotification));
    EXPECT_STREQ(dialogs[0]["content"].GetString(), "Bảo trì lúc 2 giờ sáng");
    tap(dialogButton(DialogFactory::kPositiveButtonName));
    EXPECT_EQ(traced("dialog_closed").size(), 1u);
}

TEST_F(MailTest, BoardPagesGetTabsInOrderAndTheFirstPageOpens)
{
    openLobby();
    // Items of type 0 become pages of one board. The middle item has an unknown type and gets no
    // tab, so the third item is tab 1 but keeps the name "btnpu2". Use the tab's index for pages
    // and the name only for the place in the message.
    deliver("popup", R"({"content": [
        {"id": 1, "title": "Sự kiện tháng mười hai", "content": "Cá vàng nhân đôi.", "type": 0, "extras": {}},
        {"id": 2, "title": "Cập nhật", "content": "Có bản mới.", "type": 5, "extras": {"data": "https://reefa.example"}},
        {"id": 3, "title": "Giải đấu", "content": "Thách đấu nhận cúp.", "type": 0}]})");
    EventBoard* board = nullptr;
    for (Node* child : lobby->getChildren())
        if (auto* found = dynamic_cast<EventBoard*>(child)) board = found;
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(traced("dialog").empty()) << "an unknown type shows nothing";
    ASSERT_EQ(board->getTabs().size(), 2u);
    EXPECT_EQ(board->getTabs()[0]->getName(), "btnpu0");
    EXPECT_EQ(board->getTabs()[1]->getName(), "btnpu2") << "named by the item's place in the message";
    // `rfind` with position 0 can match only at the start, so this is a prefix test. The length
    // check below counts bytes, and a shorter title proves that it was cut.
    EXPECT_EQ(board->getTabs()[0]->getTitleText().rfind("Sự kiện", 0), 0u);
    EXPECT_LT(board->getTabs()[0]->getTitleText().size(), std::string("Sự kiện tháng mười hai").size())
        << "a tab shows the title's first characters";
    EXPECT_EQ(board->getOpenPage(), 0u);
    EXPECT_FALSE(board->getTabs()[0]->isEnabled()) << "the open page's tab shows tab_on";
    EXPECT_EQ(pageTexts(board->getPage())[0], "Sự kiện tháng mười hai");

    // Lets the board finish opening before the tap on its second tab.
    step(30);
    tap(board->getTabs()[1]);
    EXPECT_EQ(board->getOpenPage(), 1u);
    EXPECT_TRUE(board->getTabs()[0]->isEnabled());
    EXPECT_EQ(pageTexts(board->getPage()), (std::vector<std::string>{"Giải đấu", "Thách đấu nhận cúp."}));

    // The lobby drops the board once it has closed. The extra reference keeps it alive for the
    // `getParent` check, and the `release` below gives it back.
    board->retain();
    tap(board->getPanelFrame().backButton);
    step(30);
    EXPECT_EQ(board->getParent(), nullptr) << "a closed board is gone";
    board->release();
}

TEST_F(MailTest, HundredsOfPagesScrollTheirTabsAndMalformedItemsShowNothingBroken)
{
    openLobby();
    // Content that is not an array is delivered first and must add no board. In the next message,
    // 7 and the item with the text "zero" as its type both read as type 0, which gives the two
    // tabs.
    deliver("popup", R"({"content": "none"})");
    deliver("popup", R"({"content": [7, {"type": "zero"}, {"type": 1, "extras": "https://x"}]})");
    EventBoard* board = nullptr;
    const auto findBoard = [&] {
        for (Node* child : lobby->getChildren())
            if (auto* found = dynamic_cast<EventBoard*>(child)) board = found;
    };
    findBoard();
    ASSERT_NE(board, nullptr) << "entries without a type read as pages of type 0";
    EXPECT_EQ(board->getTabs().size(), 2u);
    // The type-1 item without a link shows its notice, whose button opens nothing.
    ASSERT_EQ(traced("dialog").size(), 1u);
    tap(dialogButton(DialogFactory::kPositiveButtonName));
    EXPECT_TRUE(opened.empty());
    // Takes the first board out of the lobby, so that the next search can find only the new one.
    board->removeFromParent();

    std::string many = R"({"content": [)";
    for (int i = 0; i < 200; ++i)
        many += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "title": "Trang )" + std::to_string(i)
              + R"(", "content": "Nội dung", "type": 0})";
    deliver("popup", many + "]}");
    // `findBoard` leaves the variable alone when it finds nothing. Without this reset the old
    // pointer would pass the null check although no new board had come.
    board = nullptr;
    findBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getTabs().size(), 200u);
    EXPECT_GT(board->getTabList()->getInnerContainerSize().height, board->getTabList()->getContentSize().height);
    // Goes to the last page by its zero-based index, without having to scroll the tab list to its
    // tab first.
    board->showPage(199);
    EXPECT_EQ(pageTexts(board->getPage()), (std::vector<std::string>{"Trang 199", "Nội dung"}));
}

TEST_F(MailTest, ALinkNoticeOpensItsLinkAndStaysOpen)
{
    openLobby();
    const std::string link = "https://reefa.example/update";
    deliver("popup", R"({"content": [{"id": 4, "title": "Tin", "content": "Xem ngay", "type": 1, "extras": {"data": ")"
                         + link + R"("}}]})");
    auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"].GetString(), text(texts()->SettingNotification));
    EXPECT_STREQ(dialogs[0]["content"].GetString(), "Xem ngay");
    Node* button = dialogButton(DialogFactory::kPositiveButtonName);
    // The same button is tapped twice without looking it up again, which works only because the
    // notice does not close. Each tap must open the link once more.
    tap(button);
    tap(button);
    EXPECT_EQ(opened, (std::vector<std::string>{link, link}));
    step(30);
    EXPECT_TRUE(traced("dialog_closed").empty()) << "the notice stays open";
}

TEST_F(MailTest, ALinkQuestionOpensOnlyAWebAddressOnYesAndEitherAnswerClosesIt)
{
    openLobby();
    // The item has no "content", so the dialog must fall back on its title. The `%s` takes each
    // case's link.
    const char* question = R"({"content": [{"id": 5, "title": "Cập nhật", "type": 2, "extras": {"data": "%s"}}]})";
    const struct {
        // Only the "Yes" to an http link may reach the browser. The file and script addresses and
        // the empty link are all answered "Yes" too, so it is the link itself that must stop them.
        const char* link;
        const char* button;
        bool opens;
    } cases[] = {{"http://reefa.example/a", DialogFactory::kPositiveButtonName, true},
                 {"http://reefa.example/b", DialogFactory::kNegativeButtonName, false},
                 {"file:///etc/passwd", DialogFactory::kPositiveButtonName, false},
                 {"javascript:alert(1)", DialogFactory::kPositiveButtonName, false},
                 {"", DialogFactory::kPositiveButtonName, false}};
    for (const auto& c : cases) {
        // `snprintf` cuts the text at 255 bytes. These links fit, but a much longer one would
        // leave broken JSON and the case would no longer test its link.
        char body[256];
        std::snprintf(body, sizeof body, question, c.link);
        deliver("popup", body);
        tap(dialogButton(c.button));
        step(30);
        EXPECT_EQ(opened.empty(), !c.opens) << c.link;
        // Emptied after every case; otherwise the link opened by the first one would make all the
        // later cases fail.
        opened.clear();
    }
    EXPECT_EQ(traced("dialog_closed").size(), std::size(cases)) << "either answer closes the question";
    const auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), std::size(cases));
    EXPECT_STREQ(dialogs[0]["content"].GetString(), "Cập nhật") << "without a text the question shows its title";
}

TEST_F(MailTest, NothingPopsUpWhileTheStoreIsVerifyingTheBuild)
{
    // Set before the lobby opens, so the flag already holds when the message arrives.
    Config::VERIFY_APPSTORE = true;
    openLobby();
    // The number of children is taken before the message: a board would raise it. The items cover
    // types 0, 1 and 2, that is a page, a notice and a question, and the empty dialog trace rules
    // out the last two.
    const std::size_t children = lobby->getChildrenCount();
    deliver("popup", R"({"content": [{"id": 1, "title": "A", "content": "a", "type": 0},
        {"id": 2, "title": "B", "content": "b", "type": 1, "extras": {"data": "https://reefa.example"}},
        {"id": 3, "title": "C", "content": "c", "type": 2, "extras": {"data": "https://reefa.example"}}]})");
    EXPECT_EQ(lobby->getChildrenCount(), children);
    EXPECT_TRUE(traced("dialog").empty());
}

} // namespace
} // namespace engine::testing
