// The room's items, driven by the server's scripted messages: picked up and counted, pressed
// under their checks and cooldown, announced to every seat, their hits reported by the owner,
// their kills paid and their effects ended.

#include "support/RoomFixture.h"

#include "objects/Bullet.h"
#include "objects/Torpedo.h"
#include "utils/Utility.h"

#include "engine/scene/Label.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

using engine::Vec2;

// Tests put fish down with fishAt, hand items out with pickUp, and then either press through the
// panel with pressItem and fireArmed or skip the press and play the server with announce. What the
// room did is read back through sentOf, fishList and toasts. The helpers build their JSON by
// joining strings, so ids and names must not contain quotes or backslashes.
class RoomItemsTest : public engine::testing::RoomTest {
protected:
    // A path that stays at (x, y) for 3000 frames; a fish started half-way along it sits in the
    // middle of its path (inside the screen) for the next eight seconds.
    static int stillPath(float x, float y)
    {
        // The map outlives a single test, so each point gets one path per process. A cached id is
        // a position in Form::_forms and stays right only while that list is neither cleared nor
        // reordered.
        static std::map<std::pair<float, float>, int> made;
        // The 0 is a placeholder that is replaced below when the point is new. Keys compare floats
        // exactly, so only identical coordinates share a path.
        auto [it, added] = made.try_emplace({x, y}, 0);
        if (added) {
            // The map already counts the new entry here, so the first path gets number 9101.
            Form::create(9100 + static_cast<int>(made.size()), "room-test-still", std::vector<InfoItem>(3000, {x, y, 0}));
            // The id is the list's length once the path has been added, which counts from 1: with
            // 40 paths before it, the new one is 41.
            it->second = static_cast<int>(Form::_forms.size());
        }
        return it->second;
    }

    // One fish of kind `type`, still at (x, y), `point` frames into its path (from 1000 to
    // 2000 it is counted inside the screen).
    void fishAt(const std::string& uid, int type, float x, float y, int point = 1500)
    {
        // Zero offsets and start_direct keep the fish exactly on (x, y). From the default point
        // 1500 it has 500 frames, a little over eight seconds, until it no longer counts as inside
        // the screen, and 1500 frames, 25 seconds, until its path ends.
        deliver("new_fish_enter", R"({"fish_list": [{"uid": ")" + uid + R"(", "type": )" + std::to_string(type)
                                      + R"(, "orbit": {"id": )" + std::to_string(stillPath(x, y))
                                      + R"(, "point_index": )" + std::to_string(point) + R"(}, "offset_x": 0, "offset_y": 0, "start_direct": 0}]})");
    }

    // The server drops item `type` with id `id` from fish `fishId` to `seat`; it lands 3.5 s later.
    void pickUp(const std::string& id, int type, int seat = 0, const std::string& fishId = "carrier")
    {
        // A missing fish is created, so the default "carrier" swims at (500, 900) and turns up in
        // reports that list the whole layer. Tests that need an exact list name one of their own
        // fish instead.
        if (!fish(fishId)) fishAt(fishId, 1, 500, 900);
        deliver("pick_up_item", R"({"item_id": ")" + id + R"(", "item_type": )" + std::to_string(type)
                                    + R"(, "name": "x", "seat": )" + std::to_string(seat) + R"(, "fish_id": ")" + fishId
                                    + R"("})");
        // Slightly more than the 3.5 s flight, so the item has been counted when the helper
        // returns. Fish placed earlier have moved on 216 frames by then.
        wait(3.6f);
    }

    // The server's announcement of item `type` used by `seat`.
    void announce(const std::string& id, int type, int seat, const std::string& extras = "{}")
    {
        // The key with three s is the one under which the room finds the text of a refusal, so it
        // must stay as it is. The extras go in unquoted and have to be valid JSON themselves.
        deliver("use_item", R"({"success": true, "item_id": ")" + id + R"(", "item_type": )" + std::to_string(type)
                                + R"(, "item_time_effect": 5, "name": "x", "seat": )" + std::to_string(seat)
                                + R"(, "messsage": "", "extras": )" + extras + "}");
    }

    void seatOther(int seat)
    {
        deliver("new_player_enter", R"({"seat": )" + std::to_string(seat)
                                        + R"(, "player": {"name": "other", "title": "O", "gun_id": 1, "money": 500}})");
    }

    // Opens the item panel and releases the button of `item`, through the fingers.
    void pressItem(int item)
    {
        // The box is tapped only while the panel is closed, so several items can be pressed in a
        // row. The short wait gives the panel time to open before the button is tapped.
        const ItemBox& items = room->items().getItemBox();
        if (!items.isPanelOpen()) {
            tapNode(items.box);
            wait(0.2f);
        }
        // Items count from 1 and buttons from 0, so item 7 is button 6.
        tapNode(items.buttons[static_cast<std::size_t>(item - 1)]);
    }

    // The armed cannon's shot at `point`, once the panel has closed off the sea.
    void fireArmed(const Vec2& point)
    {
        wait(0.2f);
        press(point);
    }

    std::string badge(int item) const
    {
        return room->items().getItemBox().badges[static_cast<std::size_t>(item - 1)]->getTitleText();
    }

    // The requests of `command` sent so far.
    std::vector<Sent> sentOf(const std::string& command) const
    {
        // Requests are moved out of the list that sent() returns. This holds as long as that list
        // is a fresh one for each call; elements of a stored log would be left empty for later
        // calls.
        std::vector<Sent> out;
        for (Sent& request : sent())
            if (request.command == command) out.push_back(std::move(request));
        return out;
    }

    // Keeps the order of the report, so a test can compare it directly, or through a set where the
    // order does not matter.
    static std::vector<std::string> fishList(const Sent& report)
    {
        std::vector<std::string> uids;
        for (const auto& uid : report.body["fish_list"].GetArray()) uids.push_back(uid.GetString());
        return uids;
    }

    // Oldest first, so back() is the latest toast. Calling back() needs a list that is not empty.
    std::vector<std::string> toasts() const
    {
        std::vector<std::string> texts;
        for (const rapidjson::Document& toast : traced("toast")) texts.push_back(toast["text"].GetString());
        return texts;
    }

    // "<prefix><n>", an id of a numbered series.
    static std::string numbered(const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); }

    static std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }
};

