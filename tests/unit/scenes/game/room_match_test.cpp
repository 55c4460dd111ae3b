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

// Server messages are delivered as JSON and the tests check what the room then shows. Times in the
// messages are milliseconds, while wait() takes seconds, so many checks come in pairs just before
// and just after a limit.
class RoomMatchTest : public engine::testing::RoomTest {
protected:
    // A challenge room with the local player in seat 0 and "bo" in seat 1, both waiting.
    void openChallenge()
    {
        open(1);
        // "bo" comes with the table's player list, while the local player is seated by the
        // "enter_game" that follows. The 400 bullets given there are what seat 0 shows once the
        // match starts.
        deliver("table_info", R"({"table_fee": 1000, "room_state": 0, "players": [
            {"name": "bo", "title": "Bo Bo", "seat": 1, "gun_id": 1, "money": 9000, "player_state": 0}], "fish_list": []})");
        deliver("enter_game", R"({"seat": 0, "gun_id": 1, "bet_money": 1000, "cl_money": 0, "cl_amount_bullet": 400, "player_state": 0})");
    }

    // Finds the name by identity: the sprite must hold the same frame object that the cache
    // returns for one of the two names. Any other frame gives an empty string.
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
    // The countdown of 5000 is five seconds, so half a second more puts it surely behind.
    wait(5.5f);
    EXPECT_FALSE(waiting.layer->isVisible()) << "the countdown spent closes the dialog";

    deliver("start", R"({"time": 90000})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PLAYING);
    EXPECT_FALSE(room->getCover()->isVisible());
    // 90000 milliseconds are 90 seconds, shown as one minute and thirty; no wait has passed since
    // "start", so the clock still reads the full time.
    EXPECT_EQ(waiting.clock->getString(), "01:30");
    EXPECT_EQ(seat(0)->getPMoneyRemainTD()->getString(), "400");
    EXPECT_EQ(seat(1)->getPMoneyEarnTD()->getString(), "0");
    wait(1.4f);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_PLAYING);
    deliver("new_fish_enter", R"({"fish_list": [{"uid": "f1", "type": 1, "orbit": {"id": )"
        + std::to_string(paths().straight) + R"(, "point_index": 100}, "start_direct": 0}]})");
    step();
    // The reference keeps the fish alive after the room drops it. Without it, the getParent()
    // check further down could read a destroyed node.
    engine::RefPtr<EnemyFishNode> swimmer = fish("f1");

    // Two different spans start here. The cover over the room follows the message's time, six
    // seconds, while the result image, labels and cards stay for ten whatever that time is.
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

    // At 6.1 seconds the cover is gone and the fish has been removed, but the results are still
    // up.
    wait(6.1f);
    EXPECT_FALSE(room->match().getResultCover()->isVisible());
    EXPECT_EQ(swimmer->getParent(), nullptr);
    EXPECT_TRUE(room->match().hasResults());
    // Together with the 6.1 seconds before, this makes 10.1, just past the life of the results.
    wait(4);
    EXPECT_FALSE(waiting.resultImage->isVisible());
    EXPECT_EQ(findLabel(room, "+2000"), nullptr) << "results live ten seconds";
    EXPECT_EQ(findLabel(room, "800"), nullptr);
    EXPECT_EQ(findLabel(room, "11000"), nullptr);
    EXPECT_FALSE(room->match().hasResults());
}

