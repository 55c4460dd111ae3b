// The room's table: the answer to its table request, the seat request, players coming and
// going, leaving, the notices, profiles, chat and the fish the server announces.

#include "support/RoomFixture.h"

#include "objects/GunTable.h"

#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;

using RoomTableTest = engine::testing::RoomTest;

namespace {

// A "table_info" body with `players` and `fish` (JSON arrays) and optional extra members.
std::string tableInfo(int roomState, const std::string& players, const std::string& fish,
                      const std::string& extra = "")
{
    // The pieces are pasted in as they are, so `players` and `fish` must be complete JSON arrays,
    // and `extra` must begin with its own comma because it follows the fish list directly.
    return R"({"table_fee": 1000, "room_state": )" + std::to_string(roomState) + R"(, "players": )" + players
        + R"(, "fish_list": )" + fish + extra + "}";
}

// One fish of kind 3 for a fish list. As in tableInfo, `extra` lands just before the closing brace
// and has to start with a comma.
std::string fishEntry(const std::string& uid, int orbit, int pointIndex, const std::string& extra = "")
{
    return R"({"uid": ")" + uid + R"(", "type": 3, "orbit": {"id": )" + std::to_string(orbit)
        + R"(, "point_index": )" + std::to_string(pointIndex)
        + R"(}, "offset_x": 0, "offset_y": 0, "start_direct": 0)" + extra + "}";
}

} // namespace

// Only a challenge room follows the server's room_state: 0 waits, 1 plays, 2 is finished, 3
// prepares, and an unknown number leaves it waiting. Quick play is playing and free play waiting
// in the cases tried, whatever the number.
TEST_F(RoomTableTest, TableInfoAsksForASeatAndSetsTheRoomByMode)
{
    const std::string knownPlaying = ConstString::getInstance()->getString("PleaseWating1");
    const struct {
        int mode;
        int roomState;
        bool withTime;
        GameScreen::Room_State state;
        bool dialog;     // the waiting dialog opens
        bool clock;      // the match clock runs
    } cases[] = {
        {0, 0, false, GameScreen::ROOM_PLAYING, false, false},
        {0, 1, true, GameScreen::ROOM_PLAYING, false, false},   // no clock outside challenge rooms
        {2, 1, false, GameScreen::ROOM_WAITING, false, false},  // free play keeps its state
        {1, 0, false, GameScreen::ROOM_WAITING, true, false},
        {1, 1, true, GameScreen::ROOM_PLAYING, false, true},
        {1, 2, false, GameScreen::ROOM_FINISHED, true, false},
        {1, 3, false, GameScreen::ROOM_PREPARING, false, false},
        {1, 9, false, GameScreen::ROOM_WAITING, false, false},  // unknown states change nothing
    };
    for (const auto& c : cases) {
        open(c.mode);
        // The time is in milliseconds: 42500 is 42.5 s, and the clock shows the whole seconds,
        // "00:42".
        deliver("table_info", tableInfo(c.roomState, "[]", "[]", c.withTime ? R"(, "time": 42500)" : ""));
        EXPECT_EQ(room->getFRoomState(), c.state) << c.mode << "/" << c.roomState;
        // The dialog and clock columns are checked for challenge rooms alone; for the other modes
        // the table's values there are not compared.
        if (c.mode == 1) {
            const WaitingDialog& waiting = room->match().getWaitingDialog();
            EXPECT_EQ(waiting.layer->isVisible(), c.dialog) << c.roomState;
            EXPECT_EQ(waiting.clock->isVisible(), c.clock) << c.roomState;
            if (c.clock) {
                EXPECT_EQ(waiting.clock->getString(), "00:42");
            }
            if (c.roomState == 2) {
                EXPECT_EQ(waiting.message->getString(), knownPlaying);
            }
        }
    }
    // The count runs on across rooms, so the eight cases opened above give one request each.
    EXPECT_EQ(sentCount("enter_game"), 8) << "every table answer asks for a seat at once";
}