TEST_F(RoomItemsTest, APickedUpItemFliesToItsSeatAndOnlyTheOwnSeatCountsIt)
{
    openSeated(0);
    seatOther(1);
    fishAt("f1", 3, 400, 800);
    deliver("pick_up_item", R"({"item_id": "i1", "item_type": 7, "name": "me", "seat": 0, "fish_id": "f1"})");
    EXPECT_EQ(soundCount("res/effect/get_item_2.mp3"), 1);
    // 1.9 s is just short of the two seconds over the fish, and the 1.7 s that follow bring the
    // total to 3.6 s, just past the landing at 3.5 s.
    wait(1.9f);
    EXPECT_EQ(room->items().getItemCount(7), 0) << "the item waits over its fish for two seconds";
    wait(1.7f);
    EXPECT_EQ(room->items().getItemCount(7), 1);
    EXPECT_EQ(badge(7), "x1");

    pickUp("i2", 7);
    EXPECT_EQ(badge(7), "x2");
    EXPECT_EQ(room->items().getItemIds(7), (std::vector<std::string>{"i1", "i2"}));

    // The first item lands at seat 1 and leaves the own count at 2. The second comes from
    // "nobody", which is not in the sea, so pickUp creates that fish first and the item counts as
    // usual.
    pickUp("o1", 7, 1);
    pickUp("o2", 2, 0, "nobody");
    EXPECT_EQ(room->items().getItemCount(7), 2) << "another seat's item is not counted";
    EXPECT_EQ(room->items().getItemCount(2), 1);
}

TEST_F(RoomItemsTest, TheTorpedoArmsWithoutAskingAndItsFirstShotAsksOnce)
{
    openSeated(0);
    // Gives the cannon time to slide in before the test uses the panel and the sea.
    wait(1.3f);
    pickUp("t1", 7);
    pickUp("t2", 7);
    pressItem(7);
    // Arming already takes one item off the count, from two to one, before the server has been
    // asked.
    EXPECT_EQ(badge(7), "x1");
    EXPECT_EQ(room->items().getItemCount(7), 1);
    EXPECT_EQ(sentCount("use_item"), 0) << "arming sends nothing";
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_TORPEDO_ARMED);
    EXPECT_FALSE(room->items().getItemBox().isPanelOpen());

    wait(0.2f);
    // The finger stays down for a whole second, long enough for repeated shots. One use_item
    // request and no "fire" may come of it.
    finger.down(Vec2{360, 700});
    wait(1);
    finger.up(Vec2{360, 700});
    step();
    const std::vector<Sent> uses = sentOf("use_item");
    ASSERT_EQ(uses.size(), 1u) << "later shots in the armed state find nothing more to fire";
    // Ids are kept in the order of pickup and taken from the end: of t1 and t2, t2 goes first. The
    // signature is the MD5 of that id with the test key appended.
    EXPECT_STREQ(uses[0].body["item_id"].GetString(), "t2") << "the last id is used first";
    EXPECT_EQ(uses[0].body["sign"].GetString(), md5("t2k3y"));
    EXPECT_DOUBLE_EQ(uses[0].body["extras"]["vx"].GetDouble(), 360);
    EXPECT_DOUBLE_EQ(uses[0].body["extras"]["vy"].GetDouble(), 700);
    EXPECT_EQ(sentCount("fire"), 0);
    // The cooldown already runs here although no answer has come, so for the torpedo it starts
    // with the shot. The lock target differs and waits for the answer.
    EXPECT_TRUE(room->items().getItemBox().timerIcon->isVisible());
    EXPECT_GT(room->items().getItemTimer(), 0);
}

TEST_F(RoomItemsTest, NoItemCanBePressedWhileACooldownRuns)
{
    openSeated(0);
    wait(1.3f);
    // Nine pickups take about 32 seconds, longer than the 25 a carrier has left on its path.
    // pickUp looks the fish up each time and puts in a new one once the old one is gone.
    for (int item = 1; item <= 9; ++item) pickUp(numbered("i", item), item);
    fishAt("big", 14, 360, 640);
    pressItem(2);
    ASSERT_EQ(sentCount("use_item"), 1);
    EXPECT_NEAR(room->items().getItemTimer(), 15, 0.05f);
    // Item 2 runs for 15 seconds, so about two are left. The assertion after this guards the loop,
    // which would prove nothing if the cooldown had already ended.
    wait(13);
    ASSERT_GT(room->items().getItemTimer(), 0);
    // Item 2 is pressed as well, though none of it is left. The counts below skip it for that
    // reason and expect 1 of each other item.
    for (int item = 1; item <= 9; ++item) pressItem(item);
    EXPECT_EQ(sentCount("use_item"), 1);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING) << "neither the torpedo nor the laser armed";
    for (int item : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(room->items().getItemCount(item), 1) << item;
    // With the 13 seconds above, this takes the clock past 15.
    wait(2);
    EXPECT_EQ(room->items().getItemTimer(), 0);
    EXPECT_FALSE(room->items().getItemBox().timerIcon->isVisible());
    EXPECT_FALSE(room->items().getItemBox().pie->isVisible());
    pressItem(3);
    EXPECT_EQ(sentCount("use_item"), 2) << "the next item goes once the cooldown is over";
}

