// A room whose server floods it: what it is sent beyond what it keeps costs it nothing, and a
// burst of pushes is caught up in a second or two.

#include "support/RoomFixture.h"

#include "net/JsonText.h"

#include <string>

class RoomFloodTest : public engine::testing::RoomTest {};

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
    EXPECT_EQ(room->getFishLayer()->getChildrenCount(), static_cast<std::size_t>(GameScreen::kMaxFish));
}
