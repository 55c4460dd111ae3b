// The lobby scene headless, frame by frame: what it does when it opens, how it takes the
// server's messages one per frame and what each of its own does to the player's values and the
// screen (also when members are missing or of the wrong kind), the banner's marquee, the
// water's ripples, the busy indicator, and the buttons that are not about rooms.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/NoticeBanner.h"
#include "scenes/lobby/UserInfoLayer.h"

#include "objects/CrippleSprite.h"
#include "platform/DeviceInfo.h"
#include "state/StoredSettings.h"
#include "ui/Toast.h"

#include "engine/platform/SystemBrowser.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

// The body the development server sends as "lobby_info".
constexpr const char* kLobbyInfo = R"({
    "banner_link": "http://127.0.0.1:8090/fanpage",
    "banner_text": "Chào mừng đến với Reefa! Bắn cá đổi thưởng.",
    "payment_permission": true, "cashout_permission": true, "payment_method": ["card"],
    "rule_cashout": "http://127.0.0.1:8090/config/rule_doithuong.txt",
    "gun": [{"gun_id": 1, "coin": 2}],
    "table_fee": ["1000", "5000", "10000", "50000"],
    "item": [{"id": 1, "name": "Bom", "item_time_effect": 0, "des": "Nổ tung"},
             {"id": 2, "name": "Lưới", "item_time_effect": 10, "des": "Bắt cá"}],
    "card": {"telco": ["viettel", "mobifone"], "exchange_rate": [{"money_in_game": 1000}, {"money_in_game": 5000}]}})";

// The first button under `node` whose title is `title`, depth first; nullptr when none.
ui::Button* findButtonTitled(Node* node, const std::string& title)
{
    // The node itself is tested before its children, and the title must match exactly. Tests
    // search from the lobby, so they need no access to the dialog that owns the button, and a
    // nullptr result serves as proof that a dialog is gone.
    if (auto* button = dynamic_cast<ui::Button*>(node); button && button->getTitleText() == title) return button;
    for (Node* child : node->getChildren())
        if (ui::Button* found = findButtonTitled(child, title)) return found;
    return nullptr;
}

// The cast is unchecked and relies on the fee list holding nothing but buttons. The first title is
// the entry for all fees, so a list without any fee still gives one title.
std::vector<std::string> feeTitles(ChoiceRoomLayer* rooms)
{
    std::vector<std::string> titles;
    for (Node* child : rooms->getFeeList()->getChildren()) titles.push_back(static_cast<ui::Button*>(child)->getTitleText());
    return titles;
}

class LobbyScreenTest : public LobbyTest {};