TEST_F(RoomItemsTest, AnItemWhoseEffectIsAlreadyOnScreenSaysOtherUseAndIsKept)
{
    // Locks the own cannon on a fish, then takes every fish away so that none is left to lock.
    const auto lockedWithNoFish = [this] {
        // The lock is announced for the own seat without a press, so the item under test is still
        // the only one picked up.
        fishAt("target", 5, 360, 640);
        announce("o6", 6, 0, R"({"fish_id": "target"})");
        room->sea().getFishLayer()->removeAllChildren();
    };
    struct Case {
        const char* name;
        int item;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"a bomb goes off", 1, [this] { announce("o1", 1, 1); }},
        {"the sea is frozen", 4, [this] { deliver("change_item_state", R"({"item_state": 1})"); }},
        {"thunder strikes", 9, [this] { announce("o9", 9, 1); }},
        {"no fish is inside the screen to lock", 6, [this] { room->sea().getFishLayer()->removeAllChildren(); }},
        {"the torpedo finds the cannon locked", 7, lockedWithNoFish},
        {"the laser finds the cannon locked", 8, lockedWithNoFish},
    };
    // Every case opens a room of its own, so no effect carries over from the case before.
    for (const Case& c : cases) {
        openSeated(0);
        seatOther(1);
        wait(1.3f);
        pickUp("mine", c.item);
        // The effect starts after the pickup, not before it: picking up takes 3.6 s, while
        // thunder, for example, lasts only two.
        c.setUp();
        step();
        // Toasts and requests are compared with their numbers just before the press, so whatever
        // earlier cases or setUp caused does not count.
        const std::size_t before = toasts().size();
        const int asked = sentCount("use_item");
        pressItem(c.item);
        ASSERT_EQ(toasts().size(), before + 1) << c.name;
        EXPECT_EQ(toasts().back(), text("OtherUse")) << c.name;
        EXPECT_EQ(sentCount("use_item"), asked) << c.name;
        // Count and id list are kept separately and must agree: a refused press may take from
        // neither.
        EXPECT_EQ(room->items().getItemCount(c.item), 1) << c.name << ": the item is kept";
        EXPECT_EQ(room->items().getItemIds(c.item).size(), 1u) << c.name;
        EXPECT_NE(seat(0)->getGState(), UserNode::PS_TORPEDO_ARMED) << c.name;
        EXPECT_NE(seat(0)->getGState(), UserNode::PS_LASER_ARMED) << c.name;
    }
}

TEST_F(RoomItemsTest, TheBombShakesTheSeaAndReportsEveryFishOfTheFishLayer)
{
    openSeated(0);
    wait(1.3f);
    fishAt("a", 3, 360, 640);
    fishAt("b", 8, 100, 300);
    // Far outside the screen, still in the fish layer.
    fishAt("offscreen", 2, -900, 3000);
    // pickUp brings in its default "carrier", which is why that name is among the reported fish
    // below.
    pickUp("bomb", 1);
    pressItem(1);
    ASSERT_EQ(sentCount("use_item"), 1);
    const std::vector<Sent> uses = sentOf("use_item");
    EXPECT_FALSE(uses[0].body.HasMember("extras"));
    EXPECT_NEAR(room->items().getItemTimer(), 1, 0.02f);

    announce("bomb", 1, 0);
    EXPECT_TRUE(room->items().getBomb()->isVisible());
    EXPECT_EQ(room->items().getBomb()->getCurrentAnimation(), "bom");
    // No frame has run since the announcement, so the report must come from handling the message
    // itself.
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u) << "the report goes at once";
    const std::vector<std::string> listed = fishList(reports[0]);
    // Compared as sets, since the order in which the fish are listed is not part of this test.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
              (std::set<std::string>{"a", "b", "offscreen", "carrier"}));
    EXPECT_EQ(reports[0].body["sign"].GetString(), md5("bombk3y"));
    EXPECT_STREQ(reports[0].body["item_id"].GetString(), "bomb");

    wait(0.2f);
    EXPECT_EQ(room->getPosition(), Vec2::ZERO) << "the shake waits a third of a second";
    wait(0.5f);
    // 0.7 s after the announcement the shake is under way. It moves the room only up and down, by
    // at most 12.
    EXPECT_EQ(room->getPositionX(), 0);
    EXPECT_LE(std::abs(room->getPositionY()), 12);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 0);
    // Brings the time since the announcement to 1.05 s, just past the second after which the owner
    // confirms the end.
    wait(0.35f);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1) << "one second after the announcement";
    wait(2.2f);
    EXPECT_EQ(room->getPosition(), Vec2::ZERO) << "the sea is back in place";

    deliver("item_time_out", R"({"item_id": "bomb", "item_type": 1, "name": "me", "seat": 0, "extras": {}})");
    EXPECT_FALSE(room->items().getBomb()->isVisible());
}

