// The whole game over every Socket.IO generation the development server speaks (--socketio 0.9,
// 2 and 4, each with its package's default ping or heartbeat settings), played by the real
// client on "auto" as a player plays it: a quick-play stay of 40 s with every shot answered and
// a kill; a guest idle in the lobby for 70 s, longer than each of those generations' ping
// interval and time-out together (0.9: its heartbeat time-out), who is still connected and
// enters a room; two clients' challenge match to its results. And a client pinned to a
// generation the server does not speak, which shows the network dialog within the connect
// time-out.

#include "support/ScriptedClient.h"

#include <algorithm>
#include <regex>
#include <set>

namespace engine::testing {
namespace {

// The connector's: from asking for the connection to being joined.
constexpr double kConnectTimeoutMs = 10000;

std::vector<std::string> serverFlags(const std::string& generation)
{
    // Matches short enough that one fits a stay.
    return {"--socketio", generation, "--prepare-seconds", "2", "--match-seconds", "15", "--result-seconds", "2",
            "--wave-seconds", "2"};
}

// A name gtest accepts for a generation: "v0_9".
std::string testName(std::string generation)
{
    std::replace(generation.begin(), generation.end(), '.', '_');
    return "v" + generation;
}

// What a client that played by itself printed and traced.
struct AutoplayRun {
    int code = -1;
    std::string log;
    std::vector<rapidjson::Document> trace;

    // The summary's shots, answered shots and kills; false when there is none.
    bool summary(long& shots, long& answered, long& kills) const
    {
        static const std::regex line(R"(autoplay: shots=(\d+) answered=(\d+) hits=\d+ kills=(\d+))");
        std::smatch m;
        if (!std::regex_search(log, m, line)) return false;
        shots = std::stol(m[1]), answered = std::stol(m[2]), kills = std::stol(m[3]);
        return true;
    }

    std::vector<const rapidjson::Value*> received(const char* route) const
    {
        std::vector<const rapidjson::Value*> bodies;
        for (const rapidjson::Document& line : trace)
            if (member(line, "event") == "recv" && member(line, "route") == route) bodies.push_back(&line["body"]);
        return bodies;
    }

    // The generation of each connection the client made, in order.
    std::vector<std::string> generations() const
    {
        std::vector<std::string> spoken;
        for (const rapidjson::Document& line : trace)
            if (member(line, "event") == "socketio") spoken.push_back(member(line, "generation"));
        return spoken;
    }
};

class SocketIOGenerationsGameTest : public ScriptedClientTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { server = std::make_unique<DevServer>(serverFlags(GetParam())); }

    // A client that plays `seconds` in `mode` by itself, started and left running.
    std::unique_ptr<ClientProcess> startAutoplay(const std::string& name, int mode, int seconds)
    {
        return std::make_unique<ClientProcess>(
            std::vector<std::string>{"--autoplay=" + std::to_string(seconds), "--mode", std::to_string(mode), "--gate",
                                     "127.0.0.1:" + std::to_string(server->gatePort), "--config-url",
                                     "http://127.0.0.1:" + std::to_string(server->httpPort), "--data-dir", work / name},
            work / (name + ".jsonl"), work / (name + ".log"));
    }

    // Waits for a client started by startAutoplay() to end.
    AutoplayRun finishAutoplay(ClientProcess& client, const std::string& name)
    {
        AutoplayRun run;
        run.code = client.wait(std::chrono::seconds(150));
        run.log = readAll(work / (name + ".log"));
        run.trace = client.trace();
        return run;
    }

    // The last `count` events of the latest scripted run: their time, kind, route or name, and
    // what a dialog or a refusal said.
    std::string lastEvents(std::size_t count) const
    {
        std::string listed;
        for (std::size_t i = trace.size() > count ? trace.size() - count : 0; i < trace.size(); ++i) {
            const rapidjson::Document& line = trace[i];
            const std::string said = line.HasMember("body") ? member(line["body"], "messsage") : member(line, "content");
            listed += std::to_string(static_cast<long>(line["ms"].GetDouble())) + " ms " + member(line, "event") + " "
                + member(line, "route") + member(line, "name") + " " + said + "\n";
        }
        return listed;
    }

    // Both connections, the gate's and the connector's, speak the server's generation.
    void expectFound(const std::vector<std::string>& spoken) const
    {
        EXPECT_EQ(spoken, (std::vector<std::string>{GetParam(), GetParam()}));
    }
};

// All at once against one server, as the runs are mostly waiting: in turn they would take
// twice as long on a machine of two cores.
TEST_P(SocketIOGenerationsGameTest, QuickPlayAGuestIdleInTheLobbyAndAChallengeMatchAllPlayOut)
{
    const std::unique_ptr<ClientProcess> idle = start(
        script({waitScene("loginscene"), tapNode("quick_play"), waitScene("lobbyscene"),
                waitFor(R"({"event": "recv", "route": "user_info"})"), R"({"wait": 500})",
                R"({"wait": 70000, "note": "not a word to the server"})", tapNode("play_quick"),
                waitFor(R"({"event": "recv", "route": "join_room", "body": {"success": true}})"),
                waitScene("gamescene")}));
    const std::unique_ptr<ClientProcess> quick = startAutoplay("quick", 0, 40);
    std::vector<std::unique_ptr<ClientProcess>> challengers;
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        challengers.push_back(startAutoplay("challenger-" + std::to_string(i), 1, 30));
    }