TEST_F(LobbyScreenTest, OpeningSetsTheSceneUpAndAsksForThePlayerAfterAFifthOfASecond)
{
    // Set to the opposite of the expected value first, so that the check after openLobby() proves
    // the lobby itself turned it on.
    Config::DISPATCH_ROUTER = false;
    Config::PLATFORM_NAME = "android";
    Config::PACKAGE_NAME = "com.reefa.zadezo";
    Config::PARTNER = "reefaandroid";
    // The four values set above are joined with hyphens into "build_id": platform, package,
    // partner, build, giving "android-com.reefa.zadezo-reefaandroid-5". "edition_id" is the
    // package name alone.
    Config::BUILD_CONFIG = "5";
    openLobby();
    EXPECT_TRUE(Config::DISPATCH_ROUTER);
    EXPECT_EQ(lobby->getFMode(), 0);
    const auto screens = traced("analytics");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_STREQ(screens[0]["screen"].GetString(), "TRACKING_SCREEN_LOGIN") << "the lobby reports the login's name";
    const auto music = traced("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_STREQ(music[0]["path"].GetString(), "res/theme/menu.mp3");
    EXPECT_TRUE(music[0]["loop"].GetBool());

    EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_FALSE(lobby->getNoticeBanner()->isVisible());
    EXPECT_TRUE(lobby->getMenuLayer()->isVisible());
    EXPECT_TRUE(lobby->getUserInfoLayer()->isVisible());
    EXPECT_FALSE(lobby->getChoiceRoomLayer()->isVisible());
    EXPECT_EQ(Toast::layerToast, nullptr) << "the toast layer comes after 0.3 s";

    EXPECT_TRUE(sentTo("room.lobbyHandler.user_info").empty());
    // Opening has already run one frame, so this makes 13 frames, about 0.217 s at 60 a second:
    // past the 0.2 s of the request but short of the 0.3 s of the toast layer.
    step(12);
    const auto asked = sentTo("room.lobbyHandler.user_info");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_STREQ(asked[0]["title"].GetString(), "");
    EXPECT_STREQ(asked[0]["avatar"].GetString(), "");
    EXPECT_EQ(asked[0]["device_id"].GetString(), DeviceInfo::getDeviceID());
    EXPECT_EQ(asked[0]["platform"].GetString(), DeviceInfo::getPlatform());
    EXPECT_STREQ(asked[0]["edition_id"].GetString(), "com.reefa.zadezo");
    EXPECT_STREQ(asked[0]["build_id"].GetString(), "android-com.reefa.zadezo-reefaandroid-5");

    // Six more frames make 19, about 0.317 s, just past the 0.3 s after which the toast layer is
    // added.
    step(6);
    ASSERT_NE(Toast::layerToast, nullptr);
    EXPECT_EQ(Toast::layerToast->getParent(), lobby);
    EXPECT_EQ(Toast::layerToast->getLocalZOrder(), LobbyScreen::kToastZ);
}

TEST_F(LobbyScreenTest, ResponsesQueuedTogetherAreHandledOnePerFrameInOrder)
{
    openLobby();
    // push() only queues, so both answers wait together and step() decides when each is handled.
    // If one frame drained the queue, the first checks would already see "Lan" and 30.
    push("user_info", R"({"title": "Minh", "money": 10, "gold": 20})");
    push("user_info", R"({"title": "Lan", "money": 30, "gold": 40})");
    step();
    EXPECT_EQ(Info::NAME_DISPLAY, "Minh");
    EXPECT_EQ(Info::MONEY, 10);
    step();
    EXPECT_EQ(Info::NAME_DISPLAY, "Lan");
    EXPECT_EQ(Info::GOLD, 40);
    EXPECT_FALSE(GameTransition::getInstance()->getResponseController()->hasNext());
}

TEST_F(LobbyScreenTest, UserInfoFillsThePlayerAndTheHeaderWhateverItCarries)
{
    // The cases share one lobby, so each starts from the values the one before left. That is what
    // shows a missing member resets its value: "{}" follows a gold of -5 and must bring it to 0,
    // and the key "k1" of the first case must be empty after the second.
    const struct {
        const char* body;
        // `name` is what Info keeps, in full; `shownName` is what the header has room for. "Ngư
        // Thủ Vàng" is shown as its first six characters and three dots, counted in characters and
        // not in UTF-8 bytes, while the four of "Giàu" stay whole.
        std::string name, shownName;
        // Numbers outside the range of int are clamped and do not wrap: 99999999999 becomes
        // 2147483647 and -99999999999 becomes -2147483648. Text or null in place of a number reads
        // as 0.
        int money, gold;
        std::string key, invite;
        // Only a JSON true counts. The number 1 in the fourth case leaves it false.
        bool canConfirm;
    } cases[] = {
        {R"({"title": "Ngư Thủ Vàng", "money": 36500, "gold": 1250000, "secret_key": "k1", "avatar": "",
             "invite_code": "AB12", "c_c_i_c": true})",
         "Ngư Thủ Vàng", "Ngư Th...", 36500, 1250000, "k1", "AB12", true},
        {R"({"title": "Minh", "money": 0, "gold": -5})", "Minh", "Minh", 0, -5, "", "", false},
        {"{}", "", "", 0, 0, "", "", false},
        {R"({"title": 5, "money": "lots", "gold": null, "secret_key": [], "c_c_i_c": 1})", "", "", 0, 0, "", "", false},
        {R"({"title": "Giàu", "money": 99999999999, "gold": -99999999999})", "Giàu", "Giàu",
         std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), "", "", false},
    };
    openLobby();
    UserInfoLayer* header = lobby->getUserInfoLayer();
    for (const auto& c : cases) {
        deliver("user_info", c.body);
        EXPECT_EQ(Info::NAME_DISPLAY, c.name) << c.body;
        EXPECT_EQ(header->getNameLabel()->getString(), c.shownName) << c.body;
        EXPECT_EQ(Info::MONEY, c.money) << c.body;
        EXPECT_EQ(Info::GOLD, c.gold) << c.body;
        EXPECT_EQ(header->getMoneyLabel()->getString(), std::to_string(c.money)) << c.body;
        EXPECT_EQ(header->getGoldLabel()->getString(), std::to_string(c.gold)) << c.body;
        EXPECT_EQ(Config::CLIENT_KEY, c.key) << c.body;
        EXPECT_EQ(Info::INVITE_CODE, c.invite) << c.body;
        EXPECT_EQ(Info::CCIC, c.canConfirm) << c.body;
    }
}