TEST_F(RoomMatchTest, TheResultsLeaveWhenTheNextMatchIsPrepared)
{
    // However soon the server prepares the next match after its results.
    for (float after : {3.0f, 9.9f}) {
        openChallenge();
        deliver("start", R"({"time": 90000})");
        deliver("cl_finish_match", R"({"time": 10000,
            "rank": [{"seat": 0, "index": 2, "cl_money": 800}, {"seat": 1, "index": 1, "cl_money": 1536}],
            "delta_money": [{"seat": 1, "money_change": 2000}],
            "players": [{"seat": 0, "money": 11000}, {"seat": 1, "money": 8000}]})");
        // The first pass prepares the next match early in the results; the second does so with a
        // tenth of a second left, when their own closing is about to fall due.
        wait(after);
        ASSERT_TRUE(room->match().hasResults());
        deliver("prepare_new_match", R"({"time": 5000})");
        const WaitingDialog& waiting = room->match().getWaitingDialog();
        EXPECT_TRUE(waiting.layer->isVisible()) << after;
        EXPECT_FALSE(waiting.resultImage->isVisible()) << after << ": no THẤT BẠI over the dialog";
        // One text from each kind of piece: "+2000" is the winner's label, 800 and 1536 are rank
        // amounts, 11000 and 8000 are the money on the player cards.
        for (const char* shown : {"+2000", "800", "1536", "11000", "8000"}) EXPECT_EQ(findLabel(room, shown), nullptr) << shown;
        EXPECT_FALSE(room->match().getResultCover()->isVisible());
        EXPECT_FALSE(room->match().hasResults());
        // Both passes end 10.5 seconds after the results came (3.0 + 7.5 and 9.9 + 0.6), past the
        // moment they would have closed by themselves. A closing still pending from them would
        // show up in the dialog's message.
        wait(10.5f - after);
        EXPECT_EQ(waiting.message->getString(), ConstString::getInstance()->getString("TimeToStart"))
            << "the spent results change nothing more";
    }
}

TEST_F(RoomMatchTest, ABigCatchWaitsForTheResultsToClose)
{
    openChallenge();
    deliver("start", R"({"time": 90000})");
    wait(1.4f);
    // Puts a fish of type 16 on the straight path. It has to be in the room before a "fish_dead"
    // can name it by its uid.
    const auto godFish = [this](const std::string& uid) {
        deliver("new_fish_enter", R"({"fish_list": [{"uid": ")" + uid + R"(", "type": 16, "orbit": {"id": )"
            + std::to_string(paths().straight) + R"(, "point_index": 500}, "start_direct": 0}]})");
    };
    // The first catch shows that the banner opens at once while no results are up, so its absence
    // later is due to the results.
    godFish("early");
    deliver("fish_dead", R"({"fish_id": "early", "seat": 1, "delta_money": 300, "money": 1})");
    const EffectPanel& panel = room->kills().getEffectPanel();
    ASSERT_TRUE(panel.layer->isVisible());
    // This fish enters before the match ends and is reported dead afterwards, so its catch falls
    // under the results.
    godFish("late");
    deliver("cl_finish_match", R"({"time": 10000, "rank": [{"seat": 0, "index": 1, "cl_money": 9}],
        "delta_money": [{"seat": 0, "money_change": 5}], "players": []})");
    EXPECT_FALSE(panel.layer->isVisible()) << "no banner over CHIẾN THẮNG";
    deliver("fish_dead", R"({"fish_id": "late", "seat": 1, "delta_money": 700, "money": 1})");
    EXPECT_FALSE(panel.layer->isVisible());
    // The waits add up to 9.8 and then 10.2 seconds, on either side of the moment the results
    // close.
    wait(9.8f);
    EXPECT_FALSE(panel.layer->isVisible());
    wait(0.4f);
    EXPECT_FALSE(room->match().hasResults());
    EXPECT_TRUE(panel.layer->isVisible()) << "the catch shows once the results are gone";
    // The early catch paid 300, so 700 proves that the held catch is shown and not the banner that
    // the results had hidden.
    EXPECT_EQ(panel.payout->getString(), "700");
    // The five seconds must run from the moment the banner appears. Counted from the fish's death,
    // they would have been over before the results closed.
    wait(5.1f);
    EXPECT_FALSE(panel.layer->isVisible()) << "for its own five seconds";
}

