// The lobby as a player sees it, drawn offscreen at 360 x 640 and compared with its reference
// pictures: a guest of the development server, named "Ngư Thủ Vàng" with 36500 gems and
// 1250000 gold, in the lobby two seconds after it opened (the header filled from the server's
// user_info, the banner from its lobby_info); and the challenge room list the server sends,
// with one room full and one half taken.
//
// The server answers in its own time, so the lobby waits for it without time passing: while a
// request is out, frames of zero seconds run (the network's answers land in the queue, nothing
// moves) with the lobby paused, and every picture is taken at the same moment of the lobby's
// life on every run.

#include "support/GameSceneTest.h"
#include "support/GuestLogin.h"
#include "support/NodeProcess.h"
#include "support/Screenshot.h"

#include "net/Command.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/LobbyScreen.h"
#include "scenes/lobby/MenuOptionLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/LazyListView.h"

#include <atomic>
#include <memory>

namespace engine::testing {
namespace {

constexpr const char* kTitle = "Ngư Thủ Vàng";

class LobbyVisualTest : public GameSceneTest<OffscreenTest> {
protected:
    LobbyVisualTest() : GameSceneTest<OffscreenTest>(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/lobby.plist"));
        Config::SHOW_USER_DIAMON = 1;

        server = std::make_unique<DevServer>();
        const std::string name = logInAsGuest(*server, "lobby-visual-device");
        ASSERT_FALSE(name.empty()) << "the development server let no guest in";
        ASSERT_EQ(server->admin("money", R"({"user": ")" + name + R"(", "money": 36500, "gold": 1250000})"), 200);
        rapidjson::Document change;
        change.Parse((std::string(R"({"array": {"title": ")") + kTitle + R"("}})").c_str());
        ParamObject* params = ParamObject::create();
        params->setDocumentNew(change);
        LobbyRequests::send(Command::UPDATE_INFO, params);
        ASSERT_TRUE(stepFramesUntil([] { return responses().hasNext(); })) << "no answer to update_info";
        responses().clear();
    }

    void TearDown() override
    {
        GameSceneTest::TearDown(); // the connector's connection first
        server.reset();
    }

    static ResponseController& responses() { return *GameTransition::getInstance()->getResponseController(); }

    // Frames of no time, with the lobby paused, until `answers` responses wait in the queue.
    void waitForAnswers(LobbyScreen* lobby, std::size_t answers)
    {
        lobby->pause();
        ASSERT_TRUE(stepFramesUntil([&] { return responses().size() >= answers; }, 0))
            << "the server did not answer";
        lobby->resume();
    }

    // A lobby that has handled the server's answers to its user_info.
    LobbyScreen* openLobby()
    {
        srand48(5);
        std::atomic<bool> asked{false};
        Trace::setObserver([&asked](const std::string& line) {
            if (line.find(R"("route":"room.lobbyHandler.user_info")") != std::string::npos) asked = true;
        });
        LobbyScreen* lobby = LobbyScreen::create();
        scene->addChild(lobby);
        // The request goes out 0.2 s in; its answers can come no sooner than the next frame.
        for (int frame = 0; frame < 30 && !asked; ++frame) step();
        Trace::setObserver({});
        EXPECT_TRUE(asked);
        waitForAnswers(lobby, 3);
        step(3); // user_info, lobby_info, unread_message
        EXPECT_EQ(Info::NAME_DISPLAY, kTitle);
        EXPECT_EQ(Info::MONEY, 36500);
        EXPECT_EQ(Info::GOLD, 1250000);
        return lobby;
    }

    std::unique_ptr<DevServer> server;
    TouchInjector finger;
};

TEST_F(LobbyVisualTest, TheLobbyShowsThePlayerTheServerNamesAndItsNews)
{
    openLobby();
    RefPtr<Image> frame = capture(104); // two seconds after the lobby opened
    EXPECT_TRUE(matchesReference(*frame, "lobby"));
}

TEST_F(LobbyVisualTest, TheChallengeRoomListShowsTheServersRooms)
{
    NodeProcess seated(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/seat_guests.js",
                       {std::to_string(server->gatePort), "cl_1", "4", "cl_5", "2"});
    LobbyScreen* lobby = openLobby();
    step(20);
    ui::Button* challenge = lobby->getMenuLayer()->getModeButton(MenuOptionLayer::MODE_CHALLENGE);
    lobby->pause();
    finger.tap(challenge->convertToWorldSpaceAR(Vec2::ZERO));
    waitForAnswers(lobby, 1);
    step(); // the list
    ASSERT_EQ(lobby->getChoiceRoomLayer()->getRoomList()->getRowCount(), 12u);
    RefPtr<Image> frame = capture(60);
    EXPECT_TRUE(matchesReference(*frame, "lobby_room_list"));
}

} // namespace
} // namespace engine::testing
