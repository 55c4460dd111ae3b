// The autoplay player in a room fed by a scripted server: it chats, changes its gun through the
// fan, keeps a finger on fish in the middle of their paths, plays a challenge match to its end,
// counts what was asked and told, and fails when the server leaves it unanswered.

#include "app/AutoplayPlayer.h"

#include "support/RoomFixture.h"

#include <map>
#include <string>

using engine::Vec2;

// Plays the server's side by hand. serve() reads what the client has sent, pushes the replies a
// real server would give, then steps one frame, so the player under test moves on only as the test
// lets frames pass. `money`, `answerChat`, `answerGun` and `itemTypes` are the server's state,
// which a test may set before serving.
class AutoplayPlayerTest : public engine::testing::RoomTest {
protected:
    // The player goes before the base fixture tears down, so its destructor doesn't run after the
    // room it was driving is gone.
    void TearDown() override
    {
        player.reset();
        engine::testing::RoomTest::TearDown();
    }

    // Call it before the room opens: the player has to see the entry and the seating itself.
    // `seconds` is the length of its stay. It can end later than that, as a challenge match is
    // played out first.
    void startPlayer(int mode, double seconds)
    {
        player = std::make_unique<AutoplayPlayer>(mode, seconds);
        player->start();
    }

    // Fish of kind 1 on the straight test path from `point` on (x = 0.7 * point, y 640).
    void addFish(const std::string& uid, int point = 400)
    {
        push("new_fish_enter", R"({"fish_list": [{"uid": ")" + uid + R"(", "type": 1, "orbit": {"id": )"
            + std::to_string(paths().straight) + R"(, "point_index": )" + std::to_string(point)
            + R"(}, "start_direct": 0}]})");
    }

    // One frame of a server that answers every request: shots cost 2, the first hit kills, the
    // chat line and the gun change come back, and a fish comes every three seconds.
    void serve()
    {
        // Frames 1, 181, 361 and so on bring a fish, so the first one is there at once. The frame
        // number in the uid ("f1", "f181") keeps the uids distinct.
        if (++_frames % 180 == 1) addFish("f" + std::to_string(_frames));
        const std::vector<Sent> requests = sent();
        // `_served` outlives the call, so each request is looked at once. What the client sends
        // during the step() below is answered at the start of the next call, one frame later.
        for (; _served < requests.size(); ++_served) {
            const Sent& request = requests[_served];
            if (request.command == "fire") {
                // Taken off before the reply is written, because the reply carries the balance
                // after the shot: 1000 becomes 998 for the first one.
                money -= 2;
                char body[160];
                // The bullet flies with the velocity the client asked for. Its id is the request's
                // index in the sent list, so no two shots share one.
                std::snprintf(body, sizeof body, R"({"bullet_id": "b%zu", "seat": 0, "money": %ld, "speed": {"vx": %f,
                    "vy": %f}, "gun_id": 1})", _served, money, request.body["vx"].GetDouble(), request.body["vy"].GetDouble());
                push("fire", body);
            } else if (request.command == "fire_hit" && !_killed) {
                // Later hits get no reply, which fixes the run at one kill and one win of 40
                // whatever the number of shots.
                _killed = true;
                money += 40;
                push("fish_dead", std::string(R"({"fish_id": ")") + request.body["fish_id"].GetString()
                    + R"(", "seat": 0, "delta_money": 40, "money": )" + std::to_string(money) + "}");
            } else if (request.command == "chat.chatHandler.send" && answerChat) {
                push("onChat", std::string(R"({"userId": "me", "content": ")") + request.body["content"].GetString() + "\"}");
            } else if (request.command == "use_item") {
                const std::string id = request.body["item_id"].GetString();
                std::string extras = "{}";
                if (request.body.HasMember("extras")) {
                    char aim[96];
                    // An aim goes back as it came. A request without extras is answered with an
                    // empty object.
                    std::snprintf(aim, sizeof aim, R"({"vx": %f, "vy": %f})", request.body["extras"]["vx"].GetDouble(),
                                  request.body["extras"]["vy"].GetDouble());
                    extras = aim;
                }
                // A test must enter the item in `itemTypes` before it is used: looking up an
                // unknown id would add it with type 0.
                push("use_item", R"({"success": true, "item_id": ")" + id + R"(", "item_type": )"
                    + std::to_string(itemTypes[id]) + R"(, "seat": 0, "name": "me", "extras": )" + extras + "}");
            } else if (request.command == "confirm_item_time_out") {
                // An item's effect ends only when the client says its time is out and the server
                // confirms it here.
                const std::string id = request.body["item_id"].GetString();
                push("item_time_out", R"({"item_id": ")" + id + R"(", "item_type": )" + std::to_string(itemTypes[id])
                    + R"(, "seat": 0, "name": "me", "extras": {}})");
            } else if (request.command == "change_gun" && answerGun) {
                push("change_gun", R"({"success": true, "gun_id": )" + std::to_string(request.body["gun_id"].GetInt())
                    + R"(, "name": "me", "seat": 0})");
            }
        }
        step();
    }

    // Counts in frames, 60 to the second, dropping a fraction: 8 s is 480 calls of serve().
    void serveFor(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) serve();
    }

    std::unique_ptr<AutoplayPlayer> player;
    // The balance the server tells in its replies. It starts at the 1000 that the first test
    // expects as the summary's opening balance.
    long money = 1000;
    bool answerChat = true;
    bool answerGun = true;
    // The type of each item the server dropped, by id.
    std::map<std::string, int> itemTypes;

