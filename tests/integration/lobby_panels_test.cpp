// The lobby's player and invitation panels in the real client against the development server,
// started as a player starts it (headless), logged in by quick play as a guest the test has
// prepared, driven by a script of taps and typing and judged by its trace: a new display name
// accepted by the server; a picture chosen, uploaded with its signed form and made the avatar,
// its new address downloaded for the card; a ranking page and the next; an invitation code
// refused, then a friend's accepted; and logging out without the network dialog.

#include "integration/LobbyScriptedTest.h"

namespace engine::testing {
namespace {

class LobbyPanelsTest : public LobbyScenesTest {
protected:
    struct Guest {
        std::string name;
        std::string inviteCode;
    };

    // A guest made on the server; with `device`, the one this install's quick play logs in as.
    Guest makeGuest(const char* device = nullptr)
    {
        std::vector<std::string> args{std::to_string(server->gatePort)};
        if (device) {
            std::ofstream(data / "device_id") << device;
            args.emplace_back(device);
        }
        NodeProcess guest(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/dev_server_guest.js", args);
        const rapidjson::Document& ready = guest.readyLine();
        return {ready["name"].GetString(), ready["invite_code"].GetString()};
    }

    // The player's card, opened from the header's avatar.
    static std::string toCard()
    {
        return toLobby() + ",\n" + tapNode("player_avatar") + ",\n" + recv("get_user_statistic") + ",\n" + settle();
    }

    // The bodies of every push of `route` the client received, in order.
    std::vector<const rapidjson::Value*> receivedAll(const std::string& route) const
    {
        std::vector<const rapidjson::Value*> bodies;
        for (const auto* line : events("recv"))
            if (member(*line, "route") == route) bodies.push_back(&(*line)["body"]);
        return bodies;
    }

    // The HTTP exchanges of `method` the client made, as {url, status}.
    std::vector<std::pair<std::string, int>> exchanges(const char* method) const
    {
        std::vector<std::pair<std::string, int>> found;
        for (const auto* line : events("http"))
            if (member(*line, "method") == method) found.emplace_back(member(*line, "url"), (*line)["status"].GetInt());
        return found;
    }
};

TEST_F(LobbyPanelsTest, ANewDisplayNameIsSentFromTheCardAndAcceptedByTheServer)
{
    makeGuest(kDevice);
    ASSERT_EQ(play(script({toCard(), tapNode("change_name"), settle(), into("editNameLogin", "Ngọc Lan"),
                           tapNode("change_name_ok"), recv("update_info", R"({"field": "title", "success": true})"),
                           settle()})),
              0);
    const auto asked = sent("room.lobbyHandler.get_user_statistic");
    ASSERT_EQ(asked.size(), 1u);
    const auto changes = sent("room.lobbyHandler.update_info");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(member((*changes[0])["array"], "title"), "Ngọc Lan");
    const auto answers = receivedAll("update_info");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(member(*answers[0], "value"), "Ngọc Lan");
    EXPECT_EQ(toasts(), (std::vector<std::string>{member(*answers[0], "messsage")}));
}

TEST_F(LobbyPanelsTest, AChosenPictureIsUploadedAndItsNewAddressBecomesTheAvatar)
{
    makeGuest(kDevice);
    const std::string picture = std::string(REEFA_SOURCE_ROOT) + "/res/cross/fish.png";
    ASSERT_EQ(play(script({toCard(), tapNode("change_avatar"),
                           waitFor(R"({"event": "http", "method": "POST", "status": 200})"),
                           recv("update_info", R"({"field": "avatar", "success": true})"), R"({"wait": 1500})"}),
                   {"--picture", picture}),
              0);
    const auto posts = exchanges("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].first.find("/FileUpload/ProfilePicture"), std::string::npos) << posts[0].first;
    const auto changes = sent("room.lobbyHandler.update_info");
    ASSERT_EQ(changes.size(), 1u);
    const std::string address = member((*changes[0])["array"], "avatar");
    EXPECT_NE(address.find("/avatars/"), std::string::npos) << address;
    const auto answers = receivedAll("update_info");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(member(*answers[0], "value"), address);
    bool downloaded = false;
    for (const auto& [url, status] : exchanges("GET")) downloaded |= url == address && status == 200;
    EXPECT_TRUE(downloaded) << "the new picture is fetched from its new address";
}

TEST_F(LobbyPanelsTest, TheRankingShowsAPageAndTurnsToTheNext)
{
    const Guest player = makeGuest(kDevice);
    ASSERT_EQ(play(script({toLobby(), tapNode("top_rich"), recv("top_rich"), settle(), tapNode("page_next"), settle(),
                           tapNode("top_rich_back"), settle()})),
              0);
    EXPECT_EQ(sent("room.lobbyHandler.top_rich").size(), 1u);
    const auto answers = receivedAll("top_rich");
    ASSERT_EQ(answers.size(), 1u);
    const rapidjson::Value& pages = (*answers[0])["content"];
    ASSERT_TRUE(pages.IsArray());
    ASSERT_GE(pages.Size(), 2u) << "a next page to turn to";
    bool listed = false;
    for (const auto& entry : pages[0]["array"].GetArray()) listed |= member(entry, "name") == player.name;
    EXPECT_TRUE(listed) << "the player is on the first page";
    EXPECT_TRUE(events("dialog").empty());
}

TEST_F(LobbyPanelsTest, AnUnknownInvitationCodeIsRefusedAndAFriendsAccepted)
{
    const Guest friendGuest = makeGuest();
    makeGuest(kDevice);
    const auto enter = [](const std::string& code, const char* success) {
        return script({toLobby(), tapNode("invite"), settle(), into("editNameLogin", code), tapNode("invite_ok"),
                       recv("confirm_invite_code", std::string(R"({"success": )") + success + "}"), settle()});
    };
    ASSERT_EQ(play(enter("KHONGCO", "false")), 0);
    auto asked = sent("room.lobbyHandler.confirm_invite_code");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(member(*asked[0], "invite_code"), "KHONGCO");
    auto answers = receivedAll("confirm_invite_code");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(toasts(), (std::vector<std::string>{member(*answers[0], "messsage")}));

    ASSERT_EQ(play(enter(friendGuest.inviteCode, "true")), 0);
    asked = sent("room.lobbyHandler.confirm_invite_code");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(member(*asked[0], "invite_code"), friendGuest.inviteCode);
    answers = receivedAll("confirm_invite_code");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(toasts(), (std::vector<std::string>{member(*answers[0], "messsage")}));
}

TEST_F(LobbyPanelsTest, LoggingOutFromTheSettingsClosesTheConnectionQuietly)
{
    makeGuest(kDevice);
    ASSERT_EQ(play(script({toLobby(), tapNode("settings"), settle(), tapNode("log_out"),
                           waitScene("loginscene"), R"({"wait": 2000})"})),
              0);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"loadingscene", "loginscene", "lobbyscene", "loginscene"}));
    EXPECT_TRUE(events("dialog").empty()) << "no network dialog for a close the player asked for";
}

} // namespace
} // namespace engine::testing
