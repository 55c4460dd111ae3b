// The lobby's payment and mail panels as a player sees them, drawn offscreen at 360 x 640 and
// compared with their reference pictures: buy credit (the card form with a network chosen, the
// rate table, the history), the gift exchange (the rules, the form with the provider list open,
// the rate table, the history), the mailbox (system mail, personal mail, a card's letter) and
// the server's event board. The server's side is played by queueing the answers it sends, with
// fixed dates read in one time zone, so every run draws the same.

#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "scenes/lobby/BuyCreditLayer.h"
#include "scenes/lobby/LobbyScreen.h"
#include "scenes/lobby/EventBoard.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/MessageLayer.h"
#include "scenes/lobby/MoneyExchangeNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LazyListView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <ctime>

namespace engine::testing {
namespace {

// What the development server sends as "lobby_info", less what these panels do not show.
constexpr const char* kLobbyInfo = R"({"payment_permission": true, "cashout_permission": true,
    "table_fee": ["1000", "5000", "10000", "50000"],
    "card": {"telco": ["viettel", "vinaphone", "mobifone", "hpcode"],
             "exchange_rate": [{"money_in_game": 1000}, {"money_in_game": 2000}, {"money_in_game": 3000},
                               {"money_in_game": 5000}, {"money_in_game": 10000}, {"money_in_game": 20000},
                               {"money_in_game": 30000}, {"money_in_game": 50000}, {"money_in_game": 100000}]}})";

// Builds a lobby in a fixed environment and plays both the server and the player: answers are put
// into the response queue and touches are injected at the position of a node. Much of what it sets
// is shared by the whole process, so TearDown undoes the time zone, the writable folder and the
// queue.
class LobbyPanelsVisualTest : public OffscreenTest {
protected:
    LobbyPanelsVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        // Without a window nothing below is saved or changed, and TearDown makes the same check,
        // so it never restores values that were not recorded.
        if (!window) return;
        // Copied into a string because the setenv below may invalidate the pointer. An empty
        // string stands for a variable that was not set.
        _previousTz = std::getenv("TZ") ? std::getenv("TZ") : "";
        // In this notation the sign is reversed: -7 means seven hours ahead of UTC. The time
        // 1766570400000 used below is 10:00 in UTC and 17:00 here.
        setenv("TZ", "ICT-7", 1);
        // Makes the C library read the changed variable.
        tzset();
        _previousWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(_folder.path());
        // A missing sheet ends SetUp and skips the test body, but TearDown still runs. The old
        // time zone and folder are already saved at this point.
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist"})
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        ConstString::getInstance()->loadConfig();
        // A static initializer runs once per process, so later tests reuse the same transition
        // object instead of initializing it again. The scene factory is set before init.
        static const bool started = (GameTransition::getInstance()->setSceneFactory(gameScenes()),
                                     GameTransition::getInstance()->init(), true);
        (void)started;
        Config::SHOW_USER_DIAMON = 1;
        Config::PAYMENT_PERMISION_CONFIG = true;
        Config::VERIFY_APPSTORE = false;
        // A local port on which nothing listens, so the pictures cannot depend on rules fetched
        // from a server; the gift test hands over its own text.
        Config::REGULATION_EXCHANGE_URL = "http://127.0.0.1:9/config/rule_doithuong.txt";
        Info::NAME_DISPLAY = "Ngư Thủ Vàng";
        Info::MONEY = 36500;
        Info::GOLD = 1250000;
    }

    void TearDown() override
    {
        if (window) {
            // The queue belongs to a singleton and outlives the test, so an answer left in it
            // could reach the next lobby.
            responses().clear();
            FileUtils::getInstance()->setWritablePath(_previousWritable);
            if (_previousTz.empty()) unsetenv("TZ"); else setenv("TZ", _previousTz.c_str(), 1);
            tzset();
            Config::PAYMENT_PERMISION_CONFIG = false;
        }
        OffscreenTest::TearDown();
    }

    static ResponseController& responses() { return *GameTransition::getInstance()->getResponseController(); }

    // Turns the JSON into a response and queues it without handling it. On a parse error nothing
    // is queued and the failure names the command, but the assertion leaves only this function and
    // the calling test goes on.
    static void push(const std::string& command, const std::string& json)
    {
        rapidjson::Document body;
        body.Parse(json.c_str());
        ASSERT_FALSE(body.HasParseError()) << command;
        ParamObject* params = ParamObject::create();
        params->setDocumentNew(body);
        responses().add(Response::create(command, params));
    }

    // Queues an answer and steps one frame, which gives the lobby its turn to handle it before the
    // next action.
    void deliver(const std::string& command, const std::string& json)
    {
        push(command, json);
        step();
    }

    LobbyScreen* openLobby()
    {
        // Seeded before the lobby is created, so that whatever draws from this generator gives the
        // same numbers in every run.
        srand48(5);
        lobby = LobbyScreen::create();
        scene->addChild(lobby);
        step();
        // Delivered only after the lobby is in the scene and has had a frame. It carries the
        // permissions, the table fees and the card networks and rates the panels work with.
        deliver("lobby_info", kLobbyInfo);
        return lobby;
    }

    // Touches the middle of the node. The point is half the node's size in its own coordinates, so
    // (50, 20) for a node of 100 x 40, and the conversion then takes its place in the scene into
    // account. The touch lands at that position rather than on the node directly, so the node must
    // be laid out where a player would find it.
    void tap(const Node* node)
    {
        const Size size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(Vec2{size.width / 2, size.height / 2}));
        step();
    }

    // Null until openLobby has run. The scene holds the lobby as its child; this is only a
    // shortcut to it.
    LobbyScreen* lobby = nullptr;
    TouchInjector finger;

