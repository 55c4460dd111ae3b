// The lobby in the real client against the development server: started as a player starts it
// (headless), logged in by quick play as a guest the test has prepared on the server, driven by a
// script of taps, and judged by its trace. The lobby asks for the player and takes the server's
// news; each play mode reaches a room; the challenge list filters by fee and refuses a full room
// and rooms the player cannot pay for, and a script reaches a room below its end; and a server that drops the player in the lobby ends on
// the network dialog and the loading scene.

#include "integration/LobbyScriptedTest.h"

namespace engine::testing {
namespace {

TEST_F(LobbyScenesTest, TheLobbyAsksForThePlayerTakesTheNewsAndQuickPlayEntersARoom)
{
    const std::string name = prepareGuest(36500, 1250000);
    ASSERT_EQ(play(script({toLobby(), tapNode("play_quick"), recv("join_room", R"({"success": true})"),
                           waitScene("gamescene")})),
              0);
    const auto asked = sent("room.lobbyHandler.user_info");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(member(*asked[0], "device_id"), "***") << "masked in the trace; the server knew the guest by it";
    const rapidjson::Value* player = received("user_info");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(member(*player, "title"), name);
    EXPECT_EQ((*player)["money"].GetInt(), 36500);
    EXPECT_EQ((*player)["gold"].GetInt(), 1250000);
    const rapidjson::Value* news = received("lobby_info");
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(member(*news, "banner_text").empty());

    ASSERT_EQ(sent("room.lobbyHandler.quickplay").size(), 1u);
    const auto joins = sent("room.gameHandler.joinRoom");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(member(*joins[0], "roomName"), member(*received("quickplay"), "room"));
    EXPECT_EQ(scenes(), (std::vector<std::string>{"loadingscene", "loginscene", "lobbyscene", "gamescene"}));
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(events("dialog").empty());
}

TEST_F(LobbyScenesTest, FreePlayEntersAGoldRoom)
{
    prepareGuest(10000, 50000);
    ASSERT_EQ(play(script({toLobby(), tapNode("play_free"), recv("join_room", R"({"success": true})"),
                           waitScene("gamescene")})),
              0);
    ASSERT_EQ(sent("room.lobbyHandler.freeplay").size(), 1u);
    const auto joins = sent("room.gameHandler.joinRoom");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(member(*joins[0], "roomName").rfind("fl_", 0), 0u) << member(*joins[0], "roomName");
    EXPECT_EQ(scenes().back(), "gamescene");
}

TEST_F(LobbyScenesTest, TheChallengeListRefusesAFullRoomFiltersByFeeAndJoinsAnother)
{
    prepareGuest(10000, 50000);
    // Four other players fill the first room of the lowest fee.
    NodeProcess seated(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/seat_guests.js",
                       {std::to_string(server->gatePort), "cl_1", "4"});
    ASSERT_EQ(play(script({
                  toLobby(),
                  tapNode("play_challenge"), recv("challenge_list_room"), settle(),
                  tapNode("join_1"), waitToast(text("FullRoom")), recv("challenge_list_room"), settle(),
                  tapNode("fee_filter"), settle(), tapNode("fee_5000"), recv("challenge_list_room"), settle(),
                  tapNode("join_4"), recv("join_room", R"({"success": true})"),
                  waitScene("gamescene"),
              })),
              0);
    const rapidjson::Value* all = received("challenge_list_room");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ((*all)["array"].Size(), 12u);
    EXPECT_EQ((*all)["array"][0]["number_players"].GetInt(), 4);

    const auto lists = sent("room.lobbyHandler.challenge_list_room");
    ASSERT_EQ(lists.size(), 3u) << "the mode button, the refresh after the refusal, the filter";
    EXPECT_FALSE(lists[0]->HasMember("table_fee"));
    EXPECT_FALSE(lists[1]->HasMember("table_fee"));
    ASSERT_TRUE(lists[2]->HasMember("table_fee"));
    EXPECT_EQ((*lists[2])["table_fee"].GetInt(), 5000) << "a number, though the fee list keeps texts";
    const rapidjson::Value* filtered = received("challenge_list_room", 2);
    ASSERT_NE(filtered, nullptr);
    ASSERT_EQ((*filtered)["array"].Size(), 3u);
    for (const auto& room : (*filtered)["array"].GetArray()) EXPECT_EQ(room["table_fee"].GetInt(), 5000);

    EXPECT_EQ(toasts(), (std::vector<std::string>{text("FullRoom")}));
    const auto joins = sent("room.gameHandler.joinRoom");
    ASSERT_EQ(joins.size(), 1u) << "the full room was refused by the client itself";
    EXPECT_EQ(member(*joins[0], "roomName"), "cl_4");
    EXPECT_EQ(scenes().back(), "gamescene");
}

// The list shows seven of the twelve rooms and builds no row below the next few: a script's tap
// on the last room's button scrolls the list to it first, as a finger would.
TEST_F(LobbyScenesTest, AScriptReachesARoomBelowTheEndOfTheList)
{
    prepareGuest(100000, 0);
    ASSERT_EQ(play(script({
                  toLobby(),
                  tapNode("play_challenge"), recv("challenge_list_room"), settle(),
                  tapNode("join_12"), recv("join_room", R"({"success": true})"),
                  waitScene("gamescene"),
              })),
              0);
    const auto joins = sent("room.gameHandler.joinRoom");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(member(*joins[0], "roomName"), "cl_12");
}

TEST_F(LobbyScenesTest, WithoutTheMoneyNeitherARoomNorPlayNowIsAskedFor)
{
    prepareGuest(30, 0);
    ASSERT_EQ(play(script({
                  toLobby(),
                  tapNode("play_challenge"), recv("challenge_list_room"), settle(),
                  tapNode("join_1"), waitToast(text("NotEnoughChallengeMoney")), recv("challenge_list_room"), settle(),
                  tapNode("room_2"), waitToast(text("NotEnoughChallengeMoney")),
                  tapNode("play_now"), waitToast(text("NotEnoughChallengeMoney")),
              })),
              0);
    EXPECT_EQ(toasts(), std::vector<std::string>(3, text("NotEnoughChallengeMoney")));
    EXPECT_TRUE(sent("room.gameHandler.joinRoom").empty());
    EXPECT_TRUE(sent("room.lobbyHandler.challenge_find_room").empty());
    EXPECT_EQ(sent("room.lobbyHandler.challenge_list_room").size(), 2u) << "a refused row asks for no fresh list";
    EXPECT_EQ(scenes().back(), "lobbyscene");
}

TEST_F(LobbyScenesTest, AServerDropInTheLobbyShowsTheNetworkDialogWhoseButtonGoesBackToLoading)
{
    const std::string name = prepareGuest(10000, 50000);
    const std::unique_ptr<ClientProcess> running = start(script({
        toLobby(),
        // The test drops the player here.
        waitDialog(text("NetworkError")),
        tapDialogClose(),
        waitScene("loadingscene"),
    }));
    ASSERT_TRUE(running->waitForTrace([](const rapidjson::Document& line) {
        return member(line, "event") == "recv" && member(line, "route") == "lobby_info";
    })) << readAll(logPath());
    ASSERT_EQ(server->admin("drop", R"({"user": ")" + name + R"("})"), 200);
    ASSERT_EQ(finish(*running, std::chrono::seconds(60)), 0);

    const auto dialogs = events("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(member(*dialogs[0], "title"), text("SettingNotification"));
    EXPECT_EQ(scenes(), (std::vector<std::string>{"loadingscene", "loginscene", "lobbyscene", "loadingscene"}));
}

} // namespace
} // namespace engine::testing
