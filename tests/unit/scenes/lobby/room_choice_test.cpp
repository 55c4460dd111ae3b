// Choosing a room from the lobby, headless, frame by frame: the three play-mode buttons, the
// server's room answers and the join, and the challenge room list with its rows, its fee
// filter, play now, the local money and seat checks, and lists that are huge or malformed.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/ChallengeRoomRow.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/MenuOptionLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <optional>
#include <string>

namespace engine::testing {
namespace {

// A test opens a lobby through the shared fixture and drives it from two sides: taps stand for the
// player, and deliver hands over a server answer by its command name. The results are read from
// the trace, as requests by route and as toasts, and from the lobby, Info and Config. The room
// helper builds entries that openRoomList splices into a list answer, and rows, rowTexts and
// rowFill read the resulting panel back. The trace gathers until clearTrace, so a count that
// should leave out the setup taps needs it cleared first.
constexpr const char* kJoin = "room.gameHandler.joinRoom";
constexpr const char* kList = "room.lobbyHandler.challenge_list_room";
constexpr const char* kFind = "room.lobbyHandler.challenge_find_room";

// A challenge room as the development server lists it.
std::string room(int index, int fee, int players)
{
    // The least money to join equals the fee and a room seats 4, so room(7, 1000, 4) is a full
    // room named cl_7 that asks for 1000. The money and seat checks below rely on both.
    return R"({"index": )" + std::to_string(index) + R"(, "name": "cl_)" + std::to_string(index) + R"(", "table_fee": )"
        + std::to_string(fee) + R"(, "min_join_room": )" + std::to_string(fee) + R"(, "password": false, "max_player": 4,
           "number_players": )" + std::to_string(players) + "}";
}

// The labels of a row, left to right: number, fee, players.
std::vector<std::string> rowTexts(Node* row)
{
    std::vector<std::string> texts;
    // Children that are not labels, such as sprites and the join button, fail the cast and are
    // skipped, so a result like {"2", "5K", "2 / 4"} can be compared whole.
    for (Node* child : row->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// The bar's fill of a row: the last sprite before the join button.
Sprite* rowFill(Node* row)
{
    // Later sprites overwrite earlier ones, so the order in which the row adds its children
    // decides the answer. A row without sprites gives null, which the callers do not check for.
    Sprite* fill = nullptr;
    for (Node* child : row->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) fill = sprite;
    return fill;
}

class RoomChoiceTest : public LobbyTest {
protected:
    void TearDown() override
    {
        // AGrantedJoinEntersTheGameSceneInTheChosenMode installs a factory that holds a reference
        // to a local vector. Putting the standard one back here keeps it from being called after
        // that vector is gone.
        GameTransition::getInstance()->setSceneFactory(gameScenes());
        LobbyTest::TearDown();
    }

    ChoiceRoomLayer* rooms() const { return lobby->getChoiceRoomLayer(); }
    std::vector<Node*> rows() const
    {
        // The result is a copy of the child pointers at this moment. A new list answer replaces
        // the rows, so call this again after a delivery instead of keeping the old vector.
        const auto& children = rooms()->getRoomList()->getChildren();
        return {children.begin(), children.end()};
    }

    // Opens the room list with `array` as the server's list, and lets the panel open.
    void openRoomList(const std::string& array)
    {
        // `array` is pasted in as raw JSON and must bring its own brackets: "[]" is an empty list.
        // The tap also sends a list request, which stays in the trace until it is cleared.
        tap(lobby->getMenuLayer()->getModeButton(MenuOptionLayer::MODE_CHALLENGE));
        deliver("challenge_list_room", R"({"array": )" + array + "}");
        step(30);
    }
};

// An empty offer means no restriction and shows the three buttons, while a list with only unknown
// numbers, such as {5}, hides them. The numbers are the button indexes: {0, 2} leaves out the
// middle one.
TEST_F(RoomChoiceTest, TheModeButtonsShowWhatTheLoginOffers)
{
    const struct {
        std::vector<int> offered;
        bool shown[3];
    } cases[] = {
        {{}, {true, true, true}},
        {{1}, {false, true, false}},
        {{0, 2}, {true, false, true}},
        {{5}, {false, false, false}},
    };
    for (const auto& c : cases) {
        // Set before the lobby opens, because the buttons are checked straight after with no
        // further event that could update them.
        Config::LIST_MODE_PLAY = c.offered;
        openLobby();
        for (int mode = 0; mode < 3; ++mode)
            EXPECT_EQ(lobby->getMenuLayer()->getModeButton(mode)->isVisible(), c.shown[mode]) << "mode " << mode;
        lobby->removeFromParent();
    }
}

TEST_F(RoomChoiceTest, AModeButtonShowsTheShieldAndTheBusyIndicatorAndAsksTheServer)
{
    const struct {
        int mode;
        const char* route;
        // The challenge and free buttons share one shield height and quick play uses another, so
        // the height is checked per button and not only that the shield is up.
        int shieldZ;
        // The scale at rest. Pressing multiplies it by 1.1, so 0.8 grows to 0.88 and 0.6 to 0.66;
        // the tolerance of 0.02 is well below either growth.
        float scale;
    } cases[] = {
        {MenuOptionLayer::MODE_QUICK, "room.lobbyHandler.quickplay", LobbyScreen::kShieldZ, 0.8f},
        {MenuOptionLayer::MODE_CHALLENGE, kList, LobbyScreen::kShieldZForChallenge, 0.8f},
        {MenuOptionLayer::MODE_FREE, "room.lobbyHandler.freeplay", LobbyScreen::kShieldZForChallenge, 0.6f},
    };
    for (const auto& c : cases) {
        openLobby();
        ui::Button* button = lobby->getMenuLayer()->getModeButton(c.mode);
        const Vec2 centre = button->convertToWorldSpaceAR(Vec2::ZERO);
        finger.down(centre);
        step(6);
        EXPECT_NEAR(button->getScaleX(), c.scale * 1.1f, 0.02f) << "a pressed medallion grows";
        finger.up(centre);
        // No frame is stepped after the finger lifts: the resting scale has to be back at once,
        // without an animation.
        EXPECT_FLOAT_EQ(button->getScaleX(), c.scale);
        EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible()) << c.route;
        EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), c.shieldZ) << c.route;
        EXPECT_TRUE(lobby->getBusyIndicator()->isVisible()) << c.route;
        EXPECT_EQ(sentTo(c.route).size(), 1u) << c.route;
        lobby->removeFromParent();
        // The trace outlives the removed lobby. Clearing it keeps the count of one request per
        // route true to its own round.
        clearTrace();
    }
}

