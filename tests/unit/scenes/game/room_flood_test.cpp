// A room whose server floods it: what it is sent beyond what it keeps costs it nothing, and a
// burst of pushes is caught up in a second or two.

#include "support/RoomFixture.h"

#include "net/JsonText.h"

#include <string>

class RoomFloodTest : public engine::testing::RoomTest {};

// 3,000 pushes of another player's shots arrive within 0.3 s, then the answer to the room's own
// shot: the cannon, locked while the shot waits, is free again within two seconds of frames.
TEST_F(RoomFloodTest, AShotsAnswerBehindAFloodOfPushesIsHandledWithinTwoSeconds)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 2, "player": {"name": "bo", "gun_id": 1, "money": 50000}})");
    wait(1.3f);
    press(engine::Vec2{360, 900});
    wait(0.3f);
    ASSERT_EQ(room->shots().getPendingFire(), 1);
    for (int frame = 0; frame < 18; ++frame) {
        for (int i = 0; i < 3000 / 18 + (frame < 3000 % 18); ++i)
            push("player_fire", R"({"bullet_id": "x", "seat": 2, "money": 48, "speed": {"vx": 300, "vy": 300},
                "coin": 2, "player": "bo"})");
        step();
    }
    push("fire", R"({"bullet_id": "b1", "seat": 0, "money": 998, "speed": {"vx": 360, "vy": 900}, "coin": 2,
        "player": "me", "gun_id": 1})");
    int frames = 0;
    while (room->shots().getPendingFire() > 0 && frames < 600) {
        step();
        ++frames;
    }
    EXPECT_LE(frames, 120) << "the answer waited " << frames << " frames";
    EXPECT_EQ(Info::MONEY, 998);
}

// The fish beyond the room's 300 are never copied out of the message: handling 100,000 of them
// keeps a few objects per fish kept alive until the frame ends, not one per fish announced.
TEST_F(RoomFloodTest, FishBeyondTheRoomsCapAreNeverCopied)
{
    openSeated(0);
    std::string list;
    for (int i = 0; i < 100000; ++i) {
        list += (i ? ",{\"uid\":\"f" : "{\"uid\":\"f") + std::to_string(i) + R"(","type":1,"orbit":{"id":)"
            + std::to_string(paths().straight) + R"(,"point_index":500},"offset_x":0,"offset_y":0,"start_direct":0})";
    }
    rapidjson::Document body;
    ASSERT_TRUE(JsonText::parse(body, R"({"fish_list":[)" + list + "]}"));
    ParamObject* params = ParamObject::create();
    params->setDocumentNew(body);

    const long liveBefore = engine::Ref::liveCount();
    room->onUpdateResponseQueue("new_fish_enter", params);
    EXPECT_LT(engine::Ref::liveCount() - liveBefore, 10000);
    step();
    EXPECT_EQ(room->sea().getFishLayer()->getChildrenCount(), static_cast<std::size_t>(RoomFish::kMaxFish));
}