private:
    // Index of the first sent request not yet looked at.
    std::size_t _served = 0;
    bool _killed = false;
    int _frames = 0;
};

// Follows one stay of 8 s in stages: seated within 1 s, the chat line sent by 3 s, the gun changed
// by 5 s, then 6 s more to pass the end.
TEST_F(AutoplayPlayerTest, ItChatsChangesGunShootsFishAndCountsWhatWasAskedAndTold)
{
    startPlayer(0, 8);
    openSeated(0);
    serveFor(1.0f);
    EXPECT_EQ(traced("autoplay").size(), 1u) << "seated";
    serveFor(2.0f);
    EXPECT_EQ(sentCount("chat.chatHandler.send"), 1);
    serveFor(2.0f);
    ASSERT_EQ(sentCount("change_gun"), 1) << "through the fan";
    for (const Sent& request : sent()) {
        if (request.command == "change_gun") {
            EXPECT_EQ(request.body["gun_id"].GetInt(), 2) << "the fan's first entry";
        }
    }
    EXPECT_EQ(seat(0)->getGType(), GUN_TYPE_2);
    EXPECT_TRUE(room->shots().isTouchHeld()) << "a finger on a fish";
    serveFor(6);
    ASSERT_TRUE(player->isDone());
    EXPECT_FALSE(player->hasFailed());
    // The finger must be lifted at the end, or the cannon would go on firing after the summary was
    // taken.
    EXPECT_FALSE(room->shots().isTouchHeld());

    const AutoplayPlayer::Summary& summary = player->summary();
    EXPECT_GT(summary.shots, 10);
    EXPECT_EQ(summary.shots, sentCount("fire"));
    EXPECT_EQ(summary.answered, summary.shots) << "every shot was answered before the end";
    EXPECT_EQ(summary.hits, sentCount("fire_hit"));
    EXPECT_GE(summary.hits, 1);
    EXPECT_EQ(summary.kills, 1);
    EXPECT_EQ(summary.balanceBefore, 1000);
    EXPECT_EQ(summary.balanceAfter, money);
    // Holds only if every shot was answered and the single kill was counted. With 30 shots: 1000 -
    // 60 + 40 = 980, a difference of -20.
    EXPECT_EQ(summary.balanceAfter - summary.balanceBefore, 40 - 2 * summary.shots);
    ASSERT_EQ(traced("autoplay").size(), 2u);
    EXPECT_STREQ(traced("autoplay")[1]["state"].GetString(), "done");
    char expected[128];
    std::snprintf(expected, sizeof expected, "autoplay: shots=%d answered=%d hits=%d kills=1 balance=1000->%ld items=0",
                  summary.shots, summary.answered, summary.hits, money);
    EXPECT_EQ(player->summaryLine(), expected);
}

// Drops four kinds of item after the chat and gun change are over, then serves 40 s, well past the
// stay of 30 s, so that each has time to be used.
TEST_F(AutoplayPlayerTest, ItUsesEveryItemItPicksUpAndFiresTheArmedOnesAtFish)
{
    startPlayer(0, 30);
    openSeated(0);
    serveFor(5);
    for (int type : {1, 7, 8, 9}) {
        const std::string id = "item" + std::to_string(type);
        itemTypes[id] = type;
        addFish(id + "-carrier", 450);
        // One frame between the fish and the pick-up lets the carrier enter the sea before the
        // next message names it.
        serve();
        push("pick_up_item", R"({"item_id": ")" + id + R"(", "item_type": )" + std::to_string(type)
            + R"(, "name": "me", "seat": 0, "fish_id": ")" + id + R"(-carrier"})");
    }
    serveFor(40);
    ASSERT_TRUE(player->isDone());
    EXPECT_FALSE(player->hasFailed()) << player->failure();
    std::map<std::string, int> used;
    for (const Sent& request : sent()) {
        if (request.command != "use_item") continue;
        const std::string id = request.body["item_id"].GetString();
        ++used[id];
        if (id == "item7" || id == "item8") {
            // Fired from the finger, which stays on fish in the middle of the sea.
            EXPECT_GT(request.body["extras"]["vy"].GetDouble(), 200) << id;
        }
    }
    // Comparing the whole map catches an item used twice as well as one never used.
    EXPECT_EQ(used, (std::map<std::string, int>{{"item1", 1}, {"item7", 1}, {"item8", 1}, {"item9", 1}}));
    EXPECT_EQ(player->summary().items, 4);
    EXPECT_NE(player->summaryLine().find(" items=4"), std::string::npos) << player->summaryLine();
    for (int item = 1; item <= 9; ++item) EXPECT_EQ(room->items().getItemCount(item), 0) << item;
}

