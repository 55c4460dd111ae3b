// The lobby's player card, change-name layer, ranking, settings, item information, help and
// invitation panels as a player sees them, drawn offscreen at 360 x 640 and compared with their
// reference pictures. Each panel is opened by its own button over a lobby that has taken the
// server's answers as the development server words them, given here as scripted pushes, so
// every picture shows the same moment on every run.

#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/LobbyScreen.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/SettingLayer.h"
#include "scenes/lobby/SideStrip.h"
#include "scenes/lobby/UserInfoLayer.h"
#include "scenes/lobby/UserStatisticNode.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <functional>

namespace engine::testing {
namespace {

// The player of these answers is one and the same: the title and the 36500 here return in
// kStatistic and in kTopRich's entry with id 1. Change them together, or the pictures will
// contradict each other.
constexpr const char* kUserInfo = R"({"title": "Ngư Thủ Vàng", "money": 36500, "gold": 1250000,
    "invite_code": "9E1E78", "c_c_i_c": true})";
constexpr const char* kLobbyInfo = R"({"banner_text": "Chào mừng đến với Reefa!", "item": [
    {"id": 1, "name": "Bom", "des": "Nổ tung toàn bộ cá trên màn hình"},
    {"id": 2, "name": "Vàng x2", "des": "Nhân đôi tiền thưởng trong 15 giây"},
    {"id": 3, "name": "Vàng x3", "des": "Nhân ba tiền thưởng trong 15 giây"},
    {"id": 4, "name": "Đóng băng", "des": "Đóng băng mọi con cá trong 5 giây"}]})";
constexpr const char* kStatistic = R"({"id": 1, "title": "Ngư Thủ Vàng", "avatar": "", "money": 36500, "level": 4,
    "challenge_win": 12, "challenge_lost": 5, "quickplay_money_win": 52000, "quickplay_money_lost": 18000,
    "challenge_money_win": 7000, "challenge_money_lost": 3000, "fish_dead": 845})";
// Sorted by money, richest first, with the player in fourth place. That entry's name, guest_1,
// equals the Info::USER_NAME given in SetUp.
constexpr const char* kTopRich = R"({"success": true, "content": [{"name": "Top kim cương", "array": [
    {"id": 3, "name": "lan99", "title": "Lan Cá Mập", "money": 98500000, "avatar": ""},
    {"id": 7, "name": "hai", "title": "Hải Đăng", "money": 210000, "avatar": ""},
    {"id": 9, "name": "minh", "title": "Minh Rồng Biển", "money": 98000, "avatar": ""},
    {"id": 1, "name": "guest_1", "title": "Ngư Thủ Vàng", "money": 36500, "avatar": ""},
    {"id": 4, "name": "tuan", "title": "Tuấn", "money": 500, "avatar": ""}]}]})";
// Sixteen kinds with ids 1 to 16, as many as the fish sheets SetUp loads.
constexpr const char* kFishInfo = R"({"success": true, "content": [
    {"name": "Cá Nemo", "money": 2, "id": 1}, {"name": "Cá Nóc", "money": 3, "id": 2},
    {"name": "Sứa Biển", "money": 4, "id": 3}, {"name": "Cá Chuồn", "money": 5, "id": 4},
    {"name": "Cá Đèn", "money": 6, "id": 5}, {"name": "Cá Thần Tiên", "money": 7, "id": 6},
    {"name": "Cá Rùa", "money": 8, "id": 7}, {"name": "Cá Kiếm", "money": 10, "id": 8},
    {"name": "Cá Mập Hổ", "money": 12, "id": 9}, {"name": "Cá Mú", "money": 15, "id": 10},
    {"name": "Cá Đuối", "money": 18, "id": 11}, {"name": "Tiên Cá", "money": 20, "id": 12},
    {"name": "Cá Voi", "money": 25, "id": 13}, {"name": "Rồng Biển", "money": 30, "id": 14},
    {"name": "Cá Mập Vàng", "money": 40, "id": 15}, {"name": "Thần Cá", "money": 100, "id": 16}]})";