TEST_F(RoomItemsTest, AnotherSeatsBombShowsButReportsNothing)
{
    openSeated(0);
    seatOther(2);
    fishAt("a", 3, 360, 640);
    announce("theirs", 1, 2);
    // 1.5 s is past the point at which an owner would have confirmed, so the zero counts below
    // mean something. The bomb still shows, as no item_time_out has come.
    wait(1.5f);
    EXPECT_TRUE(room->items().getBomb()->isVisible());
    EXPECT_EQ(sentCount("fire_hit_item"), 0);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 0);
}

TEST_F(RoomItemsTest, TheNetTrapsTheFirstTenMermaidsAndReportsThemWhenItsCooldownEnds)
{
    openSeated(0);
    wait(1.3f);
    // The net takes kinds 11, 12, 13 and 15 but not 14, which is why "plain" is a 14. Twelve fish
    // give three of each kind, two more than the net can hold.
    const int mermaids[] = {11, 12, 13, 15};
    for (int i = 0; i < 12; ++i) fishAt(numbered("m", i), mermaids[i % 4], 60 + 50.0f * i, 700);
    fishAt("plain", 14, 360, 400);
    pickUp("net", 5);
    pressItem(5);
    ASSERT_EQ(sentCount("use_item"), 1);
    // The fish layer's own order decides which ten.
    std::vector<std::string> expected;
    // A fish node's name is its uid. The letter m picks the mermaids and leaves out "plain" and
    // pickUp's "carrier", so fish added to this test must not start with m unless they are
    // mermaids.
    for (engine::Node* child : room->sea().getFishLayer()->getChildren())
        if (child->getName()[0] == 'm') expected.push_back(child->getName());
    ASSERT_EQ(expected.size(), 12u);
    expected.resize(10);
    announce("net", 5, 0);
    for (int i = 0; i < 12; ++i) {
        const std::string uid = numbered("m", i);
        const bool trapped = std::find(expected.begin(), expected.end(), uid) != expected.end();
        // A trapped fish counts as dead from the announcement on, well before the report is sent.
        EXPECT_EQ(fish(uid)->getFDead(), trapped) << uid;
    }
    EXPECT_FALSE(fish("plain")->getFDead());
    // Nets count from 0, so number 9 is the last of the ten and sits on the tenth fish in layer
    // order.
    EXPECT_TRUE(room->items().getNet(9)->isVisible());
    EXPECT_EQ(room->items().getNet(9)->getPosition(), fish(expected[9])->getPosition());
    wait(0.7f);
    EXPECT_TRUE(seat(0)->getSpear(3)->isVisible()) << "a spear for each net";

    // 2.3 s after the announcement the cooldown has run out, and both the report and the
    // confirmation have gone out with it.
    wait(1.6f);
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(fishList(reports[0]), expected);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1);
    EXPECT_EQ(room->items().getItemTimer(), 0);
}

TEST_F(RoomItemsTest, ANetWithNoMermaidSaysSo)
{
    openSeated(0);
    seatOther(1);
    fishAt("plain", 14, 360, 400);
    // The net belongs to seat 1, yet the toast appears in this room too.
    announce("net", 5, 1);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), text("NoMermaid"));
    EXPECT_FALSE(fish("plain")->getFDead());
}

TEST_F(RoomItemsTest, TheTorpedoReportsEachFishItDrillsOnceAndTheCannonPlaysAgainAfterItsBounces)
{
    openSeated(0);
    wait(1.3f);
    fishAt("centre", 6, 360, 640);
    fishAt("corner", 6, 650, 1200);
    pickUp("torp", 7);
    pressItem(7);
    fireArmed(Vec2{360, 1000});
    ASSERT_EQ(sentCount("use_item"), 1);
    announce("torp", 7, 0, R"({"vx": 360, "vy": 1000})");
    EXPECT_TRUE(room->items().isTorpedoOn());
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_TORPEDO_FIRED);
    Torpedo* torpedo = room->items().getTorpedo(0);
    ASSERT_TRUE(torpedo->getTShoot());
    EXPECT_EQ(torpedo->getTID(), "torp");

    // Fifteen bounces take the torpedo across the sea many times.
    for (int frame = 0; frame < 60 * 12 && torpedo->getTShoot(); ++frame) step();
    // The loop also stops after 720 frames, twelve seconds, with the torpedo still flying. This
    // check tells the two ways out apart.
    EXPECT_FALSE(torpedo->getTShoot());
    wait(3); // the queued reports leave one every 0.12 s
    // Adds up the uids over all reports. The torpedo crosses the same fish repeatedly, so a
    // missing duplicate check would show as a count above 1. The "carrier" may be hit too and is
    // not checked.
    std::map<std::string, int> reported;
    for (const Sent& report : sentOf("fire_hit_item")) {
        EXPECT_STREQ(report.body["item_id"].GetString(), "torp");
        EXPECT_EQ(report.body["sign"].GetString(), md5("torpk3y"));
        for (const std::string& uid : fishList(report)) ++reported[uid];
    }
    EXPECT_EQ(reported["centre"], 1);
    EXPECT_EQ(reported["corner"], 1);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1) << "the room ends the spent torpedo's item";
    EXPECT_EQ(room->items().getItemTimer(), 0);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);

    deliver("item_time_out", R"({"item_id": "torp", "item_type": 7, "name": "me", "seat": 0, "extras": {}})");
    EXPECT_FALSE(room->items().isTorpedoOn());
}