TEST_F(RoomTableTest, TableInfoSeatsThePlayersPresentAndSkipsSeatsThatDoNotExist)
{
    // Opened without a seat for the local player, so the counts and names below cover just the
    // players from the table.
    open(0);
    // Seats run from 0 to 3, so the player in seat 7 is dropped and must not appear in the count
    // or the names either. Gun 42 does not exist, but its player is still seated.
    deliver("table_info", tableInfo(1, R"([
        {"name": "ann", "title": "Ann", "seat": 1, "gun_id": 4, "avatar": "", "money": 123456, "gold": 9, "player_state": 1},
        {"name": "bad", "title": "Bad", "seat": 7, "gun_id": 1, "money": 1},
        {"name": "cy", "title": "Cy", "seat": 3, "gun_id": 42, "money": 50, "player_state": 0}
    ])", "[]"));
    ASSERT_NE(seat(1), nullptr);
    EXPECT_EQ(seat(1)->getGType(), GUN_TYPE_15);
    EXPECT_EQ(seat(1)->getPMoney(), 123456);
    // 123456 / 1000 = 123.456, rounded to two decimals.
    EXPECT_EQ(seat(1)->getPMoneyString()->getString(), "123.46K");
    EXPECT_EQ(seat(1)->getLocalZOrder(), 18);
    EXPECT_FALSE(seat(1)->getGSelf());
    ASSERT_NE(seat(3), nullptr);
    EXPECT_EQ(seat(3)->getGType(), GUN_TYPE_1) << "an unknown gun is shown as the first";
    EXPECT_EQ(seat(3)->getGState(), UserNode::PS_PLAYING) << "outside challenge rooms every seat plays";
    EXPECT_EQ(room->checkUserRemain(), 2);
    EXPECT_EQ(room->seats().getPlayerCount(), 2);
    EXPECT_EQ(room->seats().getRoomNames(), (std::vector<std::string>{"ann", "cy"}));
    EXPECT_EQ(room->seats().getSeatName(1), "ann");
    EXPECT_EQ(room->seats().getSeatTitle(3), "Cy");

    open(2);
    // Money and gold differ widely, so the label shows which one was read: 8800 is the gold, 7
    // would be the money.
    deliver("table_info", tableInfo(1, R"([{"name": "ann", "seat": 0, "gun_id": 1, "money": 7, "gold": 8800}])", "[]"));
    EXPECT_EQ(seat(0)->getPMoney(), 8800) << "free play shows the gold";
}

// A fish with an offset appears when the table's age reaches it: offset_time is in seconds,
// time_life in milliseconds. "later" has 7 - 5 = 2 s to go, while "swum" is at 3 - 5 = -2 s and is
// already on its way.
TEST_F(RoomTableTest, TableInfoFishSwimNowOrLaterOrNotAtAll)
{
    const int path = paths().straight;
    open(0);
    deliver("table_info", tableInfo(1, "[]", "[" + fishEntry("now", path, 40) + ","
        + fishEntry("later", path, 10, R"(, "time_life": 5000, "offset_time": 7.0)") + ","
        + fishEntry("swum", path, 10, R"(, "time_life": 5000, "offset_time": 3.0)") + ","
        + fishEntry("unborn", path, 10, R"(, "time_life": 0, "offset_time": 3.0)") + ","
        + fishEntry("no-path", 0, 10) + "," + fishEntry("past-paths", static_cast<int>(Form::_forms.size()) + 1, 10)
        + "]"));
    ASSERT_NE(fish("now"), nullptr);
    EXPECT_EQ(fish("now")->getCount(), 40);
    EXPECT_EQ(fish("now")->getType(), EnemyFishNode::FISH_3);
    EXPECT_EQ(fish("now")->getName(), "now");
    // The drawing order is 17 less the fish's kind, so this fish of kind 3 gets 14.
    EXPECT_EQ(fish("now")->getLocalZOrder(), 17 - 3);
    ASSERT_NE(fish("swum"), nullptr) << "appeared 2 s before the player came";
    // Two seconds at 60 points a second make 120. The entry's own point index, 10, is not added to
    // it.
    EXPECT_EQ(fish("swum")->getCount(), 120);
    EXPECT_EQ(fish("later"), nullptr);
    EXPECT_EQ(fish("unborn"), nullptr);
    // Its orbit id is 0, and the next fish's is one above the number of loaded paths. Neither
    // names a path, so both are skipped without disturbing the rest of the list.
    EXPECT_EQ(fish("no-path"), nullptr);
    EXPECT_EQ(fish("past-paths"), nullptr);

    // Counts frames until the fish appears. The limit of 200 ends the loop if it never does, and
    // the assertion after it reports that.
    int frames = 1;
    for (; frames < 200 && !fish("later"); ++frames) step();
    ASSERT_NE(fish("later"), nullptr);
    EXPECT_NEAR(frames, 120, 2) << "it appears 2 s later";
    // Unlike a fish that appeared in the past, a delayed one starts at its point index, 10; one
    // more point allows for the frame in which it was found.
    EXPECT_LE(fish("later")->getCount(), 11) << "at its point index";
    wait(1);
    EXPECT_EQ(fish("unborn"), nullptr);
}