TEST_F(RoomMatchTest, EachResultArrayCountsOneEntryPerSeat)
{
    openChallenge();
    // Three thousand entries an array, every seat many times over, seats that do not exist.
    std::string rank, winners, players;
    // The remainder walks through six seat numbers, so each comes 500 times per array: entry 0 is
    // seat -1, entry 1 seat 0, entry 4 seat 3, entry 5 seat 4, and entry 7 seat 0 again. The
    // amounts are 100 plus the entry's number, which tells apart the entries of one seat.
    for (int i = 0; i < 3000; ++i) {
        const int seat = i % 6 - 1; // -1 .. 4
        const std::string comma = i ? "," : "";
        rank += comma + R"({"seat": )" + std::to_string(seat) + R"(, "index": 1, "cl_money": )" + std::to_string(100 + i) + "}";
        winners += comma + R"({"seat": )" + std::to_string(seat) + R"(, "money_change": )" + std::to_string(100 + i) + "}";
        players += comma + R"({"seat": )" + std::to_string(seat) + R"(, "money": )" + std::to_string(100 + i) + "}";
    }
    // Counted just before the message, so the difference holds the nodes added by the results and
    // nothing the room had already.
    const std::size_t before = room->getChildrenCount();
    deliver("cl_finish_match", R"({"time": 10000, "rank": [)" + rank + R"(], "delta_money": [)" + winners
        + R"(], "players": [)" + players + "]}");
    EXPECT_EQ(room->getChildrenCount() - before, 12u) << "a rank, a winner's label and a card for each of four seats";
    // The first entry of each seat counts: seats 0..3 are entries 1..4.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(findLabel(room, "+" + std::to_string(100 + i)), nullptr) << i;
    }
    // Entry 7 is the second one for seat 0, so its 107 would appear if later entries were taken
    // too or replaced the first.
    EXPECT_EQ(findLabel(room, "+107"), nullptr) << "seat 0 again";
    // The local player's seat is listed as a winner 500 times, yet the sound plays once.
    EXPECT_EQ(soundCount("res/effect/win.mp3"), 1);
}

TEST_F(RoomMatchTest, ALongWinningStaysInsideTheWindow)
{
    // All four seats are tried because the rank's place depends on the seat, and a seven-digit
    // amount that fits at one may run out of the window at another.
    for (int seat : {0, 1, 2, 3}) {
        openChallenge();
        deliver("cl_finish_match", R"({"time": 10000, "rank": [{"seat": )" + std::to_string(seat)
            + R"(, "index": 1, "cl_money": 1536999}], "delta_money": [], "players": []})");
        engine::Label* amount = findLabel(room, "1536999");
        ASSERT_NE(amount, nullptr);
        // The star follows the amount, the last of the rank's pieces.
        engine::Node* star = amount->getParent()->getChildren().back();
        // The node's own origin turned into world coordinates gives the lower left corner, and the
        // content size extends it to the right edge, compared with a window 720 wide.
        const engine::Rect box{star->convertToWorldSpace(Vec2::ZERO), star->getContentSize()};
        EXPECT_LE(box.getMaxX(), 720) << "seat " << seat << ": the star is not cut";
        EXPECT_GE(amount->convertToWorldSpace(Vec2::ZERO).x, 0) << "seat " << seat;
    }
}