private:
    TempFolder _folder;
    std::string _previousWritable;
    std::string _previousTz;
};

// The pictures are stages of one visit: each starts from the state the taps before it left behind,
// so a step cannot be moved or dropped without changing the later pictures.
TEST_F(LobbyPanelsVisualTest, BuyCreditShowsTheCardFormTheRatesAndTheHistory)
{
    openLobby();
    BuyCreditLayer* panel = lobby->getBuyCreditLayer();
    tap(lobby->getMenuLayer()->getBuyCreditButton());
    step(30);
    tap(panel->getNetworkButton());
    tap(panel->getNetworkList()->getChildren()[0]);
    // The numbers are set directly on the boxes, without going through a keyboard.
    panel->getPinBox()->setText("111111111111");
    panel->getSerialBox()->setText("10000000001");
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_buy_credit_form"));

    // The same button again, now with a network chosen and both numbers filled in.
    tap(panel->getNetworkButton());
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_buy_credit_networks"));

    tap(panel->getTabs().right);
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_buy_credit_rates"));

    // Goes back to the left tab before reaching for the history.
    tap(panel->getTabs().left);
    tap(panel->getHistoryHolder()->getChildren().front());
    // The test supplies the answer itself after the tap. Times are in milliseconds; the first two
    // lie 86,400,000 apart, exactly one day.
    deliver("transaction_log", R"({"card_recharge": [
        {"des": "viettel 10000", "time": 1766570400000}, {"des": "mobifone 100000", "time": 1766484000000},
        {"des": "vinaphone 20000", "time": 1765000000000}]})");
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_buy_credit_history"));
}

// The catalogue the development server sends, two providers of it.
std::string catalogue()
{
    std::string gifts;
    // Numbering runs on across the providers: three providers with six values each give 18 gifts,
    // and the fee follows the number. The first Mobifone card is number 7 and costs 8400.
    int id = 0;
    for (const char* provider : {"Viettel", "Mobifone", "Vinaphone"}) {
        for (const char* value : {"10.000", "20.000", "50.000", "100.000", "200.000", "500.000"}) {
            ++id;
            // The comma goes before every gift except the first, since JSON allows none after the
            // last.
            gifts += std::string(gifts.empty() ? "" : ",") + R"({"id": )" + std::to_string(id) + R"(, "type": 1, "fee": )" +
                     std::to_string(id * 1200) + R"(, "des": "Thẻ )" + value + " " + provider +
                     R"(", "money": 10000, "provider": ")" + provider + R"(", "is_active": 1, "gift_oder": 1, "code": "c"})";
        }
    }
    return R"({"success": true, "content": [)" + gifts + "]}";
}

constexpr const char* kRules = "THỂ LỆ ĐỔI THƯỞNG\n\n"
                               "1. Mỗi tài khoản được đổi tối đa 5 thẻ mỗi ngày.\n"
                               "2. Số kim cương cần để đổi được ghi ở mục \"Chi phí\" của từng thẻ.\n"
                               "3. Thẻ đổi thành công được gửi vào hộp thư cá nhân trong vòng 5 phút.\n"
                               "4. Mọi hành vi gian lận sẽ bị khóa tài khoản vĩnh viễn.";