// These entries carry no time_life, so the offset counts from the arrival of the message: "b" is
// still absent after 1.45 s and present after 1.55 s.
TEST_F(RoomTableTest, NewFishEnterNowOrAfterTheirOffset)
{
    const int path = paths().straight;
    open(0);
    deliver("new_fish_enter", R"({"fish_list": [)" + fishEntry("a", path, 5) + ","
        + fishEntry("b", path, 0, R"(, "offset_time": 1.5, "speed": 1)") + "]}");
    ASSERT_NE(fish("a"), nullptr);
    EXPECT_EQ(fish("b"), nullptr);
    wait(1.45f);
    EXPECT_EQ(fish("b"), nullptr);
    wait(0.1f);
    EXPECT_NE(fish("b"), nullptr);
}

TEST_F(RoomTableTest, ARefusedSeatToastsLeavesTheRoomOnTheServerAndGoesBackToTheLobby)
{
    // Whatever "success" says: its presence is the refusal.
    for (const char* success : {"false", "true"}) {
        open(0);
        // Requests add up over both rounds, so each round compares with its own starting count.
        const int leaves = sentCount("leave_room");
        deliver("enter_game", std::string(R"({"success": )") + success + R"(, "messsage": "Phòng đầy"})");
        // The room is left with nobody seated, while "leave_room" still goes out for the place the
        // server may hold.
        EXPECT_EQ(room->checkUserRemain(), 0);
        EXPECT_EQ(sentCount("leave_room") - leaves, 1) << "the server no longer keeps a seat for the player";
    }
    closeRoom();
    // One switch for each refusal; opening the second room and closing it add none.
    EXPECT_EQ(switches, (std::vector<std::string>{"lobby", "lobby"}));
    ASSERT_EQ(traced("toast").size(), 2u);
    EXPECT_STREQ(traced("toast")[0]["text"].GetString(), "Phòng đầy");
}