TEST_F(RoomMatchTest, TheResultSaysWonLostOrNothing)
{
    // The local player sits in seat 0. Being listed in "delta_money" is a win, being listed in the
    // rank alone is a loss, and being in neither brings no sound and no image.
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
        // The passes share one test, so sounds played in an earlier pass may still be counted;
        // each pass compares against its own starting counts.
        const int wins = soundCount("res/effect/win.mp3"), losses = soundCount("res/effect/thua.mp3");
        deliver("cl_finish_match", std::string(R"({"time": 3000, "rank": )") + outcome.rank + R"(, "delta_money": )"
            + outcome.winners + R"(, "players": []})");
        const std::string sound = outcome.sound;
        EXPECT_EQ(soundCount("res/effect/win.mp3") - wins, sound == "win" ? 1 : 0) << outcome.rank;
        EXPECT_EQ(soundCount("res/effect/thua.mp3") - losses, sound == "thua" ? 1 : 0) << outcome.rank;
        const engine::Sprite* image = room->match().getWaitingDialog().resultImage;
        // An empty name begins with the terminating zero, so this expects a visible image exactly
        // when the row names one.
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
    // The leaving player is noted in hasFewPlayers() during the match, but the waiting dialog is
    // held back until the results are over.
    deliver("player_leave", R"({"seat": 1, "name": "bo"})");
    wait(1.1f);
    EXPECT_TRUE(room->match().hasFewPlayers());
    EXPECT_FALSE(room->match().getWaitingDialog().layer->isVisible()) << "a running match is not interrupted";
    deliver("cl_finish_match", R"({"time": 2000, "rank": [], "delta_money": [], "players": []})");
    // The result time is two seconds: at 1.9 the dialog must still be hidden, and at 2.1 the cover
    // has gone, the dialog is back and the flag is cleared.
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
    // A room of mode 0 receives all three messages of a match in their normal order; neither its
    // state nor the seat's may move.
    for (const char* command : {"prepare_new_match", "start", "cl_finish_match"}) deliver(command, R"({"time": 5000})");
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PLAYING);
    EXPECT_EQ(seat(0)->getGState(), UserNode::PS_PLAYING);
}

TEST_F(RoomMatchTest, ALevelRiseShowsOnlyForTheOwnSeatOutsideChallengeRooms)
{
    // Mode 1 is the challenge room, where even the own seat's rise stays hidden; in mode 0 the
    // rise of seat 1 does, as it belongs to another player.
    const struct {
        int mode;
        int seat;
        bool shown;
    } cases[] = {{0, 0, true}, {2, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        openSeated(c.mode);
        // The text comes to 37 characters for a one-digit seat, so it fits with its terminator;
        // snprintf would cut a longer one, leaving broken JSON.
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
    // The two modes use different commands and field names for the same sums: 300 - 424 gives the
    // change of -124, and 61 - 40 gives 21. The first row looks for the change on screen, the
    // second for the total.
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
        // Emptied for each pass, because the check below expects exactly one switch. Sent requests
        // are not reset, so they are compared with the count taken next.
        switches.clear();
        const int leaves = sentCount("leave_room");
        openSeated(summary.mode);
        deliver(summary.command, summary.body);
        // Traced dialogs add up over both passes: one after the first summary, two after the
        // second.
        ASSERT_EQ(traced("dialog").size(), summaries[0].mode == summary.mode ? 1u : 2u);
        EXPECT_NE(findLabel(room, summary.shown), nullptr) << summary.command;
        wait(0.5f);
        // The back strip above the frame: a layout holding the one button.
        engine::ui::Button* back = nullptr;
        // A std::function, since the lambda has to call itself by name. It goes through the whole
        // subtree and keeps the last button whose direct parent is a layout, so the notice must
        // hold just one such button for the result to be certain.
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* inner : node->getChildren()) {
                if (dynamic_cast<engine::ui::Layout*>(node) && dynamic_cast<engine::ui::Button*>(inner))
                    back = static_cast<engine::ui::Button*>(inner);
                find(inner);
            }
        };
        // The search is limited to the room's children at the notices' level, which keeps buttons
        // elsewhere in the room from being taken for this one.
        for (engine::Node* child : room->getChildren())
            if (child->getLocalZOrder() == RoomZ::kNotices) find(child);
        ASSERT_NE(back, nullptr);
        tapNode(back);
        EXPECT_EQ(sentCount("leave_room") - leaves, 1) << summary.command;
        // No "leave_room" reply was delivered, so after a summary the room goes to the lobby
        // without waiting for the server.
        EXPECT_EQ(switches, (std::vector<std::string>{"lobby"}));
        tapNode(back);
        EXPECT_EQ(sentCount("leave_room") - leaves, 1) << "once";
    }
}
