// Challenge matches from the waiting dialog to the results, the summaries of a stay in the other
// rooms with the "leave_room" they send, and level rises.

#include "support/RoomFixture.h"

#include "scenes/game/RoomZOrder.h"

#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <functional>

using engine::Vec2;

class RoomMatchTest : public engine::testing::RoomTest {
protected:
    // A challenge room with the local player in seat 0 and "bo" in seat 1, both waiting.
    void openChallenge()
    {
        open(1);
        deliver("table_info", R"({"table_fee": 1000, "room_state": 0, "players": [
            {"name": "bo", "title": "Bo Bo", "seat": 1, "gun_id": 1, "money": 9000, "player_state": 0}], "fish_list": []})");
        deliver("enter_game", R"({"seat": 0, "gun_id": 1, "bet_money": 1000, "cl_money": 0, "cl_amount_bullet": 400, "player_state": 0})");
    }

    std::string frameOf(engine::Sprite* sprite)
    {
        const engine::SpriteFrame* shown = sprite->getSpriteFrame();
        for (const char* name : {"ketqua_chienthang.png", "ketqua_thatbai.png"})
            if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) == shown) return name;
        return "";
    }
};

TEST_F(RoomMatchTest, AMatchIsPreparedStartedAndFinished)
{
    openChallenge();
    const WaitingDialog& waiting = room->match().getWaitingDialog();
    EXPECT_TRUE(waiting.layer->isVisible()) << "a room waiting for players";
    EXPECT_TRUE(room->getCover()->isVisible());

    deliver("prepare_new_match", R"({"time": 5000})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PREPARING);
    for (int number : {0, 1}) {
        EXPECT_EQ(seat(number)->getGState(), UserNode::PS_PREPARING);
        EXPECT_EQ(seat(number)->getPMoneyRemainTD()->getString(), "");
    }
    deliver("bet_money", R"({"name": "me", "seat": 0, "bet_money": 1000})");
    wait(5.5f);
    EXPECT_FALSE(waiting.layer->isVisible()) << "the countdown spent closes the dialog";

    deliver("start", R"({"time": 90000})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PLAYING);
    EXPECT_FALSE(room->getCover()->isVisible());
    EXPECT_EQ(waiting.clock->getString(), "00:90");
    EXPECT_EQ(seat(0)->getPMoneyRemainTD()->getString(), "400");
    EXPECT_EQ(seat(1)->getPMoneyEarnTD()->getString(), "0");
    wait(1.4f);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_PLAYING);
    deliver("new_fish_enter", R"({"fish_list": [{"uid": "f1", "type": 1, "orbit": {"id": )"
        + std::to_string(paths().straight) + R"(, "point_index": 100}, "start_direct": 0}]})");
    step();
    engine::RefPtr<EnemyFishNode> swimmer = fish("f1");

    deliver("cl_finish_match", R"({"time": 6000,
        "rank": [{"name": "me", "seat": 0, "index": 1, "cl_money": 800}, {"name": "bo", "seat": 1, "index": 2, "cl_money": 200}],
        "delta_money": [{"name": "me", "seat": 0, "money_change": 2000}],
        "players": [{"name": "me", "seat": 0, "money": 11000}, {"name": "bo", "seat": 1, "money": 8000}]})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_FINISHED);
    EXPECT_FALSE(waiting.clock->isVisible());
    EXPECT_FALSE(waiting.clockBackdrop->isVisible());
    EXPECT_TRUE(room->match().getResultCover()->isVisible());
    EXPECT_EQ(soundCount("res/effect/win.mp3"), 1);
    EXPECT_TRUE(waiting.resultImage->isVisible());
    EXPECT_EQ(frameOf(waiting.resultImage), "ketqua_chienthang.png");
    EXPECT_NE(findLabel(room, "+2000"), nullptr) << "the winner's label";
    EXPECT_NE(findLabel(room, "800"), nullptr) << "the rank card";
    EXPECT_NE(findLabel(room, "11000"), nullptr) << "the player card";
    EXPECT_NE(findLabel(room, "Me Mys..."), nullptr) << "the own card shows the own name, cut";
    EXPECT_NE(findLabel(room, "Bo Bo"), nullptr) << "another seat's card shows its title";
    EXPECT_TRUE(swimmer->getFDead()) << "the fish leave";
    for (int number : {0, 1}) EXPECT_EQ(seat(number)->getGState(), UserNode::PS_PREPARING);
    EXPECT_FALSE(seat(0)->getBase()->isVisible());

    wait(6.1f);
    EXPECT_FALSE(room->match().getResultCover()->isVisible());
    EXPECT_EQ(swimmer->getParent(), nullptr);
    wait(4);
    EXPECT_FALSE(waiting.resultImage->isVisible());
    EXPECT_EQ(findLabel(room, "+2000"), nullptr) << "results live ten seconds";
    EXPECT_EQ(findLabel(room, "800"), nullptr);
}