// The answers are delivered without a tap before them, so the state a tap would leave is set by
// hand. An answer with a room and no success member is a grant; one with success true and a room
// neither joins nor complains, and the lobby stays held.
TEST_F(RoomChoiceTest, QuickAndFreePlayAnswersJoinTheRoomGivenOrShowTheRefusal)
{
    const struct {
        const char* command;
        const char* body;
        std::optional<std::string> joined; // the room asked for, if any
        // The round starts in mode 1, so a 0 or 2 proves that the answer set the mode, and a 1
        // proves that an answer without a join left it alone.
        int mode;
        // Covers the busy indicator as well as the shield. After a grant both stay up, since the
        // join request is still waiting for its own answer.
        bool shieldAfter;
        // Empty means that no toast may appear. The reason travels under the key messsage, spelled
        // with three s in these bodies; a refusal without one, or a room that is not a string,
        // shows QuickPlayNotFound.
        std::string toast;
    } cases[] = {
        {"quickplay", R"({"room": "ql_1"})", "ql_1", 0, true, ""},
        {"freeplay", R"({"room": "fl_2"})", "fl_2", 2, true, ""},
        {"quickplay", R"({"success": true, "room": "ql_1"})", std::nullopt, 1, true, ""},
        {"freeplay", R"({"success": false, "messsage": "Bạn không đủ tiền để chơi, hãy nạp thêm!"})", std::nullopt, 1,
         false, "Bạn không đủ tiền để chơi, hãy nạp thêm!"},
        {"quickplay", R"({"success": false})", std::nullopt, 1, false, text(texts()->QuickPlayNotFound)},
        {"quickplay", R"({"room": 7})", std::nullopt, 1, false, text(texts()->QuickPlayNotFound)},
    };
    for (const auto& c : cases) {
        openLobby();
        lobby->setFMode(1);
        lobby->getModalStack().hold(LobbyScreen::kShieldZ);
        lobby->showBusy(true);
        deliver(c.command, c.body);
        const auto joins = sentTo(kJoin);
        // Stops the test on a wrong count, so that joins[0] below is never read from an empty
        // list.
        ASSERT_EQ(joins.size(), c.joined ? 1u : 0u) << c.body;
        if (c.joined) {
            EXPECT_EQ(joins[0]["roomName"].GetString(), *c.joined);
            EXPECT_TRUE(joins[0].HasMember("password")) << "an empty one (the trace masks it)";
            EXPECT_EQ(Info::ROOM_NAME, *c.joined);
        }
        EXPECT_EQ(lobby->getFMode(), c.mode) << c.body;
        EXPECT_EQ(lobby->getModalStack().getShield()->isVisible(), c.shieldAfter) << c.body;
        EXPECT_EQ(lobby->getBusyIndicator()->isVisible(), c.shieldAfter) << c.body;
        // The whole list is compared, so an extra toast fails too, and the expected list is empty
        // when the case names no text.
        EXPECT_EQ(toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast}) << c.body;
        lobby->removeFromParent();
        clearTrace();
    }
}

