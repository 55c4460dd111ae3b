// The game room as the player sees it, drawn offscreen at 360 x 640 and compared with its
// reference pictures: a quick-play room in full play (fish, bullets in flight, a net bursting, a
// coin label rising, the own gun fan open), the big-catch panel, the chat panel, a challenge
// room's waiting dialog counting down, a match's results, and each special weapon at work: the
// bomb, the net, the torpedo in flight, the laser, the thunder, the freeze and the lock line. Every picture is made by the
// room's own message handlers, fed as the server would feed them.

#include "support/BuiltInPaths.h"
#include "support/RoomFixture.h"
#include "support/Screenshot.h"

#include "objects/Bullet.h"


#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class RoomVisualTest : public RoomFixture<OffscreenTest> {
protected:
    RoomVisualTest() : RoomFixture<OffscreenTest>(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        RoomFixture<OffscreenTest>::SetUp();
        srand48(11);
    }

    // The orbit id of path `index` (0-based) of the built-in orbit file, loaded once.
    static int builtInPath(int index)
    {
        static const int first = [] {
            const int before = static_cast<int>(Form::_forms.size());
            int id = 0;
            for (std::vector<InfoItem>& points : builtInPaths()) Form::create(++id, "built-in", std::move(points));
            return before + 1;
        }();
        return first + index;
    }

    // One fish of `kind` on built-in path `path`, `point` points along it, mirrored by `direction`.
    static std::string fish(const std::string& uid, int kind, int path, int point, int direction = 0)
    {
        char entry[200];
        std::snprintf(entry, sizeof entry,
                      R"({"uid": "%s", "type": %d, "orbit": {"id": %d, "point_index": %d}, "offset_x": 0,
                      "offset_y": 0, "start_direct": %d})",
                      uid.c_str(), kind, builtInPath(path), point, direction);
        return entry;
    }

    void announce(const std::vector<std::string>& fishes)
    {
        std::string list;
        for (const std::string& one : fishes) list += (list.empty() ? "" : ",") + one;
        deliver("new_fish_enter", R"({"fish_list": [)" + list + "]}");
    }

    // Another player in `seat` with a gun and a balance.
    void seatPlayer(int seat, const std::string& name, int gunId, long money)
    {
        char body[200];
        std::snprintf(body, sizeof body,
                      R"({"seat": %d, "player": {"name": "%s", "title": "%s", "gun_id": %d, "avatar": "", "money": %ld,
                      "gold": %ld, "player_state": 1}})",
                      seat, name.c_str(), name.c_str(), gunId, money, money);
        deliver("new_player_enter", body);
    }

    void shot(const char* command, int seat, const Vec2& at, long money, int gunId = 1)
    {
        char body[200];
        std::snprintf(body, sizeof body,
                      R"({"bullet_id": "b%d", "seat": %d, "money": %ld, "speed": {"vx": %.1f, "vy": %.1f}, "gun_id": %d,
                      "cl_money": 0, "cl_amount_bullet": 0})",
                      ++_shots, seat, money, at.x, at.y, gunId);
        deliver(command, body);
    }

    void kill(const std::string& uid, int seat, int payout, long money)
    {
        char body[200];
        std::snprintf(body, sizeof body,
                      R"({"fish_dead": true, "fish_id": "%s", "bullet_id": "b", "seat": %d, "delta_money": %d, "money": %ld,
                      "name": "x", "cl_money": 0, "cl_amount_bullet": 0})",
                      uid.c_str(), seat, payout, money);
        deliver("fish_dead", body);
    }

    Vec2 at(const std::string& uid) { return RoomFixture<OffscreenTest>::fish(uid)->getPosition(); }

    // The server's announcement that `seat` used item `type`, with its `extras`.
    void useItem(int seat, int type, const std::string& extras = "{}")
    {
        deliver("use_item", R"({"success": true, "item_id": "v)" + std::to_string(++_shots) + R"(", "item_type": )"
                                + std::to_string(type) + R"(, "item_time_effect": 5, "name": "x", "seat": )"
                                + std::to_string(seat) + R"(, "messsage": "", "extras": )" + extras + "}");
    }

    // A quick-play room with two players and a sea of fish, the guns in place.
    void openItemRoom()
    {
        Info::NAME_DISPLAY = "Bạn";
        Info::MONEY = 125000;
        openSeated(0);
        seatPlayer(1, "Minh Anh", 5, 2400000);
        announce({fish("whale", 14, 11, 380, 3), fish("turtle", 7, 4, 260, 1), fish("mermaid", 11, 9, 250),
                  fish("queen", 15, 30, 300), fish("needle", 9, 0, 405), fish("jelly", 3, 31, 200),
                  fish("nemo1", 1, 0, 330, 3), fish("nemo2", 1, 0, 300, 3)});
        wait(1.4f);
    }

    int _shots = 0;
};