TEST_F(RoomItemsTest, TheTorpedosReportsLeaveOnALineOfTheirOwnAndItsEndComesAfterThem)
{
    openSeated(0);
    wait(1.4f);
    // A school just past the muzzle: the torpedo drills all of it in its first frames.
    for (int i = 0; i < 12; ++i) fishAt(numbered("s", i), 1, 180 + 10.0f * i, 200 + 8.0f * i);
    announce("torp", 7, 0, R"({"vx": 500, "vy": 500})");
    step(3);
    // Its bounces spent at once: it leaves the sea within two frames, long before twelve reports
    // paced 0.12 s apart have left.
    room->items().getTorpedo(0)->setNBounce(0);
    step(3);
    ASSERT_FALSE(room->items().getTorpedo(0)->getTShoot());
    ASSERT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
    // Only six frames, 0.1 s, have passed since the announcement, less than one gap of 0.12 s.
    // Most of the twelve reports must therefore still be queued, which the rest of the test relies
    // on.
    ASSERT_LT(sentCount("fire_hit_item"), 4);
    press(Vec2{360, 900});
    // Fourteen frames after the announcement the shot must be out while reports are still waiting,
    // so it cannot have queued behind them.
    step(8);
    EXPECT_EQ(sentCount("fire"), 1) << "a shot does not wait behind the torpedo's reports";
    EXPECT_LT(sentCount("fire_hit_item"), 12);

    // Twelve reports have eleven gaps of 0.12 s, 1.32 s in all, so two seconds empty the queue.
    wait(2);
    std::vector<std::string> order;
    for (const Sent& request : sent())
        if (request.command == "fire_hit_item" || request.command == "confirm_item_time_out") order.push_back(request.command);
    // Twelve hits, one for each fish of the school, and one confirmation.
    ASSERT_EQ(order.size(), 13u);
    EXPECT_EQ(order.back(), "confirm_item_time_out") << "no hit of the item is reported after its end";
    std::vector<int> frames;
    for (const rapidjson::Document& send : traced("send"))
        if (send["body"]["_cmd_"] == "fire_hit_item") frames.push_back(send["frame"].GetInt());
    // 0.12 s is 7.2 frames at 60 frames a second, so two reports may be as close as seven frames.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 7) << "one report every 0.12 s, as the server expects";
}

TEST_F(RoomItemsTest, ATorpedoTheServerAnnouncesWithoutATapReportsTheAnnouncedItem)
{
    openSeated(0);
    wait(1.4f);
    // The own seat stands at (0, 0), so the fish lies on the straight way to (500, 500). Nothing
    // was picked up or pressed, which leaves the announcement as the only source of the id.
    fishAt("near", 1, 220, 220);
    announce("sent-elsewhere", 7, 0, R"({"vx": 500, "vy": 500})");
    wait(0.5f);
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_STREQ(reports[0].body["item_id"].GetString(), "sent-elsewhere");
    EXPECT_EQ(reports[0].body["sign"].GetString(), md5("sent-elsewherek3y"));
}

TEST_F(RoomItemsTest, AnotherSeatsTorpedoEndingLeavesTheOwnOneReporting)
{
    openSeated(0);
    seatOther(1);
    wait(1.4f);
    fishAt("far", 1, 560, 560);
    announce("theirs", 7, 1, R"({"vx": 100, "vy": 900})");
    announce("mine", 7, 0, R"({"vx": 560, "vy": 560})");
    // Ends seat 1's torpedo while the own one is still on its way to "far". Clearing the shared
    // state without looking at the seat would silence the own reports.
    deliver("item_time_out", R"({"item_id": "theirs", "item_type": 7, "name": "other", "seat": 1, "extras": {}})");
    EXPECT_TRUE(room->items().isTorpedoOn());
    wait(0.5f);
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u) << "the own torpedo still reports what it drills";
    EXPECT_EQ(fishList(reports[0]), std::vector<std::string>{"far"});
}

TEST_F(RoomItemsTest, AnotherSeatsTorpedoFliesButOnlyItsOwnerReports)
{
    openSeated(0);
    seatOther(1);
    fishAt("centre", 6, 360, 640);
    announce("theirs", 7, 1, R"({"vx": 100, "vy": 900})");
    EXPECT_FALSE(room->items().isTorpedoOn());
    EXPECT_TRUE(room->items().getTorpedo(1)->getTShoot());
    wait(2);
    // Queued requests are added in because reports are paced: one still waiting would not show
    // among those sent.
    EXPECT_EQ(sentCount("fire_hit_item") + static_cast<int>(queuedRequests()), 0);
    // With no bounces left, the torpedo leaves the sea at the next edge, so the test need not sit
    // through its whole flight.
    room->items().getTorpedo(1)->setNBounce(0);
    wait(0.5f);
    EXPECT_FALSE(room->items().getTorpedo(1)->getTShoot());
    EXPECT_EQ(sentCount("confirm_item_time_out"), 0) << "its owner's room ends its item";
}