    {
        SCOPED_TRACE("quick play for 40 s");
        const AutoplayRun run = finishAutoplay(*quick, "quick");
        EXPECT_EQ(run.code, 0) << run.log;
        long shots = 0, answered = 0, kills = 0;
        ASSERT_TRUE(run.summary(shots, answered, kills)) << run.log;
        EXPECT_GT(shots, 0);
        EXPECT_EQ(answered, shots) << "every shot answered";
        EXPECT_GE(kills, 1);
        expectFound(run.generations());
    }

    {
        SCOPED_TRACE("two challengers' match");
        std::set<int> seats;
        for (std::size_t i = 0; i < challengers.size(); ++i) {
            const AutoplayRun run = finishAutoplay(*challengers[i], "challenger-" + std::to_string(i));
            EXPECT_EQ(run.code, 0) << run.log;
            long shots = 0, answered = 0, kills = 0;
            ASSERT_TRUE(run.summary(shots, answered, kills)) << run.log;
            EXPECT_GT(shots, 0) << "shots during the match";
            EXPECT_EQ(answered, shots);
            const auto starts = run.received("start");
            const auto results = run.received("cl_finish_match");
            ASSERT_GE(starts.size(), 1u) << run.log;
            ASSERT_EQ(results.size(), starts.size()) << "every match played to its results";
            EXPECT_EQ((*results.back())["rank"].Size(), 2u) << "both players ranked";
            const auto entered = run.received("enter_game");
            ASSERT_FALSE(entered.empty());
            seats.insert((*entered.front())["seat"].GetInt());
            expectFound(run.generations());
        }
        EXPECT_EQ(seats.size(), 2u) << "one room, two seats";
    }

    SCOPED_TRACE("a guest idle in the lobby for 70 s");
    ASSERT_EQ(finish(*idle, std::chrono::seconds(150)), 0) << "what it did last:\n" << lastEvents(12);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"loadingscene", "loginscene", "lobbyscene", "gamescene"}));
    EXPECT_TRUE(events("dialog").empty()) << "no network dialog";
    // Only the link's own keeping (pings, heartbeats) kept it: the game sent nothing meanwhile.
    double waitStarted = -1, waitEnded = -1;
    for (const auto* step : events("script")) {
        if ((*step)["step"].GetInt() == 6) waitStarted = (*step)["ms"].GetDouble();
        if ((*step)["step"].GetInt() == 7) waitEnded = (*step)["ms"].GetDouble();
    }
    ASSERT_GT(waitEnded - waitStarted, 69000);
    for (const auto* sent : events("send"))
        EXPECT_FALSE((*sent)["ms"].GetDouble() > waitStarted && (*sent)["ms"].GetDouble() < waitEnded)
            << member(*sent, "route");
    std::vector<std::string> spoken;
    for (const auto* line : events("socketio")) spoken.push_back(member(*line, "generation"));
    expectFound(spoken);
}

INSTANTIATE_TEST_SUITE_P(Generations, SocketIOGenerationsGameTest, ::testing::Values("0.9", "2", "4"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return testName(info.param); });

// The server's generation, and the one the client is pinned to.
using Pairing = std::pair<std::string, std::string>;

class SocketIOWrongGenerationTest : public ScriptedClientTest, public ::testing::WithParamInterface<Pairing> {
protected:
    void SetUp() override { server = std::make_unique<DevServer>(serverFlags(GetParam().first)); }
};

TEST_P(SocketIOWrongGenerationTest, ShowsTheNetworkDialogWithinTheConnectTimeOut)
{
    ASSERT_EQ(play(script({waitScene("loginscene"), tapNode("quick_play"), waitDialog(text("NetworkError"))}),
                   {"--socketio", GetParam().second}),
              0);
    EXPECT_TRUE(events("socketio").empty()) << "no connection was made";
    double tapped = -1;
    for (const auto* step : events("script"))
        if ((*step)["step"].GetInt() == 2) tapped = (*step)["ms"].GetDouble();
    const auto dialogs = events("dialog");
    ASSERT_FALSE(dialogs.empty());
    ASSERT_GE(tapped, 0);
    EXPECT_LT((*dialogs[0])["ms"].GetDouble() - tapped, kConnectTimeoutMs);
}

INSTANTIATE_TEST_SUITE_P(Pairings, SocketIOWrongGenerationTest,
                         ::testing::Values(Pairing{"0.9", "2"}, Pairing{"0.9", "4"}, Pairing{"2", "0.9"},
                                           Pairing{"2", "4"}, Pairing{"4", "0.9"}, Pairing{"4", "2"}),
                         [](const ::testing::TestParamInfo<Pairing>& info) {
                             return "server_" + testName(info.param.first) + "_client_" + testName(info.param.second);
                         });

} // namespace
} // namespace engine::testing