TEST_F(LobbyScreenTest, AQuickPlayGuestTakesItsNameFromTheStoredSetting)
{
    StoredSettings::setUserNameQuickPlay("khach123456");
    Info::USER_NAME = "device-name";
    openLobby();
    // The account case has to come first, while USER_NAME still holds "device-name"; the guest
    // case overwrites it with the stored name. The message is the same both times, so the login
    // type alone makes the difference.
    Info::LOGIN_TYPE = 0;
    deliver("user_info", R"({"title": "Khách"})");
    EXPECT_EQ(Info::USER_NAME, "device-name") << "an account keeps its login name";
    Info::LOGIN_TYPE = 2;
    deliver("user_info", R"({"title": "Khách"})");
    EXPECT_EQ(Info::USER_NAME, "khach123456");
}

TEST_F(LobbyScreenTest, TheGemsAreHiddenWhenTheLoginSaysSo)
{
    // The flag is set before the lobby is built and no message is delivered, so the header must
    // already apply it when it opens. It hides the money label and leaves the gold one.
    Config::SHOW_USER_DIAMON = 0;
    openLobby();
    EXPECT_FALSE(lobby->getUserInfoLayer()->getMoneyLabel()->isVisible());
    EXPECT_TRUE(lobby->getUserInfoLayer()->getGoldLabel()->isVisible());
}

TEST_F(LobbyScreenTest, LobbyInfoSetsPermissionsListsAndTheBanner)
{
    openLobby();
    // Announced before the news is delivered, because handling the news is what sends the request.
    expectHttp(1); // the gift exchange asks for the rules at the address the news names
    deliver("lobby_info", kLobbyInfo);
    EXPECT_TRUE(Config::PAYMENT_PERMISION_LOBBY);
    EXPECT_TRUE(Config::CASHOUT_PERMISSION);
    EXPECT_EQ(Config::REGULATION_EXCHANGE_URL, "http://127.0.0.1:8090/config/rule_doithuong.txt");
    EXPECT_EQ(Config::table_fee, (std::vector<std::string>{"1000", "5000", "10000", "50000"}));
    // Each item is stored as its name, a full stop and its description; the id and the effect time
    // are not part of the text.
    EXPECT_EQ(Config::itemInfor, (std::vector<std::string>{"Bom.Nổ tung", "Lưới.Bắt cá"}));
    EXPECT_EQ(Config::cardType, (std::vector<std::string>{"viettel", "mobifone"}));
    EXPECT_EQ(Config::cardValue, (std::vector<int>{1000, 5000}));
    EXPECT_EQ(Config::textAdvertisment, "Chào mừng đến với Reefa! Bắn cá đổi thưởng.");
    // The list starts with the entry for all fees, then shows each fee in thousands: "1000"
    // becomes "1K" and "50000" becomes "50K".
    EXPECT_EQ(feeTitles(lobby->getChoiceRoomLayer()), (std::vector<std::string>{text(texts()->CRSceneAll), "1K", "5K", "10K", "50K"}));
    NoticeBanner* banner = lobby->getNoticeBanner();
    EXPECT_TRUE(banner->isVisible());
    // Both labels must carry the text, since the marquee runs two copies of it one behind the
    // other.
    EXPECT_EQ(banner->getFirstLabel()->getString(), Config::textAdvertisment);
    EXPECT_EQ(banner->getSecondLabel()->getString(), Config::textAdvertisment);

    // An empty rule keeps the address it had; fees that are not numbers are left out.
    deliver("lobby_info", R"({"banner_text": "Tin mới", "rule_cashout": "", "table_fee": ["2000", "abc", "", "3k"]})");
    EXPECT_EQ(Config::REGULATION_EXCHANGE_URL, "http://127.0.0.1:8090/config/rule_doithuong.txt");
    // A fee has to be a number as a whole: "2000" gives "2K", while "3k" is dropped although it
    // starts with a digit.
    EXPECT_EQ(feeTitles(lobby->getChoiceRoomLayer()), (std::vector<std::string>{text(texts()->CRSceneAll), "2K"}));
    EXPECT_EQ(banner->getFirstLabel()->getString(), "Tin mới");
    // Missing members are not all treated alike. An absent permission turns to false, whereas an
    // absent card object leaves the telco and value lists of the earlier news in place.
    EXPECT_FALSE(Config::PAYMENT_PERMISION_LOBBY);
    EXPECT_EQ(Config::cardType.size(), 2u) << "no card object: the card lists stay";
}

