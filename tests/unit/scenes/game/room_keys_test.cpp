// The back key and the requests to end the run in a room: one leaving question however often
// it is asked for, the topmost of the room's panels closing first, and leaving before the run
// ends.

#include "support/RoomFixture.h"

#include "engine/event/EventListenerQuit.h"

using engine::QuitReason;
using engine::Vec2;

// The tests act through key presses, quit requests and faked server messages, then read back what
// the fixture traced: dialogs opened and closed, requests sent, scene switches and whether the
// director has ended.
class RoomKeysTest : public engine::testing::RoomTest {
protected:
    void back()
    {
        finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        step();
    }

    void quit(QuitReason reason)
    {
        director->requestQuit(reason);
        step();
    }

    // Both counts are running totals for the test: a closed question still counts in questions(),
    // so one is on screen while questions() is ahead of closedQuestions().
    std::size_t questions() const { return traced("dialog").size(); }
    std::size_t closedQuestions() const { return traced("dialog_closed").size(); }

    // Answers the question on screen, once it has opened.
    void answer(const char* key)
    {
        wait(0.5f);
        engine::ui::Button* button = findButton(room, key);
        // ASSERT_NE returns from this helper alone: with the button missing, the tap is skipped
        // but the calling test runs on.
        ASSERT_NE(button, nullptr) << key;
        tapNode(button);
    }
};

TEST_F(RoomKeysTest, TheBackKeyAsksOnceAndASecondPressAnswersNo)
{
    openSeated(0);
    back();
    ASSERT_EQ(questions(), 1u);
    wait(0.5f);
    back();
    EXPECT_EQ(questions(), 1u) << "a second Escape opens no second question";
    EXPECT_EQ(closedQuestions(), 1u) << "it closes the one on screen";
    wait(0.5f);
    // With no "stand_up" sent, the second press is shown to have answered No rather than merely
    // closed the dialog on the way out.
    EXPECT_EQ(sentCount("stand_up"), 0);
    back();
    EXPECT_EQ(questions(), 2u) << "once closed, the question may be asked again";
}

TEST_F(RoomKeysTest, TheBackKeyClosesTheTopmostOfTheRoomsPanelsFirst)
{
    openSeated(0);
    wait(1.4f);
    // The fan, the item panel and the chat are opened in that order and stay open together; each
    // press below must close exactly one, in reverse order.
    tapNode(seat(0)->getAvatarButton());
    tapNode(room->items().getItemBox().box);
    tapNode(room->getChatButton());
    wait(0.6f);
    ASSERT_TRUE(room->chat().isChatOpen());
    ASSERT_TRUE(room->items().getItemBox().isPanelOpen());
    ASSERT_TRUE(seat(0)->isGunFanOpen());

    back();
    EXPECT_FALSE(room->chat().isChatOpen()) << "the chat, over the sea";
    EXPECT_TRUE(room->items().getItemBox().isPanelOpen());
    back();
    EXPECT_FALSE(room->items().getItemBox().isPanelOpen()) << "the item panel, over the seats";
    EXPECT_TRUE(seat(0)->isGunFanOpen());
    back();
    // The chat and the item panel are checked right after the press, but the fan and the menu are
    // given half a second to move.
    wait(0.5f);
    EXPECT_FALSE(seat(0)->isGunFanOpen()) << "the gun fan";
    EXPECT_FALSE(room->isMenuAway()) << "the menu comes back with it";
    EXPECT_EQ(questions(), 0u);
    back();
    EXPECT_EQ(questions(), 1u) << "with nothing open, the leaving question";
}

TEST_F(RoomKeysTest, TheBackKeyDrawsInAFanThatIsStillComingOut)
{
    openSeated(0);
    wait(1.4f);
    tapNode(seat(0)->getAvatarButton());
    // No wait comes between the tap and the press, so the press meets the fan in motion. The
    // second that follows would show a fan that came out after all.
    back();
    wait(1);
    EXPECT_FALSE(seat(0)->isGunFanOpen());
    EXPECT_TRUE(seat(0)->getGMuster()) << "the fan counts as closed";
    EXPECT_FALSE(room->isMenuAway());
    EXPECT_EQ(questions(), 0u);
}

TEST_F(RoomKeysTest, OverAMatchsResultsAndTheWaitingDialogTheBackKeyAsksWhetherToLeave)
{
    open(1);
    deliver("table_info", R"({"room_state": 0, "players": [], "fish_list": []})");
    deliver("enter_game", R"({"seat": 0, "gun_id": 1, "cl_amount_bullet": 400, "player_state": 1})");
    deliver("start", R"({"time": 60000})");
    deliver("cl_finish_match", R"({"time": 10000, "rank": [{"seat": 0, "index": 1, "cl_money": 9}],
        "delta_money": [{"seat": 0, "money_change": 5}], "players": [{"seat": 0, "money": 100}]})");
    ASSERT_TRUE(room->match().hasResults());
    // The two presses and their waits take about a second, well inside the ten seconds of results,
    // so neither check depends on the results running out.
    back();
    EXPECT_EQ(questions(), 1u) << "the results are the server's to close: the player may only leave";
    EXPECT_TRUE(room->match().hasResults());
    wait(0.5f);
    back();
    EXPECT_EQ(closedQuestions(), 1u) << "the second press answers No";
    wait(0.5f);

    deliver("prepare_new_match", R"({"time": 5000})");
    EXPECT_FALSE(room->match().hasResults());
    back();
    EXPECT_EQ(questions(), 2u) << "over the waiting dialog too";
}

