// The game room played by the real client against the development server: `reefa --headless
// --autoplay=30` in each mode, four quick-play clients at once in one room, and two challenge
// clients meeting for a match. Each is judged by its summary line and by its trace: what it
// sent, what the server answered and what the server paid and charged.

#include "support/ClientProcess.h"
#include "support/DevServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

constexpr int kSeconds = 30;
// Login, lobby, the stay, a match that runs at its end, the summary: well within this.
constexpr std::chrono::seconds kRunLimit{150};

// What one client printed and traced.
struct ClientRun {
    int code = -1;
    std::string log;
    std::vector<rapidjson::Document> trace;

    // The numbers of the summary line; false when there is none.
    bool summary(long& shots, long& answered, long& hits, long& kills, long& before, long& after) const
    {
        static const std::regex line(R"(autoplay: shots=(\d+) answered=(\d+) hits=(\d+) kills=(\d+) balance=(-?\d+)->(-?\d+))");
        std::smatch m;
        if (!std::regex_search(log, m, line)) return false;
        shots = std::stol(m[1]), answered = std::stol(m[2]), hits = std::stol(m[3]), kills = std::stol(m[4]);
        before = std::stol(m[5]), after = std::stol(m[6]);
        return true;
    }

    // The pushes of `route` received, in order.
    std::vector<const rapidjson::Value*> received(const std::string& route) const
    {
        std::vector<const rapidjson::Value*> bodies;
        for (const rapidjson::Document& event : trace)
            if (event["event"] == "recv" && event.HasMember("route") && event["route"] == route.c_str())
                bodies.push_back(&event["body"]);
        return bodies;
    }

    int seat() const
    {
        const auto entered = received("enter_game");
        return entered.empty() ? -1 : (*entered.front())["seat"].GetInt();
    }
};

class RoomAutoplayTest : public ::testing::Test {
protected:
    // The server's matches are short, so that one fits in a stay.
    void SetUp() override
    {
        server = std::make_unique<DevServer>(std::vector<std::string>{
            "--prepare-seconds", "2", "--match-seconds", "15", "--result-seconds", "2", "--wave-seconds", "2"});
    }

    // `count` clients of `mode` started a second apart, run to their end.
    std::vector<ClientRun> play(int mode, int count)
    {
        std::vector<std::unique_ptr<ClientProcess>> clients;
        std::vector<std::string> logs;
        for (int i = 0; i < count; ++i) {
            const std::string name = "client-" + std::to_string(mode) + "-" + std::to_string(i);
            logs.push_back(_folder / (name + ".log"));
            clients.push_back(std::make_unique<ClientProcess>(
                std::vector<std::string>{"--autoplay=" + std::to_string(kSeconds), "--mode", std::to_string(mode),
                                         "--gate", "127.0.0.1:" + std::to_string(server->gatePort), "--config-url",
                                         "http://127.0.0.1:" + std::to_string(server->httpPort), "--data-dir",
                                         _folder / name},
                _folder / (name + ".jsonl"), logs.back()));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        std::vector<ClientRun> runs(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].code = clients[i]->wait(kRunLimit);
            std::ifstream in(logs[i]);
            std::stringstream text;
            text << in.rdbuf();
            runs[i].log = text.str();
            runs[i].trace = clients[i]->trace();
        }
        return runs;
    }

    // Shots answered, a kill, and the balance moved by exactly the payouts less the shots' costs
    // that the server announced; `balanceKey` names the money of the mode.
    static void expectPaidAndCharged(const ClientRun& run, const char* balanceKey, const char* payoutKey)
    {
        long shots, answered, hits, kills, before, after;
        ASSERT_TRUE(run.summary(shots, answered, hits, kills, before, after)) << run.log;
        EXPECT_GT(shots, 0);
        EXPECT_EQ(answered, shots) << "every shot answered";
        EXPECT_GT(hits, 0);
        EXPECT_GE(kills, 1);
        long charged = 0, paid = 0;
        for (const rapidjson::Value* shot : run.received("fire"))
            if (shot->HasMember("coin")) charged += (*shot)["coin"].GetInt();
        for (const rapidjson::Value* kill : run.received("fish_dead"))
            if ((*kill)["seat"].GetInt() == run.seat()) paid += (*kill)[payoutKey].GetInt();
        EXPECT_EQ(after - before, paid - charged) << run.log;
        // The stay's summary is the server's own account of it.
        const auto summary = run.received(balanceKey == std::string("gold") ? "fl_total_result" : "ql_total_result");
        ASSERT_EQ(summary.size(), 1u);
        EXPECT_EQ((*summary[0])[balanceKey].GetInt64(), after);
        EXPECT_EQ((*summary[0])[(std::string(balanceKey) + "_change").c_str()].GetInt64(), after - before);
    }