TEST_F(LobbyScreenTest, LobbyInfoWithMissingOrMistypedMembersChangesNothingItCannotRead)
{
    openLobby();
    // Set after the lobby is built, so its gift exchange has no rules to fetch.
    Config::REGULATION_EXCHANGE_URL = "http://rules";
    // The bodies go to one lobby in turn: nothing at all, members of the wrong type, then lists
    // with wrong elements inside. The checks in the loop must hold after each of them, and those
    // below it describe what the third body leaves.
    for (const char* body : {"{}", R"({"banner_text": 3, "payment_permission": "yes", "rule_cashout": 1,
                                       "table_fee": "1000", "item": {"id": 1}, "card": [1]})",
                             R"({"item": [1, "two", {"name": "Bom"}], "card": {"telco": "viettel",
                                 "exchange_rate": [{"money_in_game": "1000"}, 7]}})"}) {
        deliver("lobby_info", body);
        EXPECT_FALSE(Config::PAYMENT_PERMISION_LOBBY) << body;
        EXPECT_EQ(Config::REGULATION_EXCHANGE_URL, "http://rules") << body;
        EXPECT_TRUE(Config::table_fee.empty()) << body;
        EXPECT_EQ(feeTitles(lobby->getChoiceRoomLayer()), (std::vector<std::string>{text(texts()->CRSceneAll)})) << body;
        EXPECT_FALSE(lobby->getNoticeBanner()->isVisible()) << body;
    }
    // Unreadable items are kept as empty ones and not skipped: 1 and "two" have neither name nor
    // description and give ".", and the object with only a name gives "Bom.".
    EXPECT_EQ(Config::itemInfor, (std::vector<std::string>{".", ".", "Bom."}));
    EXPECT_TRUE(Config::cardType.empty());
    // Exchange rates work the same way. The text "1000" and the bare 7 each give an entry of 0, so
    // the list keeps the length the server sent.
    EXPECT_EQ(Config::cardValue, (std::vector<int>{0, 0}));
}

TEST_F(LobbyScreenTest, TheSettingsAndTheSideStripShowWhateverThePermissions)
{
    // Config outlives a lobby. The first lobby is built without an address and asks when the news
    // brings one; the second finds it in Config and asks while it is built. The second news names
    // the same address and must not cause a third request.
    expectHttp(2); // the rules, from the news' address and from the second lobby as it is built
    for (bool configured : {false, true}) {
        Config::PAYMENT_PERMISION_CONFIG = configured;
        openLobby();
        deliver("lobby_info", kLobbyInfo);
        MenuOptionLayer* menu = lobby->getMenuLayer();
        EXPECT_TRUE(menu->getExitButton()->isVisible());
        EXPECT_TRUE(menu->getSettingsButton()->isVisible());
        const SideStrip& strip = lobby->getSideStrip();
        for (const Node* shown : {static_cast<const Node*>(strip.topRich), static_cast<const Node*>(strip.topRichRays),
                                  static_cast<const Node*>(strip.helpHolder), static_cast<const Node*>(strip.inviteHolder),
                                  static_cast<const Node*>(strip.pageHolder)})
            EXPECT_TRUE(shown->isVisible());
        // The lobby is taken out of the scene before the next round opens another. The references
        // to its menu and strip end with the round.
        lobby->removeFromParent();
    }
}