// The answer carries no name or title, so "me" and "Me Myself" come from the client's own profile.
// The shown balance follows the mode: money 1000 in quick play, gold 5000 in free play, and the
// earned 0 in a challenge.
TEST_F(RoomTableTest, AGrantedSeatSeatsThePlayerAndPointsAtIt)
{
    const struct {
        int mode;
        int seat;
        bool coverStays;
        long shown;
    } cases[] = {{0, 0, false, 1000}, {2, 2, false, 5000}, {1, 3, true, 0}};
    for (const auto& c : cases) {
        open(c.mode);
        // The filled-in body is about 105 characters long. snprintf would cut a longer one at the
        // end of the buffer and leave broken JSON, so the size has to grow with the text.
        char body[160];
        std::snprintf(body, sizeof body,
                      R"({"seat": %d, "gun_id": 3, "bet_money": 1000, "cl_money": 0, "cl_amount_bullet": 300, "player_state": 1})",
                      c.seat);
        deliver("enter_game", body);
        UserNode* me = seat(c.seat);
        ASSERT_NE(me, nullptr) << c.mode;
        EXPECT_TRUE(me->getGSelf());
        EXPECT_EQ(me->getGType(), GUN_TYPE_8);
        EXPECT_EQ(me->getUserName(), "me");
        EXPECT_EQ(room->seats().getMySeat(), c.seat);
        EXPECT_EQ(Info::AMOUNT_BULLET, 300);
        EXPECT_EQ(room->getCover()->isVisible(), c.coverStays) << c.mode;
        EXPECT_EQ(me->getPMoney(), c.shown) << c.mode;
        EXPECT_EQ(room->seats().getSeatTitle(c.seat), "Me Myself");
        EXPECT_TRUE(room->seats().getSeatMarkerText()->isVisible());
        EXPECT_TRUE(room->seats().getSeatMarkerArrow()->isVisible());
        // The marker must still be there, fully opaque, at 2.9 s and gone by 2.9 + 1.2 = 4.1 s.
        wait(2.9f);
        EXPECT_TRUE(room->seats().getSeatMarkerArrow()->isVisible()) << "the arrow points five times";
        EXPECT_EQ(room->seats().getSeatMarkerArrow()->getOpacity(), 255);
        wait(1.2f);
        EXPECT_FALSE(room->seats().getSeatMarkerArrow()->isVisible());
        EXPECT_FALSE(room->seats().getSeatMarkerText()->isVisible());
    }
}

// Seats 0 and 3 lie on the left and 1 and 2 on the right, while 0 and 1 share the low-y side. The
// arrow's shift takes its signs from that, for example (-30, -30) for seat 0 and (30, 30) for seat
// 2.
TEST_F(RoomTableTest, TheSeatArrowPointsFromBesideItsText)
{
    for (int mySeat = 0; mySeat < 4; ++mySeat) {
        openSeated(0, mySeat);
        const engine::Rect text = room->seats().getSeatMarkerText()->getBoundingBox();
        const engine::Rect arrow = room->seats().getSeatMarkerArrow()->getBoundingBox();
        // The arrow moves 30 points towards its corner and back.
        const Vec2 towardsCorner{mySeat == 0 || mySeat == 3 ? -30.0f : 30.0f, mySeat < 2 ? -30.0f : 30.0f};
        // The arrow is checked at both ends of its move, at rest and shifted by 30 points on each
        // axis, since a gap at one end says nothing about the other.
        const engine::Rect moved{arrow.origin + towardsCorner, arrow.size};
        EXPECT_FALSE(arrow.intersectsRect(text)) << "seat " << mySeat << ": the arrow covers no letter";
        EXPECT_FALSE(moved.intersectsRect(text)) << "seat " << mySeat;
        // The room is 720 points wide, so the text must not run off either side.
        EXPECT_TRUE(text.getMinX() >= 0 && text.getMaxX() <= 720) << "seat " << mySeat;
    }
}

TEST_F(RoomTableTest, AChallengerWhoMustWaitSeesTheNote)
{
    open(1);
    // player_state 0 in a challenge room means sitting out until the next match. Outside challenge
    // rooms the same value is shown as playing.
    deliver("enter_game", R"({"seat": 1, "gun_id": 1, "cl_amount_bullet": 500, "player_state": 0})");
    const engine::Label* note = room->match().getWaitingDialog().waitingNote;
    EXPECT_TRUE(note->isVisible());
    // Keeps the note's right edge 50 points from the side whatever its width: a note 200 wide has
    // its centre at 720 - 100 - 50 = 570 and ends at 670.
    EXPECT_FLOAT_EQ(note->getPositionX(), 720 - note->getContentSize().width / 2 - 50);
    EXPECT_FLOAT_EQ(note->getPositionY(), 150);
    EXPECT_EQ(seat(1)->getGState(), UserNode::PS_WAITING);
}