TEST_F(RoomChoiceTest, AGrantedJoinEntersTheGameSceneInTheChosenMode)
{
    std::vector<int> modes;
    SceneFactory scenes = gameScenes();
    // The factory records the mode it is handed and returns a bare scene, so the test can see the
    // change of scene without building the real game.
    scenes.game = [&modes](int mode) {
        modes.push_back(mode);
        return Scene::create();
    };
    GameTransition::getInstance()->setSceneFactory(scenes);
    openLobby();
    tap(lobby->getMenuLayer()->getModeButton(MenuOptionLayer::MODE_FREE));
    deliver("freeplay", R"({"room": "fl_1"})");
    deliver("join_room", R"({"success": true})");
    // The 2 comes from the freeplay answer, which sets the lobby's mode before it asks to join.
    // Exactly one entry also shows that the scene was built once.
    EXPECT_EQ(modes, (std::vector<int>{2}));
    EXPECT_EQ(Config::SCENE_IDLE, Config::GAME_SCENE);
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());
    // The lobby handles nothing more while it fades out.
    deliver("user_info", R"({"title": "Late"})");
    // The answer arrives after the change of scene has begun. Had the lobby still handled it, the
    // display name would now be "Late".
    EXPECT_NE(Info::NAME_DISPLAY, "Late");
}

TEST_F(RoomChoiceTest, ARefusedJoinShowsWhyAndFreesTheLobbyUnlessInTheRoomList)
{
    // Mode 1 is the room list, where the panel is still open and needs its shield after a refusal.
    // In modes 0 and 2 the player is back at the menu, so the shield has to go.
    for (int mode : {0, 2, 1}) {
        openLobby();
        lobby->setFMode(mode);
        lobby->getModalStack().hold(LobbyScreen::kShieldZForChallenge);
        lobby->showBusy(true);
        deliver("join_room", R"({"success": false, "messsage": "Phòng đã đủ người"})");
        // A success that is not a boolean counts as a refusal. It carries no reason, so the second
        // toast is the default ErrorJoinRoom text.
        deliver("join_room", R"({"success": "yes"})");
        EXPECT_EQ(toasts(), (std::vector<std::string>{"Phòng đã đủ người", text(texts()->ErrorJoinRoom)}));
        EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());
        EXPECT_EQ(lobby->getModalStack().getShield()->isVisible(), mode == 1) << mode;
        // Letting the shield go also puts its height back from the challenge value to kShieldZ; in
        // mode 1 the held height stays.
        EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), mode == 1 ? LobbyScreen::kShieldZForChallenge : LobbyScreen::kShieldZ);
        EXPECT_EQ(Config::SCENE_IDLE, Config::LOBBY_SCENE);
        lobby->removeFromParent();
        clearTrace();
    }
}