TEST_F(LobbyScreenTest, MessagesOfOtherScenesAndUnknownOnesAreIgnored)
{
    openLobby();
    deliver("user_info", R"({"title": "Minh", "money": 100})");
    // Forgets what opening and user_info traced, so that the checks for toasts and dialogs below
    // speak of the ignored messages alone.
    clearTrace();
    const char* ignored[][2] = {
        {"fire", R"({"bullet_id": 1})"},
        {"no_such_message", "{}"},
    };
    for (const auto& message : ignored) deliver(message[0], message[1]);
    EXPECT_EQ(Info::NAME_DISPLAY, "Minh");
    EXPECT_EQ(Info::MONEY, 100);
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(traced("dialog").empty());

    // A message without a body reads as an empty one.
    GameTransition::getInstance()->getResponseController()->add(Response::create("user_info", nullptr));
    // The response is put in the queue by hand because it has a null body, so the frame has to be
    // run by hand too. The name is cleared just as an empty object clears it.
    step();
    EXPECT_EQ(Info::NAME_DISPLAY, "");
}

TEST_F(LobbyScreenTest, TheBannerRunsItsTwoCopiesFiftyPointsApartForEver)
{
    openLobby();
    deliver("lobby_info", R"({"banner_text": "Sự kiện: bắn cá vàng nhận thưởng x2 cuối tuần!"})");
    NoticeBanner* banner = lobby->getNoticeBanner();
    Label* first = banner->getFirstLabel();
    Label* second = banner->getSecondLabel();
    const float width = first->getContentSize().width;
    // Guards the checks that follow: with a label of no width the distances and the turning point
    // would prove little.
    ASSERT_GT(width, 100);
    // Placed at half the window's width right of the middle, then moved by the frame's scroll.
    const float frameStep = NoticeBanner::kScrollSpeed / 60;
    // Half the window's 720 points is 360. The frame that handled the news has already scrolled
    // the labels once, so one frame's step is taken off; the second copy starts a text width and
    // the gap further right.
    EXPECT_FLOAT_EQ(first->getPositionX(), 360 - frameStep);
    EXPECT_FLOAT_EQ(second->getPositionX(), 360 + width + NoticeBanner::kGap - frameStep);

    const float before = first->getPositionX();
    step(60);
    // Sixty frames are one second, so the label must have moved left by the scroll speed itself.
    // The tolerance allows for rounding summed over the frames.
    EXPECT_NEAR(first->getPositionX(), before - NoticeBanner::kScrollSpeed, 0.1f);
    // Long enough for each copy to go out on the left and come back behind the other.
    bool wrapped = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float x = first->getPositionX();
        step();
        // The text runs to the left, so a position that grows from one frame to the next can only
        // be a copy put back behind the other.
        wrapped = wrapped || first->getPositionX() > x;
        // The copies take turns in front, so the distance is compared without its sign. It has to
        // hold in every frame, the one of the jump included.
        EXPECT_NEAR(std::abs(second->getPositionX() - first->getPositionX()), width + NoticeBanner::kGap, 1.5f);
        // Stops at the first bad frame, as the loop could otherwise report the same failure up to
        // 3600 times.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(wrapped);
    // A copy may go left by no more than its own width, where it is fully out of view, plus one
    // point of slack.
    EXPECT_GE(std::min(first->getPositionX(), second->getPositionX()), -width - 1);
}

