// The game room played by the real client against the development server: `reefa --headless
// --autoplay=30` in each mode, four quick-play clients at once in one room, two challenge
// clients meeting for a match, and two quick-play clients using the items their kills drop. Each is judged by its summary line and by its trace: what it
// sent, what the server answered and what the server paid and charged.

#include "support/ClientProcess.h"
#include "support/DevServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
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
// Login, lobby, a stay of kSeconds, a match that runs at its end, the summary: well within this
// (a longer stay adds its own length).
constexpr std::chrono::seconds kRunLimit{150};
// How long the next player waits for the one before to be seated (then it comes anyway).
constexpr std::chrono::seconds kSeatWait{60};
// Seconds before the end of a stay by which a dropped item is surely used: one that waits for
// a gold boost's cooldown and a freeze still on screen is used well within them.
constexpr double kItemLeeway = 30;

bool isSeated(const rapidjson::Document& line)
{
    return line.HasMember("event") && line["event"] == "autoplay" && line.HasMember("state")
        && line["state"] == "seated";
}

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

    // The client clock (ms) of the autoplay's "done", or of its last event without one.
    double doneMs() const
    {
        for (const rapidjson::Document& event : trace)
            if (event["event"] == "autoplay" && event.HasMember("state") && event["state"] == "done")
                return event["ms"].GetDouble();
        return trace.empty() ? 0 : trace.back()["ms"].GetDouble();
    }

    // Whether an item for the own seat was dropped before the client clock `ms`.
    bool pickedUpBefore(double ms) const
    {
        for (const rapidjson::Document& event : trace)
            if (event["event"] == "recv" && event.HasMember("route") && event["route"] == "pick_up_item"
                && event["body"]["seat"].GetInt() == seat() && event["ms"].GetDouble() < ms)
                return true;
        return false;
    }

    // The name the client's chat line went out under ("" when it sent none).
    std::string chatSender() const
    {
        for (const rapidjson::Document& event : trace)
            if (event.HasMember("event") && event["event"] == "send" && event["route"] == "chat.chatHandler.send")
                return event["body"]["from"].GetString();
        return "";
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
    void SetUp() override { startServer({}); }

    void startServer(std::vector<std::string> more)
    {
        std::vector<std::string> flags{"--prepare-seconds", "2", "--match-seconds", "15", "--result-seconds", "2",
                                       "--wave-seconds", "2"};
        flags.insert(flags.end(), more.begin(), more.end());
        server = std::make_unique<DevServer>(flags);
    }

    // `count` clients of `mode` started a second apart, each playing `seconds`, run to their end.
    std::vector<ClientRun> play(int mode, int count, int seconds = kSeconds)
    {
        std::vector<std::unique_ptr<ClientProcess>> clients;
        std::vector<std::string> logs;
        for (int i = 0; i < count; ++i) {
            const std::string name = "client-" + std::to_string(mode) + "-" + std::to_string(i);
            logs.push_back(_folder / (name + ".log"));
            clients.push_back(std::make_unique<ClientProcess>(
                std::vector<std::string>{"--autoplay=" + std::to_string(seconds), "--mode", std::to_string(mode),
                                         "--gate", "127.0.0.1:" + std::to_string(server->gatePort), "--config-url",
                                         "http://127.0.0.1:" + std::to_string(server->httpPort), "--data-dir",
                                         _folder / name},
                _folder / (name + ".jsonl"), logs.back()));
            // The next one comes once this one is seated, so that on a slow machine the stays
            // still overlap as they do on a player's: each later player meets the earlier ones.
            if (i + 1 < count) clients.back()->waitForTrace(isSeated, kSeatWait);
        }
        std::vector<ClientRun> runs(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].code = clients[i]->wait(kRunLimit + std::chrono::seconds(seconds - kSeconds));
            std::ifstream in(logs[i]);
            std::stringstream text;
            text << in.rdbuf();
            runs[i].log = text.str();
            runs[i].trace = clients[i]->trace();
        }
        return runs;
    }

    // Shots answered, a kill, and the balance moved by exactly the payouts (of bullets and of
    // items) less the shots' costs that the server announced; `balanceKey` names the money of
    // the mode.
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
        for (const char* route : {"fish_dead", "fish_dead_item"})
            for (const rapidjson::Value* kill : run.received(route))
                if ((*kill)["seat"].GetInt() == run.seat()) paid += (*kill)[payoutKey].GetInt();
        EXPECT_EQ(after - before, paid - charged) << run.log;
        // The stay's summary is the server's own account of it.
        const auto summary = run.received(balanceKey == std::string("gold") ? "fl_total_result" : "ql_total_result");
        ASSERT_EQ(summary.size(), 1u);
        EXPECT_EQ((*summary[0])[balanceKey].GetInt64(), after);
        EXPECT_EQ((*summary[0])[(std::string(balanceKey) + "_change").c_str()].GetInt64(), after - before);
    }

    // The requests of `command` that the client sent, in order.
    static std::vector<const rapidjson::Value*> sentOf(const ClientRun& run, const std::string& command)
    {
        std::vector<const rapidjson::Value*> bodies;
        for (const rapidjson::Document& event : run.trace)
            if (event["event"] == "send" && event.HasMember("body") && event["body"].IsObject()
                && event["body"].HasMember("_cmd_") && event["body"]["_cmd_"] == command.c_str())
                bodies.push_back(&event["body"]);
        return bodies;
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
    // Every player's line comes back to the player, and each later player's line reaches the
    // one seated before it, who is still playing. (The first player's line may go out before
    // anyone else is in the room; and the first need not hear them all: on a slow machine its
    // stay can end before the last player's line.)
    std::map<int, std::set<std::string>> heardAt; // seat -> the senders of the lines heard there
    for (const ClientRun& run : runs)
        for (const rapidjson::Value* line : run.received("onChat")) heardAt[run.seat()].insert((*line)["from"].GetString());
    for (const ClientRun& run : runs) {
        const std::string sender = run.chatSender();
        ASSERT_FALSE(sender.empty()) << "seat " << run.seat() << " sent a chat line";
        EXPECT_TRUE(heardAt[run.seat()].count(sender)) << sender << "'s line came back";
        if (run.seat() > 0)
            EXPECT_TRUE(heardAt[run.seat() - 1].count(sender))
                << sender << "'s line reached seat " << run.seat() - 1 << ", seated before it";
    }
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

// Every kill drops an item, so that a stay holds many.
class RoomItemsAutoplayTest : public RoomAutoplayTest {
protected:
    void SetUp() override { startServer({"--item-rate", "0.5"}); }
};

TEST_F(RoomItemsAutoplayTest, QuickPlayersUseTheItemsTheyPickUpAndSeeEachOthersWeapons)
{
    const std::vector<ClientRun> runs = play(0, 2, 60);
    ASSERT_EQ(runs.size(), 2u);
    bool usedAny = false, reported = false;
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.code, 0) << run.log;
        std::set<std::string> picked, announced, answered;
        for (const rapidjson::Value* item : run.received("pick_up_item"))
            if ((*item)["seat"].GetInt() == run.seat()) picked.insert((*item)["item_id"].GetString());
        // An item that lands well before the end of the stay is used, whatever ran before it.
        const bool pickedEarly = run.pickedUpBefore(run.doneMs() - kItemLeeway * 1000);
        for (const rapidjson::Value* use : run.received("use_item")) {
            // A refusal (the fish a lock named died on the way) goes to the owner alone.
            const bool refused = !(*use)["success"].GetBool();
            if (refused || (*use)["seat"].GetInt() == run.seat()) answered.insert((*use)["item_id"].GetString());
            if (!refused && (*use)["seat"].GetInt() == run.seat()) announced.insert((*use)["item_id"].GetString());
        }
        const auto asked = sentOf(run, "use_item");
        if (pickedEarly) {
            EXPECT_FALSE(asked.empty()) << "seat " << run.seat() << " used none of its items\n" << run.log;
        }
        for (const rapidjson::Value* use : asked) {
            const std::string id = (*use)["item_id"].GetString();
            EXPECT_TRUE(picked.count(id)) << id << ": only items it picked up";
            EXPECT_TRUE(answered.count(id)) << id << ": every use answered by the server";
        }
        const std::regex items(R"(autoplay: .* items=(\d+))");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.log, m, items)) << run.log;
        EXPECT_EQ(std::stoul(m[1]), announced.size());
        expectPaidAndCharged(run, "money", "delta_money");
        usedAny = usedAny || !asked.empty();
        reported = reported || !sentOf(run, "fire_hit_item").empty();
    }
    ASSERT_TRUE(usedAny) << "no item was used in either stay";
    EXPECT_TRUE(reported) << "the weapons that hit report what they touched";
    // Each client showed the other's items: the other seat's announcements reached it too.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ClientRun& other = runs[1 - i];
        if (sentOf(other, "use_item").empty()) continue;
        int seen = 0;
        for (const rapidjson::Value* use : runs[i].received("use_item"))
            seen += use->HasMember("seat") && (*use)["seat"].GetInt() == other.seat();
        EXPECT_GT(seen, 0) << "seat " << runs[i].seat() << " saw no item of seat " << other.seat();
    }
}

} // namespace
} // namespace engine::testing