TEST_F(RoomChoiceTest, TheRoomListOpensOverTheMenuWithOneRowPerRoomFromTheTop)
{
    openLobby();
    openRoomList("[" + room(1, 1000, 0) + "," + room(2, 5000, 2) + "," + room(3, 50000, 4) + "]");
    EXPECT_FALSE(lobby->getMenuLayer()->isVisible());
    EXPECT_TRUE(rooms()->isVisible());
    EXPECT_FLOAT_EQ(rooms()->getScale(), 1);
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());

    const std::vector<Node*> list = rows();
    ASSERT_EQ(list.size(), 3u);
    const float inner = rooms()->getRoomList()->getInnerContainerSize().height;
    // Three rows of 80 need 240, less than the 560 the inner container keeps as its least height.
    // With more rows it grows, as the 600-room test shows.
    EXPECT_FLOAT_EQ(inner, 560) << "three rows do not fill the list";
    const std::vector<std::string> expected[] = {{"1", "1K", "0 / 4"}, {"2", "5K", "2 / 4"}, {"3", "50K", "4 / 4"}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A row is placed by its centre, counted down from the top of the inner container: 560 -
        // 40 = 520 for the first, then 440 and 360.
        EXPECT_FLOAT_EQ(list[i]->getPositionY(), inner - (i + 0.5f) * 80) << i;
        EXPECT_FLOAT_EQ(list[i]->getScale(), 1) << "grown in";
        EXPECT_EQ(rowTexts(list[i]), expected[i]);
        EXPECT_EQ(list[i]->getName(), "room_" + std::to_string(i + 1));
    }
    EXPECT_FLOAT_EQ(rowFill(list[0])->getContentSize().width, 0);
    const float bar = SpriteFrameCache::getInstance()->getSpriteFrameByName("scrollbar1.png")->getOriginalSize().width;
    // The fill is cut to players / seats of the picture's own width, here 2 / 4. An empty room
    // gives width 0 and a full one changes to another picture.
    EXPECT_FLOAT_EQ(rowFill(list[1])->getContentSize().width, bar / 2) << "two players: half the bar";
    EXPECT_TRUE(rowFill(list[2])->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("scrollbar3.png")))
        << "a full room shows the whole red bar";
}

// The frame counts add up to 1, 5, 7 and 10. At 60 frames a second these are about 17, 83, 117 and
// 167 ms, against growth that ends at 50, 100 and 150 ms for the three rows. A change to the delay
// or to the frame time needs new counts.
TEST_F(RoomChoiceTest, RowsGrowInOneAfterAnother)
{
    openLobby();
    // openRoomList is not used here because its 30 frames would finish the growth before the first
    // check.
    tap(lobby->getMenuLayer()->getModeButton(MenuOptionLayer::MODE_CHALLENGE));
    deliver("challenge_list_room", R"({"array": [)" + room(1, 1000, 1) + "," + room(2, 1000, 1) + "," + room(3, 1000, 1) + "]}");
    std::vector<Node*> list = rows();
    ASSERT_EQ(list.size(), 3u);
    step(); // row k waits k * 0.05 s, then grows for 0.05 s
    EXPECT_GT(list[0]->getScale(), 0);
    EXPECT_FLOAT_EQ(list[2]->getScale(), 0);
    step(4);
    EXPECT_FLOAT_EQ(list[2]->getScale(), 0) << "the third still waits";
    step(2);
    EXPECT_FLOAT_EQ(list[1]->getScale(), 1);
    step(3);
    EXPECT_FLOAT_EQ(list[2]->getScale(), 1);

    // A new list replaces the rows.
    deliver("challenge_list_room", R"({"array": [)" + room(9, 1000, 1) + "]}");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->getName(), "room_9");
}

TEST_F(RoomChoiceTest, HundredsOfRoomsAndMalformedOnesMakeRowsWithoutFailing)
{
    openLobby();
    std::string many = "[";
    for (int i = 1; i <= 600; ++i) {
        if (i > 1) many += ",";
        // Fees run up to 600000 and the players cycle through 0 to 4, so the list mixes empty,
        // partly filled and full rooms.
        many += room(i, 1000 * i, i % 5);
    }
    openRoomList(many + "]");
    ASSERT_EQ(rows().size(), 600u);
    EXPECT_FLOAT_EQ(rooms()->getRoomList()->getInnerContainerSize().height, 600 * 80);
    // The inner container is 600 * 80 = 48000 high, which puts the centre of the first row at
    // 47960.
    EXPECT_FLOAT_EQ(rows().front()->getPositionY(), 600 * 80 - 40);
    step(60);

    deliver("challenge_list_room", R"({"array": [1, "cl_1", null, {"index": "a", "number_players": -3},
        {"name": 5, "number_players": 9, "max_player": "four"}, {"table_fee": 99999999999}]})");
    const std::vector<Node*> list = rows();
    // Entries that are not objects (1, "cl_1" and null) still get a row, so the row count equals
    // the length of the array.
    ASSERT_EQ(list.size(), 6u);
    // A wrong type or a missing member reads as 0: the index "a", the absent fee and the absent
    // seat count. The negative player count is printed as sent.
    EXPECT_EQ(rowTexts(list[3]), (std::vector<std::string>{"0", "0", "-3 / 0"}));
    EXPECT_FLOAT_EQ(rowFill(list[3])->getContentSize().width, 0) << "a negative count shows an empty bar";
    // Nine players against a seat count that is no number still counts as full and shows the red
    // bar.
    EXPECT_TRUE(rowFill(list[4])->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("scrollbar3.png")));
    // An "array" that is an object or a string, or is not there at all, gives an empty list. The
    // panel stays open.
    for (const char* body : {R"({"array": {"index": 1}})", R"({"array": "rooms"})", "{}"}) {
        deliver("challenge_list_room", body);
        EXPECT_TRUE(rows().empty()) << body;
        EXPECT_TRUE(rooms()->isVisible()) << body;
    }
}