TEST_F(LobbyScreenTest, TheBannerShowsOnlyWithATextNoPanelOpenAndNoStoreReview)
{
    openLobby();
    deliver("lobby_info", R"({"banner_text": ""})");
    // Several frames are run so that a banner that came up late, and not with the message, would
    // be noticed as well.
    step(5);
    EXPECT_FALSE(lobby->getNoticeBanner()->isVisible()) << "an empty text leaves it hidden";

    deliver("lobby_info", R"({"banner_text": "Tin mới"})");
    EXPECT_TRUE(lobby->getNoticeBanner()->isVisible());
    // The answer opens the room choice over the menu. The banner's text is unchanged, so what
    // hides it is the open panel, and the back button must bring it back without any new message.
    deliver("challenge_list_room", R"({"array": []})");
    EXPECT_FALSE(lobby->getNoticeBanner()->isVisible()) << "it makes way for the room choice";
    tap(lobby->getChoiceRoomLayer()->getBackButton());
    EXPECT_TRUE(lobby->getNoticeBanner()->isVisible()) << "and comes back with the menu";
    lobby->removeFromParent();

    Config::VERIFY_APPSTORE = true;
    openLobby();
    deliver("lobby_info", R"({"banner_text": "Tin mới"})");
    EXPECT_FALSE(lobby->getNoticeBanner()->isVisible());
    lobby->removeFromParent();

    // A text kept from an earlier visit shows at the first frame.
    Config::VERIFY_APPSTORE = false;
    // Set before the lobby opens and different from the text of the earlier parts, so the label
    // shows that it was read from Config at opening. No lobby_info is delivered here.
    Config::textAdvertisment = "Tin cũ";
    openLobby();
    EXPECT_TRUE(lobby->getNoticeBanner()->isVisible());
    EXPECT_EQ(lobby->getNoticeBanner()->getFirstLabel()->getString(), "Tin cũ");
}

TEST_F(LobbyScreenTest, ALostConnectionShowsTheNetworkDialogWhoseButtonGoesBackToLoading)
{
    openLobby();
    // The lobby is made busy and its shield held on purpose. The lost connection has to clear
    // both, or the player could not reach the dialog's button.
    lobby->showBusy(true);
    lobby->getModalStack().hold(LobbyScreen::kShieldZ);
    deliver("connection_lost", R"({"message": "Kết nối tới máy chủ bị gián đoạn."})");
    EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    const auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"].GetString(), text(texts()->SettingNotification));
    // The dialog shows the game's own text for a network error, not the "message" the response
    // carries.
    EXPECT_EQ(dialogs[0]["content"].GetString(), text(texts()->NetworkError));
    // The dialog alone must not leave the lobby; the change to the loading scene is traced only
    // after its button is tapped.
    EXPECT_TRUE(traced("scene").empty());

    step(30); // the dialog has opened
    ui::Button* close = findButtonTitled(lobby, text(texts()->CloseDialog));
    ASSERT_NE(close, nullptr);
    tap(close);
    EXPECT_EQ(Config::SCENE_IDLE, Config::LOADING_SCENE);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_STREQ(scenes[0]["name"].GetString(), "loadingscene");
}

TEST_F(LobbyScreenTest, ExitAsksFirstAndOnlyYesQuits)
{
    openLobby();
    tap(lobby->getMenuLayer()->getExitButton());
    auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"].GetString(), text(texts()->Confirm));
    EXPECT_EQ(dialogs[0]["content"].GetString(), text(texts()->ConfirmLeaveRoom));
    step(30);
    // Buttons are found by title in the whole lobby, so the 30 frames after this tap matter: the
    // first question must be gone before the second opens, or a later search could find a button
    // of the old one.
    tap(findButtonTitled(lobby, text(texts()->No)));
    step(30);
    EXPECT_FALSE(director->isEnded());
    EXPECT_EQ(findButtonTitled(lobby, text(texts()->No)), nullptr) << "the question is gone";

    tap(lobby->getMenuLayer()->getExitButton());
    step(30);
    // The director ends with this tap. It was still running after No, so only Yes quits.
    tap(findButtonTitled(lobby, text(texts()->Yes)));
    EXPECT_TRUE(director->isEnded());
}