TEST_F(RoomTableTest, PlayersComeAndGo)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 2, "player": {"name": "bo", "title": "Bo", "seat": 2, "gun_id": 6,
        "avatar": "", "money": 777, "gold": 888, "player_state": 1}})");
    ASSERT_NE(seat(2), nullptr);
    EXPECT_EQ(seat(2)->getGType(), GUN_TYPE_60);
    EXPECT_EQ(seat(2)->getPMoney(), 777);
    EXPECT_EQ(room->seats().getPlayerCount(), 2);
    EXPECT_EQ(room->seats().getRoomNames(), (std::vector<std::string>{"me", "bo"}));

    // The records of the seat are cleared at once, while its node stays for the fade and is gone
    // between 0.7 and 0.9 s later. Code that looks for a free seat therefore cannot go by the node
    // alone.
    deliver("player_leave", R"({"seat": 2, "name": "bo"})");
    EXPECT_EQ(room->seats().getSeatName(2), "");
    EXPECT_EQ(room->seats().getPlayerCount(), 1);
    EXPECT_EQ(room->seats().getRoomNames(), (std::vector<std::string>{"me"}));
    wait(0.7f);
    EXPECT_NE(seat(2), nullptr) << "the seat fades out first";
    wait(0.2f);
    EXPECT_EQ(seat(2), nullptr);

    // The name belongs to a seated player but the seat does not exist. A handler that removed the
    // name before checking the seat would drop "me" from the list.
    deliver("player_leave", R"({"seat": 9, "name": "me"})");
    deliver("new_player_enter", R"({"seat": -1, "player": {"name": "x"}})");
    EXPECT_EQ(room->seats().getPlayerCount(), 1) << "entries for seats that do not exist are skipped";
    EXPECT_EQ(room->seats().getRoomNames(), (std::vector<std::string>{"me"}));
}

TEST_F(RoomTableTest, NoOtherPlayerTakesTheLocalPlayersSeat)
{
    openSeated(0, 1);
    // Keeps the node alive for the whole test. If the room replaced it, a freed node's address
    // could be used again and the comparison below could pass by chance.
    const engine::RefPtr<UserNode> me = seat(1);
    ASSERT_NE(me, nullptr);
    // Gives the label a known "1K", which would turn into "5" if the intruder's money were written
    // to this seat.
    me->setMoneyInfo(1000);
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "Imp", "title": "Imp", "gun_id": 2, "money": 5,
        "player_state": 1}})");
    // A table answer lists players on a path of its own, so the seat has to be protected there as
    // well as in "new_player_enter".
    deliver("table_info", tableInfo(1, R"([{"name": "Imp", "title": "Imp", "seat": 1, "gun_id": 2, "money": 5}])", "[]"));
    EXPECT_EQ(seat(1), me.get()) << "only leave_room takes the local player out";
    EXPECT_TRUE(seat(1)->getGSelf());
    EXPECT_EQ(seat(1)->getPMoneyString()->getString(), "1K");
    EXPECT_EQ(room->seats().getSeatName(1), "me");
    EXPECT_EQ(room->seats().getPlayerCount(), 1);
    EXPECT_EQ(room->seats().getRoomNames(), std::vector<std::string>{"me"});

    // The refusals above were about the seat and not the player, who must still be accepted
    // elsewhere.
    deliver("new_player_enter", R"({"seat": 2, "player": {"name": "Imp", "title": "Imp", "gun_id": 2, "money": 5}})");
    ASSERT_NE(seat(2), nullptr) << "another seat still takes the player";
    EXPECT_EQ(room->seats().getPlayerCount(), 2);
}

TEST_F(RoomTableTest, AChallengeRoomLeftWithOnePlayerWaitsAgain)
{
    openSeated(1, 0, 0);
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "bo", "gun_id": 1, "player_state": 0}})");
    // Starts a countdown of 5 s. The checks at 0.9 and 1.1 s come long before its natural end, so
    // an empty text by then means it was stopped because one player is left.
    deliver("prepare_new_match", R"({"time": 5000})");
    deliver("player_leave", R"({"seat": 1, "name": "bo"})");
    const WaitingDialog& waiting = room->match().getWaitingDialog();
    wait(0.9f);
    EXPECT_NE(waiting.countdown->getString(), "") << "the countdown still runs";
    wait(0.2f);
    EXPECT_EQ(waiting.countdown->getString(), "");
    // An action still running could write the next number over the cleared text.
    EXPECT_EQ(waiting.countdown->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(waiting.layer->isVisible());
    EXPECT_EQ(waiting.message->getString(), ConstString::getInstance()->getString("PleaseWating"));
    EXPECT_TRUE(room->match().hasFewPlayers());
}