TEST_F(AutoplayPlayerTest, AnItemTheRoomRefusesForNowLeavesThePanelClosedAndTheCannonFiring)
{
    startPlayer(0, 12);
    openSeated(0);
    serveFor(5);
    // The sea is frozen: a second freeze is "OtherUse" until the overlay has gone.
    push("change_item_state", R"({"item_state": 1})");
    itemTypes["ice"] = 4;
    addFish("ice-carrier", 450);
    serve();
    push("pick_up_item", R"({"item_id": "ice", "item_type": 4, "name": "me", "seat": 0, "fish_id": "ice-carrier"})");
    // Long enough for the item to arrive and be counted, but short of the refused press, which the
    // next 3 s cover.
    serveFor(3.6f);
    ASSERT_EQ(room->items().getItemCount(4), 1);
    serveFor(3);
    EXPECT_FALSE(traced("toast").empty()) << "the press was refused";
    EXPECT_EQ(room->items().getItemCount(4), 1);
    EXPECT_FALSE(room->items().getItemBox().isPanelOpen()) << "and the panel closed again";
    // Shots were fired before the refusal too, so only a rise from this count shows that firing
    // went on.
    const int shots = sentCount("fire");
    serveFor(1);
    EXPECT_GT(sentCount("fire"), shots) << "the finger is back on the sea";
}

// Uses step() instead of serve(), so no fish comes on the three-second schedule and the sea holds
// just the ones added here: point 100 is x = 70, point 500 is x = 350.
TEST_F(AutoplayPlayerTest, ItAimsOnlyAtFishInTheMiddleOfTheirPaths)
{
    startPlayer(0, 60);
    answerChat = false;
    openSeated(0);
    addFish("early", 100);
    for (int frame = 0; frame < 90; ++frame) step();
    EXPECT_FALSE(room->shots().isTouchHeld()) << "a fish near the start of its path is not aimed at";
    addFish("mid", 500);
    step(30);
    EXPECT_TRUE(room->shots().isTouchHeld());
    EXPECT_LT((room->shots().getTouchPos() - fish("mid")->getPosition()).length(), 1) << "the finger follows the fish";
}

// The two waits come one after the other, chat first. Without a chat reply the run fails on it
// even though the gun is unanswered too. With one, it gets as far as the gun change and fails
// there.
TEST_F(AutoplayPlayerTest, AGunChangeOrChatTheServerNeverAnswersFailsTheRun)
{
    for (bool chat : {false, true}) {
        if (room) closeRoom();
        player.reset();
        startPlayer(0, 60);
        answerChat = chat;
        answerGun = false;
        openSeated(0);
        // The chat line is sent within 3 s and the gun change within 5 s, so 10 s of waiting is
        // over by 13 s and 15 s.
        serveFor(chat ? 16 : 13);
        EXPECT_TRUE(player->hasFailed());
        EXPECT_EQ(player->failure(), chat ? "the gun change was not answered within 10 s"
                                          : "the chat line did not come back within 10 s");
    }
}

// open() enters without a seat. The stay of 10 s runs out long before the 31 s stepped here, yet
// the outcome is a failure and not a finished run.
TEST_F(AutoplayPlayerTest, ARoomThatNeverSeatsItFailsTheRun)
{
    startPlayer(0, 10);
    open(0);
    step(31 * 60);
    EXPECT_TRUE(player->hasFailed());
    EXPECT_EQ(player->failure(), "not seated within 30 s of entering the room");
}

// In a challenge room the stay alone doesn't end the run. After 4 s the 3 s are over but no match
// has come; after the start, the player shoots and still waits until the finish message arrives.
TEST_F(AutoplayPlayerTest, InAChallengeRoomItPlaysTheMatchItIsGivenToItsEnd)
{
    startPlayer(1, 3);
    openSeated(1, 0, 0);
    serveFor(4);
    EXPECT_EQ(sentCount("fire"), 0) << "no shot before the match";
    EXPECT_FALSE(player->isDone()) << "waits for a match";
    deliver("start", R"({"time": 20000})");
    serveFor(4);
    EXPECT_GT(sentCount("fire"), 3);
    EXPECT_FALSE(player->isDone()) << "the stay is over, the match is not";
    deliver("cl_finish_match", R"({"time": 2000, "rank": [{"seat": 0, "index": 1, "cl_money": 40}], "delta_money": [],
        "players": []})");
    serveFor(3);
    EXPECT_TRUE(player->isDone());
    EXPECT_FALSE(player->hasFailed()) << player->failure();
}