TEST_F(RoomVisualTest, AQuickPlayRoomInPlay)
{
    Info::NAME_DISPLAY = "Bạn";
    Info::MONEY = 125000;
    openSeated(0);
    seatPlayer(1, "Minh Anh", 5, 2400000);
    seatPlayer(2, "Lan", 6, 87500);
    seatPlayer(3, "Tú", 2, 960);
    announce({fish("god", 16, 16, 300), fish("whale", 14, 11, 380, 3), fish("turtle", 7, 4, 260, 1),
              fish("mermaid", 11, 9, 250), fish("needle", 9, 0, 405), fish("ray", 10, 30, 305),
              fish("jelly", 3, 31, 200), fish("nemo1", 1, 0, 330, 3), fish("nemo2", 1, 0, 300, 3),
              fish("nemo3", 1, 0, 270, 3)});
    wait(1.4f); // the guns slide in
    kill("nemo2", 3, 24, 980); // the coins rise where it died
    tapNode(seat(0)->getAvatarButton()); // the own gun fan opens
    wait(0.2f);
    const Vec2 targets[4] = {{420, 560}, {300, 700}, {250, 520}, {560, 900}};
    shot("player_fire", 1, targets[1], 2399970, 5);
    shot("player_fire", 2, targets[2], 87440, 6);
    shot("player_fire", 3, targets[3], 956, 2);
    step(3);
    shot("fire", 0, at("mermaid"), 124985, 4);
    step(20); // the own bullet bursts into its net on the mermaid
    shot("player_fire", 1, targets[1] + Vec2{40, -30}, 2399940, 5);
    shot("player_fire", 2, targets[2] + Vec2{-60, 40}, 87380, 6);
    step(4);
    shot("player_fire", 3, targets[3] + Vec2{30, 20}, 952, 2);
    RefPtr<Image> frame = capture(3);
    EXPECT_TRUE(matchesReference(*frame, "room_quick_play"));
}

TEST_F(RoomVisualTest, TheBigCatchPanel)
{
    openSeated(0);
    seatPlayer(1, "Minh Anh", 5, 2400000);
    announce({fish("god", 16, 16, 300), fish("nemo", 1, 0, 330, 3)});
    wait(1.4f);
    kill("god", 1, 120000, 2520000);
    RefPtr<Image> frame = capture(40);
    EXPECT_TRUE(matchesReference(*frame, "room_big_catch"));
}

TEST_F(RoomVisualTest, TheChatPanel)
{
    openSeated(2, 1);
    seatPlayer(0, "Lan", 3, 41000);
    announce({fish("turtle", 7, 4, 300, 1), fish("ray", 10, 30, 305)});
    wait(1.4f);
    tapNode(room->getChatButton());
    deliver("onChat", R"({"userId": "Lan", "content": "text2", "scope": 2, "kind": 1, "from": "Lan"})");
    RefPtr<Image> frame = capture(30);
    EXPECT_TRUE(matchesReference(*frame, "room_chat"));
}

TEST_F(RoomVisualTest, AChallengeRoomCountsDownToItsMatch)
{
    Info::ROOM_TITLE = 5;
    Info::ROOM_FEE = 10000;
    open(1);
    deliver("table_info", R"({"table_fee": 10000, "room_state": 0, "players": [
        {"name": "Lan", "title": "Lan", "seat": 2, "gun_id": 1, "money": 90000, "player_state": 0}], "fish_list": []})");
    deliver("enter_game", R"({"seat": 0, "gun_id": 1, "bet_money": 10000, "cl_money": 0, "cl_amount_bullet": 500, "player_state": 0})");
    wait(0.5f);
    deliver("prepare_new_match", R"({"time": 5000})");
    RefPtr<Image> frame = capture(75);
    EXPECT_EQ(room->match().getWaitingDialog().countdown->getString(), "4s");
    EXPECT_TRUE(matchesReference(*frame, "room_challenge_waiting"));
}

TEST_F(RoomVisualTest, AMatchsResults)
{
    Info::NAME_DISPLAY = "Bạn";
    open(1);
    deliver("table_info", R"({"table_fee": 10000, "room_state": 0, "players": [
        {"name": "Lan", "title": "Lan Anh", "seat": 1, "gun_id": 3, "money": 90000, "player_state": 0}], "fish_list": []})");
    deliver("enter_game", R"({"seat": 0, "gun_id": 2, "bet_money": 10000, "cl_money": 0, "cl_amount_bullet": 500, "player_state": 0})");
    deliver("start", R"({"time": 90000})");
    announce({fish("turtle", 7, 4, 300, 1), fish("ray", 10, 30, 305), fish("needle", 9, 0, 405)});
    wait(2);
    deliver("cl_finish_match", R"({"time": 6000,
        "rank": [{"name": "me", "seat": 0, "index": 1, "cl_money": 4200}, {"name": "Lan", "seat": 1, "index": 2, "cl_money": 1800}],
        "delta_money": [{"name": "me", "seat": 0, "money_change": 20000}],
        "players": [{"name": "me", "seat": 0, "money": 30000}, {"name": "Lan", "seat": 1, "money": 80000}]})");
    RefPtr<Image> frame = capture(80);
    EXPECT_TRUE(matchesReference(*frame, "room_match_results"));
}

TEST_F(RoomVisualTest, EachSpecialWeaponAtWork)
{
    struct Case {
        const char* reference;
        std::function<void()> use;
        int frames; // drawn before the picture is taken
    };
    const std::vector<Case> cases = {
        // Before the shake starts, so that the sea stands where it belongs.
        {"room_item_bomb", [this] { useItem(1, 1); }, 15},
        {"room_item_net", [this] { useItem(0, 5); }, 55},
        {"room_item_torpedo", [this] { useItem(0, 7, R"({"vx": 500, "vy": 900})"); }, 14},
        {"room_item_laser", [this] {
             const Vec2 whale = at("whale");
             char aim[64];
             std::snprintf(aim, sizeof aim, R"({"vx": %.1f, "vy": %.1f})", whale.x, whale.y);
             useItem(0, 8, aim);
         }, 30},
        {"room_item_thunder", [this] { useItem(1, 9); }, 30},
        {"room_item_freeze", [this] { deliver("change_item_state", R"({"item_state": 1})"); }, 60},
        {"room_item_lock", [this] { useItem(1, 6, R"({"fish_id": "whale"})"); }, 20},
    };
    for (const Case& c : cases) {
        srand48(11);
        openItemRoom();
        c.use();
        RefPtr<Image> frame = capture(c.frames);
        EXPECT_TRUE(matchesReference(*frame, c.reference)) << c.reference;
    }
}

} // namespace
} // namespace engine::testing