    std::unique_ptr<DevServer> server;

private:
    TempFolder _folder;
};

TEST_F(RoomAutoplayTest, QuickPlayEndsWithShotsAnsweredAKillAndTheMoneyTheServerCounted)
{
    const std::vector<ClientRun> runs = play(0, 1);
    EXPECT_EQ(runs[0].code, 0) << runs[0].log;
    expectPaidAndCharged(runs[0], "money", "delta_money");
}

TEST_F(RoomAutoplayTest, FreePlayEndsWithShotsAnsweredAKillAndTheGoldTheServerCounted)
{
    const std::vector<ClientRun> runs = play(2, 1);
    EXPECT_EQ(runs[0].code, 0) << runs[0].log;
    expectPaidAndCharged(runs[0], "gold", "delta_gold");
}

TEST_F(RoomAutoplayTest, FourQuickPlayersSeeEachOthersSeatsShotsAndKills)
{
    const std::vector<ClientRun> runs = play(0, 4);
    std::set<int> seats;
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.code, 0) << run.log;
        seats.insert(run.seat());
    }
    ASSERT_EQ(seats, (std::set<int>{0, 1, 2, 3})) << "one room, every seat taken";
    for (const ClientRun& run : runs) {
        std::set<int> seen; // seats of the others whose shots and kills this client saw
        std::set<int> killers;
        for (const rapidjson::Value* shot : run.received("player_fire")) seen.insert((*shot)["seat"].GetInt());
        for (const rapidjson::Value* kill : run.received("fish_dead")) killers.insert((*kill)["seat"].GetInt());
        for (int other : seats) {
            if (other == run.seat()) continue;
            EXPECT_TRUE(seen.count(other)) << "seat " << run.seat() << " saw no shot of seat " << other;
        }
        EXPECT_GE(killers.size(), 2u) << "seat " << run.seat() << " saw kills of others too";
    }
    EXPECT_EQ(runs[0].received("onChat").size(), 4u) << "the first in the room hears every chat line";
}

TEST_F(RoomAutoplayTest, TwoChallengersMeetAndPlayAMatchToItsResults)
{
    const std::vector<ClientRun> runs = play(1, 2);
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.code, 0) << run.log;
        long shots, answered, hits, kills, before, after;
        ASSERT_TRUE(run.summary(shots, answered, hits, kills, before, after)) << run.log;
        EXPECT_GT(shots, 0) << "shots during the match";
        EXPECT_EQ(answered, shots);
        EXPECT_GE(kills, 1);
        const auto starts = run.received("start");
        const auto results = run.received("cl_finish_match");
        ASSERT_GE(starts.size(), 1u) << run.log;
        ASSERT_EQ(results.size(), starts.size()) << "every match played to its results";
        EXPECT_EQ((*results.back())["rank"].Size(), 2u) << "both players ranked";
        // Each match charged the table fee as it started and paid its winners as it ended; the
        // last results name the balance that leaves.
        const int fee = (*run.received("enter_game").front())["bet_money"].GetInt();
        long won = 0, last = 0;
        for (const rapidjson::Value* result : results) {
            for (const auto& winner : (*result)["delta_money"].GetArray())
                if (winner["seat"].GetInt() == run.seat()) won += winner["money_change"].GetInt();
            for (const auto& player : (*result)["players"].GetArray())
                if (player["seat"].GetInt() == run.seat()) last = player["money"].GetInt64();
        }
        EXPECT_EQ(last, before - fee * static_cast<long>(starts.size()) + won) << run.log;
        // A shot fired as the match ends is refused, and a refusal names no balance.
        const rapidjson::Value* lastShot = nullptr;
        for (const rapidjson::Value* shot : run.received("fire"))
            if (shot->HasMember("money")) lastShot = shot;
        ASSERT_NE(lastShot, nullptr) << run.log;
        EXPECT_EQ((*lastShot)["money"].GetInt64(), after) << "the balance the room shows";
    }
    EXPECT_NE(runs[0].seat(), runs[1].seat());
}

} // namespace
} // namespace engine::testing