// In a challenge room an accepted "stand_up" is followed by the client's own "leave_room"; in
// quick play it is not. A refused one sends nothing in a challenge room either.
TEST_F(RoomTableTest, StandingUpLeavesAChallengeRoomAtOnce)
{
    openSeated(0);
    deliver("stand_up", R"({"success": true, "messsage": ""})");
    EXPECT_EQ(sentCount("leave_room"), 0) << "quick play waits for the server's summary";

    openSeated(1);
    deliver("stand_up", R"({"success": false})");
    EXPECT_EQ(sentCount("leave_room"), 0);
    deliver("stand_up", R"({"success": true, "messsage": ""})");
    EXPECT_EQ(sentCount("leave_room"), 1);
    deliver("leave_room", R"({"success": true, "messsage": "", "reason": 0})");
    // Outlasts the 3 s after which a challenge room goes to the lobby, so a second switch started
    // by the other messages would show up in the list.
    wait(3.5f);
    EXPECT_EQ(switches, (std::vector<std::string>{"lobby"})) << "one way out, whatever arrives during the fade";
}

// The reason decides what happens after the seat is emptied: 0 leaves quietly, 2 and 4 show the
// server's text, and 7 keeps the player in the room. In a challenge room the lobby comes 3 s
// later.
TEST_F(RoomTableTest, LeaveRoomByReason)
{
    const struct {
        int mode;
        int reason;
        float lobbyAfter; // < 0: the room stays
        bool toast;
    } cases[] = {{0, 0, 0, false}, {1, 0, 3, false}, {2, 2, 0, true}, {0, 4, 0, true}, {0, 7, -1, false}};
    for (const auto& c : cases) {
        // Switches from the previous case would otherwise count towards this one.
        switches.clear();
        openSeated(c.mode);
        const std::size_t toasts = traced("toast").size();
        char body[96];
        std::snprintf(body, sizeof body, R"({"success": true, "messsage": "Bye", "reason": %d})", c.reason);
        deliver("leave_room", body);
        EXPECT_EQ(seat(0), nullptr) << "the own seat goes at once, reason " << c.reason;
        EXPECT_EQ(traced("toast").size() - toasts, c.toast ? 1u : 0u) << c.reason;
        // Looks just before and just after the delay, at 2.9 and 3.1 s. With a delay of 0 nothing
        // is waited for, so the switch must have happened while the message was handled.
        if (c.lobbyAfter > 0) {
            wait(c.lobbyAfter - 0.1f);
            EXPECT_TRUE(switches.empty()) << c.reason;
            wait(0.2f);
        }
        EXPECT_EQ(switches.size(), c.lobbyAfter < 0 ? 0u : 1u) << "mode " << c.mode << ", reason " << c.reason;
    }
}

// Both answers turn DISPATCH_ROUTER back on, and they differ only in the request: "Yes" sends
// nothing, "No" asks to stand up. Closing the first notice is what lets the second one open.
TEST_F(RoomTableTest, ComingBackAsksWhetherToStay)
{
    openSeated(0);
    // Set by hand so that the check after the tap shows the answer itself turned it on.
    Config::DISPATCH_ROUTER = false;
    deliver("comeback", R"({"message": "?"})");
    deliver("comeback", R"({"message": "?"})");
    ASSERT_EQ(traced("dialog").size(), 1u) << "one notice at a time";
    EXPECT_TRUE(room->notices().isNoticeShown());
    wait(0.5f);
    tapNode(findButton(room, "Yes"));
    EXPECT_TRUE(Config::DISPATCH_ROUTER);
    EXPECT_FALSE(room->notices().isNoticeShown());
    EXPECT_EQ(sentCount("stand_up"), 0);

    Config::DISPATCH_ROUTER = false;
    // The notice opens for an empty body too, so it does not depend on the server's text.
    deliver("comeback", "{}");
    wait(0.5f);
    tapNode(findButton(room, "No"));
    EXPECT_TRUE(Config::DISPATCH_ROUTER);
    EXPECT_EQ(sentCount("stand_up"), 1);
}