TEST_F(RoomItemsTest, EverySeatsGunPointsWhereItsTorpedoGoes)
{
    const Vec2 target{300, 700};
    for (int other : {1, 2, 3}) {
        openSeated(0);
        seatOther(other);
        wait(1.4f); // the gun slides in
        announce(numbered("t", other), 7, other, R"({"vx": 300, "vy": 700})");
        // The gun's own x axis, in the room, against the way from the muzzle to the target: the
        // seat's turn in its corner is taken out of the gun's rotation.
        engine::Sprite* gun = seat(other)->getGunMain();
        // Subtracting two converted points removes the gun's position and leaves only its
        // direction. The length of 100 does not matter, as the result is normalized.
        const Vec2 along = (gun->convertToWorldSpace(Vec2{100, 0}) - gun->convertToWorldSpace(Vec2::ZERO)).getNormalized();
        const Vec2 wanted = (target - seat(other)->gunOrigin()).getNormalized();
        EXPECT_NEAR(along.x, wanted.x, 0.01f) << "seat " << other;
        EXPECT_NEAR(along.y, wanted.y, 0.01f) << "seat " << other;
        // Compared with a unit vector, so getDirection has to return a direction of length 1.
        const Vec2 flight = room->items().getTorpedo(other)->getDirection();
        EXPECT_NEAR(flight.x, wanted.x, 0.01f) << "seat " << other;
        EXPECT_NEAR(flight.y, wanted.y, 0.01f) << "seat " << other;
    }
}

TEST_F(RoomItemsTest, TheLaserReportsExactlyTheFishItsLineCrosses)
{
    openSeated(0);
    wait(1.3f);
    // The seat stands at (0, 0): the line to (360, 640) passes through "near" on its way.
    fishAt("aimed", 1, 360, 640);
    fishAt("near", 1, 180, 320);
    // On the same line as "aimed" but half as far again, 1.5 times (360, 640), and still not
    // reported: the beam ends at the point aimed at.
    fishAt("beyond", 1, 540, 960);
    fishAt("aside", 1, 600, 300);
    fishAt("above", 1, 150, 900);
    // "aside" serves as the carrier, so no extra fish enters the sea to blur the exact result.
    pickUp("laser", 8, 0, "aside");
    pressItem(8);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_LASER_ARMED);
    fireArmed(Vec2{360, 640});
    ASSERT_EQ(sentCount("use_item"), 1);
    EXPECT_NEAR(room->items().getItemTimer(), 5, 0.05f);
    announce("laser", 8, 0, R"({"vx": 360, "vy": 640})");
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_LASER_FIRING);
    EXPECT_TRUE(seat(0)->getLaser()->isVisible());
    // 2.9 s and then 3.1 s after the announcement bracket the end of the three-second beam. The
    // report and the confirmation must both fall in between.
    wait(2.9f);
    EXPECT_EQ(sentCount("fire_hit_item"), 0) << "the beam burns for three seconds first";
    wait(0.2f);
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::string> listed = fishList(reports[0]);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), (std::set<std::string>{"aimed", "near"}));
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1);

    deliver("item_time_out", R"({"item_id": "laser", "item_type": 8, "name": "me", "seat": 0, "extras": {}})");
    EXPECT_FALSE(seat(0)->getLaser()->isVisible());
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
}

TEST_F(RoomItemsTest, ThunderStrikesForTwoSecondsThenReportsEveryFish)
{
    openSeated(0);
    wait(1.3f);
    fishAt("a", 3, 360, 640);
    // The carrier is "a" itself, so the layer holds a single fish and the report can be compared
    // exactly.
    pickUp("bolt", 9, 0, "a");
    pressItem(9);
    EXPECT_NEAR(room->items().getItemTimer(), 2, 0.05f);
    announce("bolt", 9, 0);
    EXPECT_TRUE(room->items().getThunder()->isVisible());
    EXPECT_EQ(room->items().getThunder()->getCurrentAnimation(), "thunder");
    wait(2.1f);
    EXPECT_FALSE(room->items().getThunder()->isVisible());
    const std::vector<Sent> reports = sentOf("fire_hit_item");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(fishList(reports[0]), (std::vector<std::string>{"a"}));
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1);
}

TEST_F(RoomItemsTest, TheGoldBoostShinesOnItsSeatUntilItsTimeIsOut)
{
    openSeated(0);
    seatOther(3);
    // Seat 3 is used so that an effect shown on the own seat by mistake would be noticed: its aura
    // must stay dark.
    announce("gold", 3, 3);
    EXPECT_TRUE(seat(3)->getRainbow()->isVisible());
    EXPECT_TRUE(seat(3)->getAura()->isVisible());
    EXPECT_FALSE(seat(0)->getAura()->isVisible());
    deliver("item_time_out", R"({"item_id": "gold", "item_type": 3, "name": "x", "seat": 3, "extras": {}})");
    EXPECT_FALSE(seat(3)->getRainbow()->isVisible());
    EXPECT_FALSE(seat(3)->getAura()->isVisible());
}