// The room asks for 1000, so 999 is refused and exactly 1000 is enough. With 5000 the money passes
// and the 4 taken seats of 4 refuse. The row and its button make the same checks and differ in
// what follows a refusal.
TEST_F(RoomChoiceTest, AJoinButtonChecksMoneyAndSeatsAndRefreshesAfterARefusal)
{
    const struct {
        int money, players;
        std::string toast; // empty: the join is asked for
    } cases[] = {
        {999, 2, text(texts()->NotEnoughChallengeMoney)},
        {1000, 2, ""},
        {5000, 4, text(texts()->FullRoom)},
    };
    for (bool onButton : {true, false}) {
        for (const auto& c : cases) {
            openLobby();
            Info::MONEY = c.money;
            openRoomList("[" + room(7, 1000, c.players) + "]");
            // Opening the list has already sent one kList request. Without this the refresh count
            // below would start at 1.
            clearTrace();
            Node* row = rows().front();
            if (onButton) {
                tap(row->getChildByName("join_7"));
            } else {
                tap(row); // its middle is clear of the button
            }
            // The mode and the room's name, number and fee are written in refused cases too, so a
            // filled Info::ROOM_NAME does not mean that a join was sent.
            EXPECT_EQ(lobby->getFMode(), 1);
            EXPECT_EQ(Info::ROOM_NAME, "cl_7");
            EXPECT_EQ(Info::ROOM_TITLE, 7);
            EXPECT_EQ(Info::ROOM_FEE, 1000);
            const auto joins = sentTo(kJoin);
            if (c.toast.empty()) {
                ASSERT_EQ(joins.size(), 1u);
                EXPECT_STREQ(joins[0]["roomName"].GetString(), "cl_7");
                EXPECT_TRUE(toasts().empty());
            } else {
                EXPECT_TRUE(joins.empty());
                EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
            }
            // A refusal on the button fetches the list again, while the same refusal on the row
            // does not. A join that goes out causes no refresh either way.
            const std::size_t refreshes = onButton && !c.toast.empty() ? 1 : 0;
            EXPECT_EQ(sentTo(kList).size(), refreshes) << (onButton ? "button" : "row") << " " << c.money;
            lobby->removeFromParent();
        }
    }
}

TEST_F(RoomChoiceTest, PlayNowNeedsFiftyAndLetsTheServerPickTheRoom)
{
    openLobby();
    openRoomList("[]");
    // One below the limit of 50, which is checked locally: nothing is sent. With exactly 50 the
    // request goes out, even though the list on screen is empty.
    Info::MONEY = 49;
    clearTrace();
    tap(rooms()->getPlayNowButton());
    EXPECT_TRUE(sentTo(kFind).empty());
    EXPECT_EQ(toasts(), (std::vector<std::string>{text(texts()->NotEnoughChallengeMoney)}));
    Info::MONEY = 50;
    tap(rooms()->getPlayNowButton());
    EXPECT_EQ(sentTo(kFind).size(), 1u);

    // The answer names a room the player never tapped, so it has to fill in the mode and room
    // details that a row would, and then send the join itself.
    deliver("challenge_find_room", R"({"index": 3, "table_fee": 1000, "room": "cl_3"})");
    EXPECT_EQ(lobby->getFMode(), 1);
    EXPECT_EQ(Info::ROOM_NAME, "cl_3");
    EXPECT_EQ(Info::ROOM_TITLE, 3);
    EXPECT_EQ(Info::ROOM_FEE, 1000);
    ASSERT_EQ(sentTo(kJoin).size(), 1u);
    EXPECT_STREQ(sentTo(kJoin)[0]["roomName"].GetString(), "cl_3");

    // No room for the player: the server's reason, and nothing to join.
    clearTrace();
    deliver("challenge_find_room", R"({"success": false, "messsage": "Không tìm thấy phòng phù hợp"})");
    // An index without a room name is nothing to join and shows the default text, while the answer
    // before it brings its own reason.
    deliver("challenge_find_room", R"({"index": 3})");
    EXPECT_TRUE(sentTo(kJoin).empty());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Không tìm thấy phòng phù hợp", text(texts()->QuickPlayNotFound)}));
}