TEST_F(RoomMatchTest, TheResultSaysWonLostOrNothing)
{
    const struct {
        const char* rank;
        const char* winners;
        const char* sound;  // "" none
        const char* image;  // "" hidden
    } outcomes[] = {
        {R"([{"seat": 0, "index": 1, "cl_money": 9}])", R"([{"seat": 0, "money_change": 5}])", "win", "ketqua_chienthang.png"},
        {R"([{"seat": 0, "index": 2, "cl_money": 1}])", R"([{"seat": 1, "money_change": 5}])", "thua", "ketqua_thatbai.png"},
        {R"([{"seat": 1, "index": 1, "cl_money": 1}])", R"([{"seat": 1, "money_change": 5}])", "", ""},
    };
    for (const auto& outcome : outcomes) {
        openChallenge();
        const int wins = soundCount("res/effect/win.mp3"), losses = soundCount("res/effect/thua.mp3");
        deliver("cl_finish_match", std::string(R"({"time": 3000, "rank": )") + outcome.rank + R"(, "delta_money": )"
            + outcome.winners + R"(, "players": []})");
        const std::string sound = outcome.sound;
        EXPECT_EQ(soundCount("res/effect/win.mp3") - wins, sound == "win" ? 1 : 0) << outcome.rank;
        EXPECT_EQ(soundCount("res/effect/thua.mp3") - losses, sound == "thua" ? 1 : 0) << outcome.rank;
        const engine::Sprite* image = room->match().getWaitingDialog().resultImage;
        EXPECT_EQ(image->isVisible(), *outcome.image != 0) << outcome.rank;
        if (*outcome.image) {
            EXPECT_EQ(frameOf(room->match().getWaitingDialog().resultImage), outcome.image);
        }
        wait(1);
    }
}

TEST_F(RoomMatchTest, AfterAMatchWithTooFewPlayersTheRoomWaitsAgain)
{
    openChallenge();
    deliver("start", R"({"time": 90000})");
    deliver("player_leave", R"({"seat": 1, "name": "bo"})");
    wait(1.1f);
    EXPECT_TRUE(room->match().hasFewPlayers());
    EXPECT_FALSE(room->match().getWaitingDialog().layer->isVisible()) << "a running match is not interrupted";
    deliver("cl_finish_match", R"({"time": 2000, "rank": [], "delta_money": [], "players": []})");
    wait(1.9f);
    EXPECT_FALSE(room->match().getWaitingDialog().layer->isVisible());
    wait(0.2f);
    EXPECT_FALSE(room->match().getResultCover()->isVisible());
    EXPECT_TRUE(room->match().getWaitingDialog().layer->isVisible());
    EXPECT_EQ(room->match().getWaitingDialog().message->getString(), ConstString::getInstance()->getString("PleaseWating1"));
    EXPECT_FALSE(room->match().hasFewPlayers());
}

TEST_F(RoomMatchTest, MatchMessagesOutsideAChallengeRoomFindNoMatch)
{
    openSeated(0);
    for (const char* command : {"prepare_new_match", "start", "cl_finish_match"}) deliver(command, R"({"time": 5000})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PLAYING);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
}

TEST_F(RoomMatchTest, ALevelRiseShowsOnlyForTheOwnSeatOutsideChallengeRooms)
{
    const struct {
        int mode;
        int seat;
        bool shown;
    } cases[] = {{0, 0, true}, {2, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        openSeated(c.mode);
        char body[64];
        std::snprintf(body, sizeof body, R"({"level": 12, "name": "x", "seat": %d})", c.seat);
        deliver("level_up", body);
        const LevelUpPanel& panel = room->match().getLevelUpPanel();
        EXPECT_EQ(panel.layer->isVisible(), c.shown) << c.mode << "/" << c.seat;
        if (!c.shown) continue;
        EXPECT_EQ(panel.level->getString(), "12");
        wait(4.4f);
        EXPECT_FALSE(panel.layer->isVisible()) << "for four seconds";
    }
}

TEST_F(RoomMatchTest, TheSummaryOfAStaySendsLeaveRoomOnceAndGoesToTheLobby)
{
    const struct {
        int mode;
        const char* command;
        const char* body;
        const char* shown; // one of the rows
    } summaries[] = {
        {0, "ql_total_result", R"({"money": 9876, "money_change": -124, "money_fish": 300, "money_bullet": 424, "level": 3})", "-124"},
        {2, "fl_total_result", R"({"gold": 4321, "gold_change": 21, "gold_fish": 61, "gold_bullet": 40, "level": 2})", "4321"},
    };
    for (const auto& summary : summaries) {
        switches.clear();
        const int leaves = sentCount("leave_room");
        openSeated(summary.mode);
        deliver(summary.command, summary.body);
        ASSERT_EQ(traced("dialog").size(), summaries[0].mode == summary.mode ? 1u : 2u);
        EXPECT_NE(findLabel(room, summary.shown), nullptr) << summary.command;
        wait(0.5f);
        // The back strip above the frame: a layout holding the one button.
        engine::ui::Button* back = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* inner : node->getChildren()) {
                if (dynamic_cast<engine::ui::Layout*>(node) && dynamic_cast<engine::ui::Button*>(inner))
                    back = static_cast<engine::ui::Button*>(inner);
                find(inner);
            }
        };
        for (engine::Node* child : room->getChildren())
            if (child->getLocalZOrder() == RoomZ::kNotices) find(child);
        ASSERT_NE(back, nullptr);
        tapNode(back);
        EXPECT_EQ(sentCount("leave_room") - leaves, 1) << summary.command;
        EXPECT_EQ(switches, (std::vector<std::string>{"lobby"}));
        tapNode(back);
        EXPECT_EQ(sentCount("leave_room") - leaves, 1) << "once";
    }
}