TEST_F(LobbyPanelsVisualTest, TheGiftExchangeShowsItsRulesTheFormTheRatesAndTheHistory)
{
    openLobby();
    MoneyExchangeNode* panel = lobby->getMoneyExchangeNode();
    // Given to the panel before it is opened, so the text is in place for the first picture.
    panel->showRules(kRules);
    tap(lobby->getMenuLayer()->getGiftExchangeButton());
    deliver("gift_info", catalogue());
    step(30);
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_rules"));

    // The rules are confirmed first; the steps after this work on the form.
    tap(panel->getRulesOk());
    tap(panel->getProviderButton());
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_providers"));
    tap(panel->getProviderList()->getChildren()[1]);
    tap(panel->getCardButton());
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_cards"));
    // The card button is tapped a second time with no card picked in between, so the form picture
    // has a provider chosen by the test but no card.
    tap(panel->getCardButton());
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_form"));

    tap(panel->getTabs().right);
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_rates"));

    tap(panel->getHistoryHolder()->getChildren().front());
    // The three entries carry different states, 0, 4 and 2, so one picture covers how each of them
    // is shown.
    deliver("giftexchange_log", R"({"array": [
        {"id": 1042, "des": "Thẻ 50.000 Mobifone", "state": 0, "gen_date": 1766570400000},
        {"id": 1038, "des": "Thẻ 20.000 Viettel", "state": 4, "gen_date": 1766484000000},
        {"id": 1021, "des": "Thẻ 10.000 Viettel", "state": 2, "gen_date": 1765000000000}]})");
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_gift_history"));
}

TEST_F(LobbyPanelsVisualTest, TheMailboxShowsSystemMailPersonalMailAndACardsLetter)
{
    openLobby();
    // Comes before the mailbox is opened, because the count is shown on the lobby itself.
    deliver("unread_message", R"({"count": 2})");
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_unread_badge"));

    MessageLayer* panel = lobby->getMessageLayer();
    tap(lobby->getMenuLayer()->getMessagesButton());
    deliver("get_system_message", R"({"success": true, "content": [
        {"id": 1, "title": "Chào mừng đến với Reefa!", "content": "Chúc bạn săn được nhiều cá vàng.", "gen_date": 1766570400000},
        {"id": 2, "title": "Bảo trì máy chủ 2 giờ sáng thứ Hai", "content": "Máy chủ bảo trì từ 2 giờ đến 3 giờ sáng.", "gen_date": 1766484000000},
        {"id": 3, "title": "Sự kiện cá vàng cuối tuần", "content": "Nhân đôi thưởng cá vàng.", "gen_date": 1765000000000}]})");
    step(30);
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_mail_system"));

    tap(panel->getTabs().right);
    // Personal mail has its own command and field names. The first letter carries card details in
    // its extras; the second has neither extras nor a sender, so the list must cope without them.
    deliver("get_user_message", R"({"success": true, "content": [
        {"id": 9, "message_title": "Đổi thưởng thành công", "message_content": "Bạn đã đổi Thẻ 10.000 Viettel. Seri: 10000000001, mã thẻ: 111111111111.",
         "gen_date": 1766570400000, "extras": {"type": "viettel", "card_amount": 10000, "card_code": "10000000001", "card_pin": "111111111111"},
         "state": 0, "type": 1, "user_sent_name": "admin"},
        {"id": 8, "message_title": "Quà chào mừng", "message_content": "Chào bạn mới!", "gen_date": 1766484000000, "state": 1, "type": 1}]})");
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_mail_personal"));

    // The letter with the card details comes first in the answer above, and row 0 is the one
    // opened.
    tap(panel->getPersonalList()->getRow(0));
    EXPECT_TRUE(matchesReference(*capture(10), "lobby_mail_card_letter"));
}

TEST_F(LobbyPanelsVisualTest, TheEventBoardShowsItsPagesAndALinkNoticeShowsOverIt)
{
    openLobby();
    // The \n inside this raw string reaches the JSON parser as an escape and becomes a line break
    // in the first page's text.
    deliver("popup", R"({"content": [
        {"id": 1, "title": "Sự kiện tháng 12", "content": "Từ ngày 20 đến 31/12, mỗi con cá vàng bắt được nhân đôi tiền thưởng.\nChúc bạn may mắn!", "type": 0, "extras": {}},
        {"id": 2, "title": "Nạp thẻ nhận quà", "content": "Nạp thẻ từ 50.000 nhận thêm 10% kim cương.", "type": 0, "extras": {}},
        {"id": 3, "title": "Giải đấu", "content": "Thách đấu nhận cúp.", "type": 0, "extras": {}}]})");
    EXPECT_TRUE(matchesReference(*capture(30), "lobby_event_board"));

    // Arrives while the event board is still up, since nothing has closed it. This entry is of
    // type 2 and carries an address in its extras, where the three pages before were of type 0
    // with empty ones.
    deliver("popup", R"({"content": [{"id": 4, "title": "Cập nhật", "content": "Đã có phiên bản mới của Reefa. Cập nhật ngay để nhận quà!",
        "type": 2, "extras": {"data": "https://reefa.example/update"}}]})");
    EXPECT_TRUE(matchesReference(*capture(30), "lobby_popup_question"));
}

} // namespace
} // namespace engine::testing