TEST_F(RoomTableTest, ALostConnectionShowsOneNoticeThatGoesBackToLoading)
{
    openSeated(0);
    deliver("connection_lost", "{}");
    deliver("connection_lost", "{}");
    // The lost connection's notice also holds back the question about coming back, so a single
    // dialog is counted for three messages.
    deliver("comeback", "{}");
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_EQ(traced("dialog")[0]["content"], ConstString::getInstance()->getString("NetworkError").c_str());
    wait(0.5f);
    tapNode(findButton(room, "CloseDialog"));
    EXPECT_EQ(switches, (std::vector<std::string>{"loading"}));
}

TEST_F(RoomTableTest, ServerNoticesOpenAMessage)
{
    openSeated(0);
    deliver("notify_all", R"({"content": "Bảo trì lúc 2 giờ"})");
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_STREQ(traced("dialog")[0]["content"].GetString(), "Bảo trì lúc 2 giờ");
}

TEST_F(RoomTableTest, AProfileCardKeepsItsFieldsWhateverTheNamesHold)
{
    openSeated(0);
    // Stands for a profile request in progress, the state in which this answer arrives.
    Config::GET_STATISTIC = true;
    // The '+' in the title must not push the later fields out of place. The money is larger than
    // 2^32 - 1 = 4294967295, so the full number on the card also shows that it was not cut to 32
    // bits.
    deliver("get_user_statistic", R"({"id": 42, "title": "A+B", "avatar": "", "money": 12345678901,
        "level": 7, "challenge_win": 3, "challenge_lost": 4, "quickplay_money_win": 5, "quickplay_money_lost": 6,
        "challenge_money_win": 8, "challenge_money_lost": 9, "fish_dead": 10})");
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_NE(findLabel(room, "A B"), nullptr) << "the name keeps its place, its '+' a space";
    EXPECT_NE(findLabel(room, "12345678901"), nullptr) << "the money is the fourth field";
    EXPECT_NE(findLabel(room, "10"), nullptr) << "the fish count is still the last";
    EXPECT_TRUE(Config::GET_STATISTIC) << "the request stays open until the card closes";
}

TEST_F(RoomTableTest, ChatReachesTheSeatOfItsSender)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 3, "player": {"name": "bo", "gun_id": 1}})");
    const std::size_t children = seat(3)->getChildrenCount();
    // The bubble is found by its effect on the node tree, one more child under the sender's seat.
    deliver("onChat", R"({"userId": "bo", "content": "text2", "scope": 2, "kind": 1, "from": "bo"})");
    EXPECT_EQ(seat(3)->getChildrenCount(), children + 1) << "a bubble";
    // A sender who sits nowhere, or an empty id, must not put a bubble on seat 3.
    deliver("onChat", R"({"userId": "nobody", "content": "emo1"})");
    deliver("onChat", R"({"userId": "", "content": "emo1"})");
    EXPECT_EQ(seat(3)->getChildrenCount(), children + 1);
}

TEST_F(RoomTableTest, CommandsTheRoomDoesNotKnowChangeNothing)
{
    openSeated(0);
    const std::size_t sends = sent().size();
    // The shared body names the local player's seat and a balance of 1, so a handler that did act
    // on one of these commands would change the 1000 checked below.
    for (const char* command : {"update_user_money", "player_join", "popup", "bet_money", "pick_up_item", "use_item"})
        deliver(command, R"({"seat": 0, "money": 1, "item_type": 1})");
    EXPECT_EQ(sent().size(), sends);
    EXPECT_EQ(seat(0)->getPMoney(), 1000);
    EXPECT_TRUE(traced("dialog").empty());
}