TEST_F(LobbyScreenTest, TheFanPageButtonOpensTheFanPageInTheBrowser)
{
    std::vector<std::string> opened;
    SystemBrowser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Config::FAN_PAGE = "http://127.0.0.1:8090/fanpage";
    openLobby();
    ui::Layout* holder = lobby->getSideStrip().pageHolder;
    // The button is the holder's first child, while the pressed picture is set on the holder,
    // which is why the finger aims at one and the checks read the other.
    Node* button = holder->getChildren().front();
    // The point is the button's anchor in world coordinates. Down and up are sent separately here,
    // and not as a tap, so that the picture can be checked while the finger is held.
    finger.down(button->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(holder->getBackGroundImageFile(), "button2_click.png");
    finger.up(button->convertToWorldSpaceAR(Vec2::ZERO));
    EXPECT_EQ(holder->getBackGroundImageFile(), "button2_normal.png");
    SystemBrowser::setOpener({});
    // Comparing the whole list also proves that press and release together open the page once.
    EXPECT_EQ(opened, (std::vector<std::string>{Config::FAN_PAGE}));
}

TEST_F(LobbyScreenTest, AChallengeBuildOpensOnTheChallengeRoomList)
{
    // Read while the lobby is built: with 1 the room choice opens and its list is asked for
    // straight away, without a tap. The news that follows must then keep its banner hidden.
    Config::GAME_TYPE = 1;
    openLobby();
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_TRUE(lobby->getChoiceRoomLayer()->isVisible());
    EXPECT_EQ(sentTo("room.lobbyHandler.challenge_list_room").size(), 1u);
    deliver("lobby_info", R"({"banner_text": "Tin mới"})");
    EXPECT_FALSE(lobby->getNoticeBanner()->isVisible()) << "the room list is open";
}

TEST_F(LobbyScreenTest, FingersAndTimeRippleTheWater)
{
    // Vertices of the surface that are not at rest.
    const auto disturbed = [](const ens::CrippleSprite* water) {
        int count = 0;
        // The bounds are inclusive because the surface has one more vertex than cells in each
        // direction.
        for (int i = 0; i <= water->getRows(); ++i)
            for (int j = 0; j <= water->getColumns(); ++j) count += water->getSurface().at(i, j) != 0;
        return count;
    };
    openLobby();
    ens::CrippleSprite* water = lobby->getRipple();
    ASSERT_NE(water, nullptr);
    EXPECT_GT(disturbed(water), 0) << "the first automatic ripple comes at once";

    // The height under a point of the screen (rows count from the top, 8 points a cell).
    const auto heightAt = [water](Vec2 point) {
        // Turns a screen point into a vertex. The y axis points up while rows count down from
        // 1280, so the spot (360, 330) is row 950 / 8 = 118 and column 360 / 8 = 45. The point 80
        // to its right falls ten columns further.
        return water->getSurface().at(static_cast<int>((1280 - point.y) / 8), static_cast<int>(point.x / 8));
    };
    // An empty spot of the sea between the menu's buttons.
    const Vec2 spot{360, 330};
    // Read before the touch because the water is already moving from the automatic ripple; the
    // check needs the drop the finger causes and not the height alone.
    const float before = heightAt(spot);
    finger.down(spot);
    EXPECT_LT(heightAt(spot), before - 100) << "a finger sinks the water under it";
    const Vec2 moved = spot + Vec2{80, 0};
    // Taken after the first touch, so that whatever that touch did at this point is already
    // counted and the further drop comes from the move.
    const float beforeMove = heightAt(moved);
    finger.move(moved);
    EXPECT_LT(heightAt(moved), beforeMove - 100) << "and so does a moving one";
    finger.up(moved);
}

TEST_F(LobbyScreenTest, TheBusyIndicatorSweepsUpAndDownAtFiftyPercentASecond)
{
    openLobby();
    ProgressTimer* busy = lobby->getBusyIndicator();
    step(60); // 61 frames since it opened
    // At 50 percent a second, 61 frames give 61 * 50 / 60, about 50.8. The extra frame is the one
    // run while opening.
    EXPECT_NEAR(busy->getPercentage(), 61 * 50.0f / 60, 1);
    step(60);
    // After 121 frames the sum would be 100.8, so the indicator has reached its end and may have
    // just begun to turn.
    EXPECT_GE(busy->getPercentage(), 99) << "two seconds: full";
    step(60);
    // Sixty frames of shrinking take 50 off a full circle. The wider tolerance of 2 covers the
    // frame or so spent at the turning point.
    EXPECT_NEAR(busy->getPercentage(), 100 - 60 * 50.0f / 60, 2) << "then it shrinks";
}

} // namespace
} // namespace engine::testing