// Opens each panel over a lobby of its own. SetUp loads the sheets and fixes the settings and
// account, openLobby() queues the first two answers and lets them be taken, and the table in the
// test says how each panel is reached.
class LobbyPlayerPanelsVisualTest : public OffscreenTest {
protected:
    LobbyPlayerPanelsVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        // No window means nothing is changed here, and TearDown checks the same thing before it
        // restores anything.
        if (!window) return;
        // Kept before the ASSERTs below, because TearDown runs even when one of them ends SetUp
        // early.
        _previousWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(_folder.path());
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist"})
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        // %02d pads to two digits, so kind 7 gives res/hd/fish_07.plist. That is 20 characters and
        // the closing zero, well within the 32 of the buffer.
        for (int kind = 1; kind <= 16; ++kind) {
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        }
        ConstString::getInstance()->loadConfig();
        GameTransition::getInstance()->setSceneFactory(gameScenes());
        // Requests go nowhere: the connector has no connection.
        GameTransition::getInstance()->init();
        Config::SHOW_USER_DIAMON = 1;
        // Fixed at two different values, so the settings picture does not depend on what was there
        // before.
        Config::SOUND_VOLUM = 1;
        Config::MUSIC_VOLUM = 0.5f;
        // An account's login: the name stays the one given (a quick-play guest's comes from the
        // stored settings).
        Info::USER_NAME = "guest_1";
        Info::LOGIN_TYPE = 0;
    }

    // The response queue and Info outlive the fixture, so leftover answers and the account name
    // are cleared for the tests that follow. The writable path goes back before the base class and
    // the temporary folder are gone.
    void TearDown() override
    {
        if (window) {
            GameTransition::getInstance()->getResponseController()->clear();
            FileUtils::getInstance()->setWritablePath(_previousWritable);
            Info::USER_NAME.clear();
        }
        OffscreenTest::TearDown();
    }

    // Queues the answer without running a frame. The caller steps, or leaves it to the frames that
    // capture() runs before the picture.
    static void push(const std::string& command, const std::string& json)
    {
        rapidjson::Document body;
        body.Parse(json.c_str());
        ParamObject* params = ParamObject::create();
        params->setDocumentNew(body);
        GameTransition::getInstance()->getResponseController()->add(Response::create(command, params));
    }

    // A lobby that has taken the player and the news.
    LobbyScreen* openLobby()
    {
        // Seeded anew for each lobby, not once per test, so a panel's picture does not depend on
        // how many random numbers the lobbies before it used up.
        srand48(5);
        LobbyScreen* lobby = LobbyScreen::create();
        scene->addChild(lobby);
        push("user_info", kUserInfo);
        push("lobby_info", kLobbyInfo);
        // Half a second in which both queued answers are taken and the lobby settles before its
        // buttons are tapped.
        step(30);
        return lobby;
    }

    // Touches the middle of the node's content box in world space, then runs a frame so the touch
    // is handled. What lies at that point gets the touch, so the node has to be in place and
    // uncovered.
    void tap(const Node* node)
    {
        const Size size = node->getContentSize();
        finger.tap(node->convertToWorldSpace(Vec2{size.width / 2, size.height / 2}));
        step();
    }

    TouchInjector finger;

private:
    TempFolder _folder;
    std::string _previousWritable;
};

// One table drives all pictures. To add a panel, give its reference name and the steps that open
// it from a fresh lobby; the loop does the rest.
TEST_F(LobbyPlayerPanelsVisualTest, EveryPanelOfThePlayerTheRankingSettingsItemsHelpAndInvitation)
{
    if (!window) return;
    struct Panel {
        const char* reference;
        // Leaves the panel opened or its answer queued. The lambdas capture the fixture for tap(),
        // and run only inside this test, while it is alive.
        std::function<void(LobbyScreen*)> open;
    };
    const Panel panels[] = {
        {"lobby_player_card",
         [this](LobbyScreen* lobby) {
             tap(lobby->getUserInfoLayer()->getAvatarBorder());
             push("get_user_statistic", kStatistic);
         }},
        {"lobby_change_name",
         [this](LobbyScreen* lobby) {
             // No tap on the avatar here: the statistic is pushed directly, and the 30 frames let
             // the card come up before its name plate is touched.
             push("get_user_statistic", kStatistic);
             step(30);
             tap(lobby->getStatisticNode()->getCard().namePlate);
         }},
        {"lobby_ranking",
         [this](LobbyScreen* lobby) {
             tap(lobby->getSideStrip().topRich);
             push("top_rich", kTopRich);
         }},
        {"lobby_settings", [this](LobbyScreen* lobby) { tap(lobby->getMenuLayer()->getSettingsButton()); }},
        {"lobby_item_information",
         [this](LobbyScreen* lobby) {
             tap(lobby->getMenuLayer()->getSettingsButton());
             // The information button belongs to the settings layer, so that layer gets half a
             // second to open before the position of the button is read.
             step(30);
             tap(lobby->getSettingLayer()->getInfoButton());
         }},
        {"lobby_help",
         [this](LobbyScreen* lobby) {
             tap(lobby->getSideStrip().helpHolder->getChildren().front());
             push("fish_info", kFishInfo);
         }},
        {"lobby_invite_code",
         [this](LobbyScreen* lobby) { tap(lobby->getSideStrip().inviteHolder->getChildren().front()); }},
        {"lobby_invite_help",
         [this](LobbyScreen* lobby) {
             tap(lobby->getSideStrip().inviteHolder->getChildren().front());
             // Same wait as for the item information: the help tab is inside the invitation layer,
             // which has to be open first.
             step(30);
             tap(lobby->getInviteCodeLayer()->getHelpTab());
         }},
    };
    // A new lobby per panel keeps one panel's state out of the next picture, and EXPECT lets the
    // remaining panels be compared after a mismatch.
    for (const Panel& panel : panels) {
        LobbyScreen* lobby = openLobby();
        panel.open(lobby);
        // These 60 frames also take the answer that open() may have left in the queue, and let the
        // panel finish its opening.
        RefPtr<Image> frame = capture(60);
        EXPECT_TRUE(matchesReference(*frame, panel.reference));
        // The old lobby leaves the scene before the next is built, so the two never overlap, and
        // one frame runs without it.
        lobby->removeFromParent();
        step();
    }
}

} // namespace
} // namespace engine::testing