TEST_F(RoomItemsTest, TheLockTargetNamesTheBiggestFishAndItsCooldownStartsWithTheAnswer)
{
    openSeated(0);
    wait(1.3f);
    fishAt("small", 3, 200, 640);
    fishAt("big", 12, 360, 640);
    // The highest kind here, but it starts at point 100. After the pickup it stands near 316,
    // still short of the 1000 from which a fish counts as inside the screen, so its position on
    // the screen does not help it.
    fishAt("bigger-but-away", 16, 600, 300, 100);
    // The same kind as "big" and also inside, but later in the layer, so it loses the tie.
    fishAt("big-too", 12, 500, 640);
    pickUp("lock", 6, 0, "small");
    pressItem(6);
    const std::vector<Sent> uses = sentOf("use_item");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_STREQ(uses[0].body["extras"]["fish_id"].GetString(), "big")
        << "the highest kind inside the screen, the first of it in the fish layer";
    EXPECT_EQ(room->items().getItemTimer(), 0) << "nothing shows before the answer";
    EXPECT_FALSE(room->items().getItemBox().timerIcon->isVisible());

    announce("lock", 6, 0, R"({"fish_id": "big"})");
    EXPECT_TRUE(room->items().isLockOn());
    EXPECT_EQ(room->items().getLockedFishId(), "big");
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_LOCK_TARGET);
    // Ten seconds, although announce sends an item_time_effect of 5: the lock's cooldown does not
    // follow that member.
    EXPECT_NEAR(room->items().getItemTimer(), 10, 0.05f);
    step();
    EXPECT_TRUE(seat(0)->getLockDot(9)->isVisible()) << "the lock line reaches for the fish";

    // The locked fish dies early: the lock ends and tells the server.
    deliver("fish_dead", R"({"fish_id": "big", "seat": 0, "delta_money": 10, "money": 1010})");
    step();
    EXPECT_EQ(room->items().getItemTimer(), 0);
    EXPECT_EQ(sentCount("confirm_item_time_out"), 1);
}

TEST_F(RoomItemsTest, SeekingBulletsPassThroughOtherFishAndAnotherSeatsTimeOutClearsTheLock)
{
    openSeated(0);
    seatOther(1);
    wait(1.3f);
    // Seat 1 stands at (720, 0); "between" sits on the way to "locked".
    fishAt("between", 14, 540, 320);
    fishAt("locked", 14, 360, 640);
    announce("theirs", 6, 1, R"({"fish_id": "locked"})");
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_LOCK_TARGET);
    EXPECT_TRUE(room->items().isLockOn());
    EXPECT_EQ(room->items().getItemTimer(), 0) << "another seat's lock runs no cooldown here";
    // The fish_id in the extras makes this a seeking bullet; vx and vy aim at the place where that
    // fish stands.
    deliver("player_fire", R"({"bullet_id": "b1", "seat": 1, "money": 400, "speed": {"vx": 360, "vy": 640},
        "coin": 2, "player": "other", "gun_id": 1, "extras": {"fish_id": "locked"}})");
    Bullet* bullet = nullptr;
    for (const auto& b : room->shots().getBulletRing().bullets())
        if (b->getBShoot()) bullet = b.get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->getBSeek());
    float closest = 1e9f;
    // Records the smallest distance to the fish in between and stops within 150 of the locked one,
    // by which time the bullet is well past the other.
    while (bullet->getBShoot() && closest > 0) {
        step();
        closest = std::min(closest, (bullet->getPosition() - Vec2{540, 320}).length());
        if ((bullet->getPosition() - Vec2{360, 640}).length() < 150) break;
    }
    EXPECT_LT(closest, 60) << "the bullet flew over the fish in between";
    for (int frame = 0; frame < 30 && bullet->getBShoot(); ++frame) step();
    EXPECT_FALSE(bullet->getBShoot()) << "it bursts on the locked fish";
    // Also rules out a burst on the fish in between: that one is about 367 away from the locked
    // fish, far more than 150.
    EXPECT_LT((bullet->getPosition() - Vec2{360, 640}).length(), 150);

    deliver("item_time_out", R"({"item_id": "theirs", "item_type": 6, "name": "other", "seat": 1,
        "extras": {"player_bonus_coin": 0, "lock_target": true}})");
    // The lock belongs to the room as a whole, so the end of another seat's item has to clear it
    // here too, along with that seat's dots and the scheduled turning of its gun.
    EXPECT_FALSE(room->items().isLockOn());
    EXPECT_EQ(room->items().getLockedFishId(), "");
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_PLAYING);
    EXPECT_FALSE(seat(1)->getLockDot(0)->isVisible());
    EXPECT_FALSE(seat(1)->isScheduled("rotate"));
}

TEST_F(RoomItemsTest, OnlyItemStateOneFreezesTheSea)
{
    openSeated(0);
    fishAt("a", 3, 360, 640);
    for (int state : {0, 2, -1}) {
        deliver("change_item_state", R"({"item_state": )" + std::to_string(state) + "}");
        EXPECT_FALSE(room->items().getFreeze()->isVisible()) << state;
    }
    EXPECT_EQ(soundCount("res/effect/countdown.mp3"), 0);
    deliver("change_item_state", R"({"item_state": 1})");
    EXPECT_TRUE(room->items().getFreeze()->isVisible());
    EXPECT_EQ(room->items().getFreeze()->getOpacity(), 150);
    EXPECT_TRUE(room->items().getFreezeParticles()->isActive());
    wait(1);
    // The index is sampled a second into the freeze and again a second later. A fish on a still
    // path never changes position, so only its index can show whether it has stopped.
    const int index = fish("a")->getCount();
    wait(1);
    EXPECT_EQ(fish("a")->getCount(), index) << "the fish stand still";
    // 7.1 s after the message the freeze has ended by itself; no further message was sent.
    wait(5.1f);
    EXPECT_FALSE(room->items().getFreeze()->isVisible());
    EXPECT_FALSE(room->items().getFreezeParticles()->isActive());
}