TEST_F(RoomChoiceTest, RefreshAsksForEveryRoomAgain)
{
    openLobby();
    openRoomList("[]");
    clearTrace();
    tap(rooms()->getRefreshButton());
    const auto asked = sentTo(kList);
    ASSERT_EQ(asked.size(), 1u);
    // Leaving table_fee out is how the request asks for rooms of any fee; a member sent as 0 would
    // fail here.
    EXPECT_FALSE(asked[0].HasMember("table_fee"));
}

TEST_F(RoomChoiceTest, TheFeeFilterOpensFromTheTitleAndAsksForOneFeeAsANumber)
{
    // The fees are configured as text but sent as integers, so "5000" becomes the child name
    // fee_5000 and the number 5000 in the request. They are set before the lobby builds its panel.
    Config::table_fee = {"1000", "5000"};
    openLobby();
    openRoomList("[]");
    clearTrace();
    EXPECT_FALSE(rooms()->isFeeBoardOpen());
    EXPECT_FLOAT_EQ(rooms()->getFeeBoard()->getScaleY(), 0);
    tap(rooms()->getFeeTitle());
    step(10);
    EXPECT_TRUE(rooms()->isFeeBoardOpen());
    // The arrow is flipped upside down while the board is open. The board folds by its vertical
    // scale, 0 shut and 1 open.
    EXPECT_FLOAT_EQ(rooms()->getFeeArrow()->getScaleY(), -1);
    EXPECT_FLOAT_EQ(rooms()->getFeeBoard()->getScaleY(), 1);

    tap(rooms()->getFeeList()->getChildByName("fee_5000"));
    // The board needs frames to fold, so its scale is read after stepping.
    step(10);
    EXPECT_FALSE(rooms()->isFeeBoardOpen());
    EXPECT_FLOAT_EQ(rooms()->getFeeBoard()->getScaleY(), 0);
    auto asked = sentTo(kList);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(asked[0].HasMember("table_fee"));
    EXPECT_TRUE(asked[0]["table_fee"].IsInt());
    EXPECT_EQ(asked[0]["table_fee"].GetInt(), 5000);

    tap(rooms()->getFeeArrow());
    step(10);
    EXPECT_TRUE(rooms()->isFeeBoardOpen()) << "the arrow opens it too";
    tap(rooms()->getFeeList()->getChildByName("fee_all"));
    asked = sentTo(kList);
    // The trace was not cleared since the fee_5000 request, so the count is 2 and the new request
    // is at index 1.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].HasMember("table_fee"));

    // The players' arrow only turns itself over.
    tap(rooms()->getPlayersArrow());
    EXPECT_FLOAT_EQ(rooms()->getPlayersArrow()->getScaleY(), -1);
    EXPECT_FALSE(rooms()->isFeeBoardOpen());
    EXPECT_EQ(sentTo(kList).size(), 2u);
}

TEST_F(RoomChoiceTest, TheBackStripClosesTheListAndBringsTheMenuBack)
{
    Config::GAME_TYPE = 1;
    openLobby();
    // The mode button is not tapped: the answer alone opens the panel.
    deliver("challenge_list_room", R"({"array": []})");
    step(30);
    ui::Layout* strip = rooms()->getBackStrip();
    const Vec2 back = rooms()->getBackButton()->convertToWorldSpaceAR(Vec2::ZERO);
    finger.down(back);
    // The finger is on the back button, yet the strip behind it changes picture, so the two act as
    // one target.
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_click.png");
    finger.up(back);
    EXPECT_EQ(strip->getBackGroundImageFile(), "button2_normal.png");
    step(30);
    EXPECT_FALSE(rooms()->isVisible());
    EXPECT_TRUE(lobby->getMenuLayer()->isVisible());
    EXPECT_FLOAT_EQ(lobby->getMenuLayer()->getScale(), 1);
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    // Started at 1 above, so the 0 shows that going back resets it.
    EXPECT_EQ(Config::GAME_TYPE, 0);
}

} // namespace
} // namespace engine::testing
