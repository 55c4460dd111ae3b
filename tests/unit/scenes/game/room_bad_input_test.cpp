// Messages a server should never send: seats, guns, kinds and paths that do not exist, missing
// or mistyped members, endless fish lists and times that make no sense. Each is skipped or
// degraded; none reads out of range or stops the room.

#include "support/RoomFixture.h"

#include "engine/scene/Label.h"

#include <cstdio>
#include <string>
#include <vector>

using RoomBadInputTest = engine::testing::RoomTest;

namespace {

// Every command the room handles.
const std::vector<std::string> kCommands = {
    "table_info", "get_user_statistic", "enter_game", "new_player_enter", "prepare_new_match", "bet_money", "start",
    "cl_finish_match", "stand_up", "change_gun", "fire", "player_fire", "new_fish_enter", "fish_dead",
    "pick_up_item", "use_item", "fire_hit_item", "fish_dead_item", "confirm_item_time_out", "item_time_out",
    "change_item_state", "ql_total_result", "fl_total_result", "player_leave", "onChat", "level_up",
    "notify_all", "leave_room", "comeback", "connection_lost",
};

} // namespace

// Each of the three modes gets a newly opened room and 81 messages: three bodies for each of the
// 27 commands that are not held back. Nothing is checked between messages, so the state one of
// them leaves behind meets the next one too.
TEST_F(RoomBadInputTest, EveryCommandTakesEmptyAndMistypedBodies)
{
    // The first body lacks every member, and the second has mostly members of the wrong JSON type.
    // The third mostly keeps the types but takes values to their ends, such as the lowest and
    // highest 32-bit integers and the lowest 64-bit one for money. Its lists also mix objects with
    // a bare number, a string and null.
    const std::vector<std::string> bodies = {
        "{}",
        R"({"seat": 4, "gun_id": 0, "players": 5, "fish_list": "x", "rank": {}, "delta_money": 1, "time": "soon",
            "player": [], "speed": [], "extras": 1, "orbit": 3, "success": 1})",
        R"({"seat": -2147483648, "gun_id": 2147483647, "type": -1, "time": -90000, "level": -1, "index": 99999,
            "fish_id": "", "bullet_id": "", "userId": "", "content": "emo9", "reason": -1,
            "players": [{"seat": 2147483647}, 7, null], "fish_list": [{"orbit": {"id": -1}}, "f", {"orbit": null}],
            "rank": [{"seat": 9, "index": -3}], "delta_money": [{"seat": -1}], "money": -9223372036854775808})",
    };
    for (int mode : {0, 1, 2}) {
        openSeated(mode);
        // Three commands are held back in the loop, so the check below that seat 0 is still taken
        // says nothing about them. A command added to kCommands is sent with all three bodies
        // without further work here.
        for (const std::string& body : bodies)
            for (const std::string& command : kCommands)
                if (command != "leave_room" && command != "stand_up" && command != "enter_game") deliver(command, body);
        // Two seconds of frames follow the last message, so work that a message only scheduled
        // also runs on the bad values before the checks.
        wait(2);
        EXPECT_NE(seat(0), nullptr) << "mode " << mode << ": still seated";
        // Only an upper bound: seats are numbered 0 to 3, and the test leaves open how many of
        // them the bad bodies fill.
        EXPECT_LE(room->checkUserRemain(), 4);
    }
}