TEST_F(RoomItemsTest, ARefusedItemToastsTheServersTextAndFreesAnArmedCannon)
{
    openSeated(0);
    wait(1.3f);
    pickUp("t1", 7);
    pressItem(7);
    fireArmed(Vec2{300, 900});
    ASSERT_EQ(sentCount("use_item"), 1);
    // The refusal carries neither seat nor item type, so the room has to tell from its own state
    // that a torpedo was waiting.
    deliver("use_item", R"({"success": false, "item_id": "t1", "messsage": "Không dùng được vật phẩm lúc này"})");
    EXPECT_EQ(toasts().back(), "Không dùng được vật phẩm lúc này");
    EXPECT_EQ(room->items().getItemCount(7), 0) << "the used count is not given back";
    EXPECT_EQ(room->items().getItemTimer(), 0);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING) << "the cannon fires bullets again";
    EXPECT_FALSE(room->items().getTorpedo(0)->getTShoot());
}

TEST_F(RoomItemsTest, KillsByAnItemPayTheirSeatWithARisingLabel)
{
    openSeated(0);
    seatOther(1);
    fishAt("a", 3, 360, 640);
    fishAt("b", 4, 200, 500);
    // The unknown fish in the list is passed over and the other two are still paid. 90 is the sum
    // of their 40 and 50.
    deliver("fish_dead_item", R"({"item_id": "x", "seat": 0, "delta_money": 90, "money": 1090, "name": "me",
        "fish_list": [{"fish_id": "a", "money": 40}, {"fish_id": "b", "money": 50}, {"fish_id": "gone", "money": 1}]})");
    EXPECT_EQ(Info::MONEY, 1090);
    EXPECT_TRUE(fish("a")->getFDead());
    EXPECT_TRUE(fish("b")->getFDead());
    EXPECT_EQ(findLabel(room, "+90"), nullptr) << "the item's total is not shown on every fish";
    EXPECT_NE(findLabel(room, "+50"), nullptr) << "each fish shows its own payout";
    engine::Label* label = findLabel(room, "+40");
    ASSERT_NE(label, nullptr);
    // The label is a plain pointer and may be used only while the node lives. After the last wait
    // the test searches again instead of touching it.
    EXPECT_LT(label->getScale(), 0.2f) << "the label grows from nothing";
    wait(0.8f);
    EXPECT_NEAR(label->getScale(), 2, 0.05f);
    wait(0.7f);
    EXPECT_EQ(findLabel(room, "+40"), nullptr);

    EXPECT_FALSE(room->kills().getEffectPanel().layer->isVisible()) << "small fish open no big-catch panel";
    EXPECT_EQ(soundCount("res/effect/andiem.mp3"), 0) << "kills by an item are silent";

    fishAt("god", 16, 400, 900);
    fishAt("c", 3, 300, 700);
    deliver("fish_dead_item", R"({"item_id": "z", "seat": 0, "delta_money": 5000, "money": 6090, "name": "me",
        "fish_list": [{"fish_id": "god", "money": 4700}, {"fish_id": "c", "money": 300}]})");
    EXPECT_TRUE(room->kills().getEffectPanel().layer->isVisible()) << "the biggest kind opens the big-catch panel";
    // The panel shows what this fish paid, 4700, not the message's total of 5000.
    EXPECT_EQ(room->kills().getEffectPanel().payout->getString(), "4700");
    EXPECT_EQ(Info::MONEY, 6090);

    // With an empty list no fish is paid, but the balance of seat 1 is still updated.
    deliver("fish_dead_item", R"({"item_id": "y", "seat": 1, "delta_money": 5, "money": 777, "name": "other",
        "fish_list": []})");
    EXPECT_EQ(Info::MONEY, 6090) << "another seat's balance is only shown";
    EXPECT_EQ(seat(1)->getPMoneyString()->getString(), "777");
}

TEST_F(RoomItemsTest, FreePlayItemKillsPayGold)
{
    // Mode 2 is free play, where the gold members count. The message also carries a money balance
    // of 1, which must leave MONEY at 1000.
    openSeated(2);
    fishAt("a", 3, 360, 640);
    deliver("fish_dead_item", R"({"item_id": "x", "seat": 0, "delta_gold": 30, "gold": 5030, "delta_money": 1,
        "money": 1, "name": "me", "fish_list": [{"fish_id": "a", "money": 30}]})");
    EXPECT_EQ(Info::GOLD, 5030);
    EXPECT_EQ(Info::MONEY, 1000);
    EXPECT_NE(findLabel(room, "+30"), nullptr);
}

TEST_F(RoomItemsTest, ChallengeRoomsHaveNoItems)
{
    openSeated(1);
    fishAt("a", 3, 360, 640);
    deliver("pick_up_item", R"({"item_id": "i1", "item_type": 1, "name": "me", "seat": 0, "fish_id": "a"})");
    announce("i1", 1, 0);
    deliver("change_item_state", R"({"item_state": 1})");
    // Longer than the 3.5 s flight of an item, so one that was wrongly accepted would have been
    // counted by now.
    wait(4);
    EXPECT_EQ(room->items().getItemCount(1), 0);
    EXPECT_EQ(sentCount("fire_hit_item"), 0);
    // In this mode the bomb's node does not exist, so code that handles items must not reach for
    // it here.
    EXPECT_EQ(room->items().getBomb(), nullptr);
}