TEST_F(RoomKeysTest, TheCloseButtonAsksOnceAndYesLeavesTheRoomBeforeTheRunEnds)
{
    openSeated(0);
    quit(QuitReason::PLAYER);
    ASSERT_EQ(questions(), 1u);
    EXPECT_EQ(traced("dialog")[0]["content"], ConstString::getInstance()->getString("ConfirmLeaveRoom").c_str());
    // The repeated request finds the question open and adds none. The back key then answers it
    // with No, so the next request starts question two and the one after it question three.
    quit(QuitReason::PLAYER);
    back();
    EXPECT_EQ(questions(), 1u) << "however often the close button is pressed";
    EXPECT_EQ(closedQuestions(), 1u) << "the back key answered it";

    quit(QuitReason::PLAYER);
    answer("No");
    wait(0.5f);
    EXPECT_FALSE(director->isEnded()) << "No keeps playing";
    // Neither count can be negative, so a sum of zero means that neither request was sent.
    EXPECT_EQ(sentCount("stand_up") + sentCount("leave_room"), 0);

    quit(QuitReason::PLAYER);
    answer("Yes");
    EXPECT_EQ(sentCount("stand_up"), 1);
    EXPECT_EQ(sentCount("leave_room"), 1);
    EXPECT_FALSE(director->isEnded()) << "the run waits for the server to let the player go";
    // Asked again while the server's answer is pending, the room opens no fourth question.
    quit(QuitReason::PLAYER);
    EXPECT_EQ(questions(), 3u);
    // The order matters here: the "stand_up" reply and the summary leave the run going, and the
    // "leave_room" reply ends it.
    deliver("stand_up", R"({"success": true})");
    deliver("ql_total_result", R"({"money": 990, "money_change": -10, "money_fish": 0, "money_bullet": 10, "level": 1})");
    EXPECT_FALSE(director->isEnded());
    deliver("leave_room", R"({"success": true, "reason": 0})");
    EXPECT_TRUE(director->isEnded());
    EXPECT_TRUE(switches.empty()) << "the run ends instead of going to the lobby";
}

TEST_F(RoomKeysTest, YesToTheBackKeysQuestionQuitsOnceTheCloseButtonAskedIt)
{
    openSeated(0);
    back();
    // This request opens nothing, but it changes what Yes leads to: the "leave_room" reply then
    // ends the run.
    quit(QuitReason::PLAYER);
    EXPECT_EQ(questions(), 1u);
    answer("Yes");
    EXPECT_EQ(sentCount("leave_room"), 1) << "the open question now ends the run";
    deliver("leave_room", R"({"success": true, "reason": 0})");
    EXPECT_TRUE(director->isEnded());
}

TEST_F(RoomKeysTest, ASignalLeavesAtOnceAndTheRunEndsWhenTheServerLetsThePlayerGo)
{
    openSeated(0);
    quit(QuitReason::SYSTEM);
    EXPECT_EQ(questions(), 0u) << "nobody to ask";
    EXPECT_EQ(sentCount("stand_up"), 1);
    EXPECT_EQ(sentCount("leave_room"), 1);
    EXPECT_FALSE(director->isEnded());
    deliver("stand_up", R"({"success": true})");
    EXPECT_FALSE(director->isEnded());
    deliver("leave_room", R"({"success": true, "reason": 0})");
    EXPECT_TRUE(director->isEnded());
    EXPECT_TRUE(switches.empty());
}

TEST_F(RoomKeysTest, ASignalInAChallengeRoomEndsTheRunWhenTheServerLetsThePlayerStandUp)
{
    openSeated(1);
    // In this mode the successful "stand_up" reply is enough; in mode 0, as the test above shows,
    // the run goes on until "leave_room" is answered.
    quit(QuitReason::SYSTEM);
    EXPECT_EQ(sentCount("stand_up"), 1);
    deliver("stand_up", R"({"success": true})");
    EXPECT_TRUE(director->isEnded()) << "without waiting three seconds for the lobby";
    EXPECT_TRUE(switches.empty());
}

TEST_F(RoomKeysTest, ADeadServerIsNotWaitedForLong)
{
    openSeated(0);
    quit(QuitReason::PLAYER);
    answer("Yes");
    // The two waits bracket the grace period: the first stops 0.2 seconds short of it, the second
    // ends 0.1 seconds past it.
    wait(RoomNotices::kLeaveGraceSeconds - 0.2f);
    EXPECT_FALSE(director->isEnded());
    wait(0.3f);
    EXPECT_TRUE(director->isEnded()) << "no answer: the run ends anyway";
}

TEST_F(RoomKeysTest, ARoomOnItsWayOutLetsTheRunEndAtOnce)
{
    openSeated(0);
    // This reply comes without a request and already sends the room to the lobby, so the quit that
    // follows has nothing to ask or wait for.
    deliver("leave_room", R"({"success": true, "reason": 0})");
    ASSERT_EQ(switches, std::vector<std::string>{"lobby"});
    quit(QuitReason::PLAYER);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(questions(), 0u);
}