TEST_F(RoomBadInputTest, SeatsGunsKindsAndPathsThatDoNotExist)
{
    openSeated(0);
    // Seats 4 and -1 lie just outside the valid 0 to 3 on either side. The count of 1 afterwards
    // is the room's own player alone.
    for (const char* bad : {R"({"seat": 4, "player": {"name": "x", "gun_id": 1}})",
                            R"({"seat": -1, "player": {"name": "y", "gun_id": 1}})"})
        deliver("new_player_enter", bad);
    EXPECT_EQ(room->checkUserRemain(), 1);
    // The three commands share one body, but it is the answer to the own shot, "fire", that brings
    // MONEY to 1. Seat 0 goes on showing the 1000 it started with, because the message names seat
    // 7.
    for (const char* command : {"fire", "player_fire", "fish_dead"})
        deliver(command, R"({"seat": 7, "gun_id": 3, "bullet_id": "b", "money": 1, "fish_id": "f"})");
    deliver("change_gun", R"({"success": true, "seat": 7, "gun_id": 3})");
    EXPECT_EQ(Info::MONEY, 1) << "the own shot's balance is kept whatever seat it names";
    EXPECT_EQ(seat(0)->getPMoney(), 1000) << "but no seat shows it";

    // On entry gun 9 falls back to GUN_TYPE_1, so the player is still seated. That seat then
    // serves the change to gun 0, which must leave the gun as it is.
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "gun9", "gun_id": 9}})");
    EXPECT_EQ(seat(1)->getGType(), GUN_TYPE_1);
    deliver("change_gun", R"({"success": true, "gun_id": 0, "seat": 1})");
    EXPECT_EQ(seat(1)->getGType(), GUN_TYPE_1) << "a gun outside the table keeps the gun";

    const std::string path = std::to_string(paths().straight);
    // Each of the seven fish has one wrong value and is otherwise valid: two a kind, two a path
    // id, two a start index and the last its start_direct. The uid lets the checks tell them
    // apart.
    deliver("new_fish_enter", R"({"fish_list": [
        {"uid": "k0", "type": 0, "orbit": {"id": )" + path + R"(, "point_index": 0}},
        {"uid": "k17", "type": 17, "orbit": {"id": )" + path + R"(, "point_index": 0}},
        {"uid": "o0", "type": 1, "orbit": {"id": 0, "point_index": 0}},
        {"uid": "oBig", "type": 1, "orbit": {"id": 100000, "point_index": 0}},
        {"uid": "iBig", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 2147483647}},
        {"uid": "iNeg", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": -5}},
        {"uid": "dir", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 0}, "start_direct": 99}]})");
    // An assertion that stops the test, because the next line dereferences the fish.
    ASSERT_NE(fish("k0"), nullptr);
    EXPECT_EQ(fish("k0")->getType(), EnemyFishNode::FISH_1);
    EXPECT_EQ(fish("k17")->getType(), EnemyFishNode::FISH_1);
    // Path ids count from 1, so 0 names no path, just as 100000 does. A wrong path drops the fish,
    // whereas a wrong kind above only turns it into FISH_1.
    EXPECT_EQ(fish("o0"), nullptr);
    EXPECT_EQ(fish("oBig"), nullptr);
    // A negative start index is tolerated and the fish is made. The index past the end is judged
    // only after two more frames, so the test does not claim that such a fish was never created.
    EXPECT_NE(fish("iNeg"), nullptr);
    step(2);
    EXPECT_EQ(fish("iBig"), nullptr) << "a start past the end ends the fish at once";
    EXPECT_NE(fish("dir"), nullptr);
}

TEST_F(RoomBadInputTest, AnEndlessFishListIsCutAtTheRoomsLimit)
{
    openSeated(0);
    const std::string path = std::to_string(paths().straight);
    std::string list;
    for (int i = 0; i < 5000; ++i) {
        // An entry takes about 100 characters. snprintf would cut anything beyond 159 and so break
        // the JSON of the whole list, so new members need a larger buffer.
        char fish[160];
        // Even entries appear at once and odd ones half a second later, so the limit has to hold
        // for delayed fish as well as for immediate ones.
        std::snprintf(fish, sizeof fish, R"(%s{"uid": "u%d", "type": 1, "orbit": {"id": %s, "point_index": 0},
            "offset_time": %s})", i == 0 ? "" : ",", i, path.c_str(), i % 2 ? "0.5" : "0");
        list += fish;
    }
    deliver("new_fish_enter", R"({"fish_list": [)" + list + "]}");
    // One second is longer than the 0.5 s offset, so the delayed half of the list has come due
    // before the count.
    wait(1);
    EXPECT_EQ(static_cast<int>(room->sea().getFishLayer()->getChildrenCount()), RoomFish::kMaxFish);
    // The same 5000 fish now come as a table snapshot. The layer must again hold exactly the
    // limit, so the snapshot may not add to the fish already there.
    deliver("table_info", R"({"room_state": 1, "players": [], "fish_list": [)" + list + "]}");
    wait(1);
    EXPECT_EQ(static_cast<int>(room->sea().getFishLayer()->getChildrenCount()), RoomFish::kMaxFish);
}

TEST_F(RoomBadInputTest, TimesThatAreNegativeOrHuge)
{
    open(1);
    const WaitingDialog& waiting = room->match().getWaitingDialog();
    deliver("start", R"({"time": -5000})");
    wait(1.1f);
    EXPECT_FALSE(waiting.clock->isVisible()) << "a negative match is over at once";
    deliver("start", R"({"time": 2147483647})");
    // Times are in milliseconds: 2147483647 ms is 2147483 whole seconds, which is 35791 minutes
    // (2147460 s) and 23 seconds.
    EXPECT_EQ(waiting.clock->getString(), "35791:23");
    deliver("prepare_new_match", R"({"time": -1})");
    wait(1.5f);
    EXPECT_FALSE(waiting.layer->isVisible());
    deliver("cl_finish_match", R"({"time": -7000, "rank": [], "delta_money": [], "players": []})");
    wait(0.1f);
    EXPECT_FALSE(room->match().getResultCover()->isVisible());

    const std::string path = std::to_string(paths().straight);
    // An offset_time of 1e300 is a valid JSON number and a finite double, but no float or 64-bit
    // integer can hold it, so converting it before a range check would be undefined.
    deliver("table_info", R"({"room_state": 1, "time": -1000, "players": [], "fish_list": [
        {"uid": "old", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 0}, "time_life": 2147483647, "offset_time": 1},
        {"uid": "young", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 3}, "time_life": 1, "offset_time": 1e300},
        {"uid": "minus", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 3}, "time_life": -5, "offset_time": 1}]})");
    step();
    EXPECT_EQ(fish("old"), nullptr) << "a fish that has long left its path is gone";
    EXPECT_EQ(fish("minus"), nullptr);
    EXPECT_EQ(fish("young"), nullptr) << "told to wait forever: never created";
    // The same endless offset comes through the other message that brings fish, and here a full
    // second passes before the check.
    deliver("new_fish_enter", R"({"fish_list": [
        {"uid": "never", "type": 1, "orbit": {"id": )" + path + R"(, "point_index": 3}, "offset_time": 1e300}]})");
    wait(1);
    EXPECT_EQ(fish("never"), nullptr);
}

TEST_F(RoomBadInputTest, ItemMessagesNamingWhatDoesNotExist)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "other", "gun_id": 1}})");
    const std::string path = std::to_string(paths().straight);
    // The carrier starts 400 points into its path and must outlive the four-second wait below,
    // since the test still dereferences it near its end.
    deliver("new_fish_enter", R"({"fish_list": [{"uid": "f", "type": 3, "orbit": {"id": )" + path
                                      + R"(, "point_index": 400}}]})");
    // Taken after the fish has entered. A flying item is a child of the room, so an unchanged
    // count shows that none was created.
    const std::size_t sprites = room->getChildrenCount();
    // 0 and kItems + 1 lie just outside the valid types 1 to kItems. The fish and the seat are
    // real here, so the type alone is wrong. The two messages after the loop turn this round, with
    // a valid type but an unknown fish or an empty seat.
    for (int type : {0, ItemBox::kItems + 1, -1, 2147483647})
        deliver("pick_up_item", R"({"item_id": "i", "item_type": )" + std::to_string(type)
                                    + R"(, "seat": 0, "fish_id": "f"})");
    deliver("pick_up_item", R"({"item_id": "i", "item_type": 1, "seat": 0, "fish_id": "nobody"})");
    deliver("pick_up_item", R"({"item_id": "i", "item_type": 1, "seat": 3, "fish_id": "f"})");
    EXPECT_EQ(room->getChildrenCount(), sprites) << "no item flies";
    // A picked-up item lands after 3.5 s, so four seconds would be enough for a wrongly accepted
    // one to show in the counts.
    wait(4);
    for (int item = 1; item <= ItemBox::kItems; ++item) EXPECT_EQ(room->items().getItemCount(item), 0) << item;

    // Extras missing, of the wrong kind, or naming a fish that is gone.
    for (const char* extras : {R"("extras": 5)", R"("extras": "x")", R"("extras": {"fish_id": 3, "vx": "a"})",
                               R"("extras": {"fish_id": "gone", "vx": null, "vy": 1})", R"("x": 0)"})
        for (int type : {6, 7, 8})
            deliver("use_item", std::string(R"({"success": true, "item_id": "u", "seat": 1, "item_type": )")
                                    + std::to_string(type) + ", " + extras + "}");
    // Five kinds of broken extras for each of the types 6, 7 and 8 make fifteen announcements.
    // None may start a lock, a torpedo or a laser, and seat 1 must still be in its playing state.
    EXPECT_FALSE(room->items().isLockOn());
    EXPECT_FALSE(room->items().getTorpedo(1)->getTShoot());
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_PLAYING);

    // The list holds an unknown id, an id that is a number, a bare string and null. The next
    // message has an object where the list belongs; it does name the living fish "f", which must
    // survive.
    deliver("fish_dead_item", R"({"item_id": "u", "seat": 1, "delta_money": 5, "money": 10,
        "fish_list": [{"fish_id": "gone"}, {"fish_id": 7}, "f", null]})");
    deliver("fish_dead_item", R"({"item_id": "u", "seat": 1, "fish_list": {"fish_id": "f"}})");
    EXPECT_FALSE(fish("f")->getFDead());
    // Ends an item that never started on a real seat, then one whose type and seat are both
    // unknown.
    deliver("item_time_out", R"({"item_id": "u", "item_type": 6, "seat": 1})");
    deliver("item_time_out", R"({"item_id": "u", "item_type": 99, "seat": 7})");
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_PLAYING);
}
