// The room as a scene: what each mode builds, the start, the frame's pacing of messages and
// requests, the clocks, the menu, the chat and the way out.

#include "support/RoomFixture.h"

#include "objects/Bullet.h"
#include "objects/Torpedo.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;

using RoomScreenTest = engine::testing::RoomTest;

TEST_F(RoomScreenTest, EachModeBuildsItsOwnRoom)
{
    const struct {
        int mode;
        const char* sea;
        bool challenge;
    } modes[] = {{0, "res/cross/BG0.png", false}, {1, "res/cross/BG1.png", true}, {2, "res/cross/BG2.png", false}};
    // Each pass opens a new room, so every check below is on a freshly built scene with nobody
    // seated.
    for (const auto& m : modes) {
        GameScreen* built = open(m.mode);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(Config::GAME_TYPE, m.mode);
        EXPECT_EQ(built->getFMode(), m.mode);
        EXPECT_EQ(built->getFRoomState(), GameScreen::ROOM_WAITING);
        // Compares texture pointers, which works because the cache hands out one shared texture
        // for a path.
        EXPECT_EQ(built->getBackground()->getTexture(), engine::TextureCache::getInstance()->addImage(m.sea)) << m.mode;
        EXPECT_TRUE(built->getCover()->isVisible()) << "the sea is covered until the player is seated";
        EXPECT_EQ(built->getCover()->getLocalZOrder(), 21);
        EXPECT_FALSE(built->match().getResultCover()->isVisible());

        BulletRing& ring = built->shots().getBulletRing();
        ASSERT_EQ(ring.size(), 40u);
        for (const auto& bullet : ring.bullets()) {
            EXPECT_FALSE(bullet->isVisible());
            EXPECT_FALSE(bullet->getBShoot());
        }
        EXPECT_EQ(built->getChildByTag(RoomShots::kBulletLayerTag)->getLocalZOrder(), 19);
        EXPECT_FALSE(built->chat().getChatLayer()->isVisible());
        // A closed chat is both hidden and squashed flat; the chat test below expects a scale of 1
        // once it is open.
        EXPECT_EQ(built->chat().getChatLayer()->getScaleY(), 0);

        // Mode 1 has the waiting dialog but no item box or torpedoes, and modes 0 and 2 are the
        // reverse. The branch below therefore touches only the parts that the mode has built.
        EXPECT_EQ(built->match().getWaitingDialog().isBuilt(), m.challenge) << m.mode;
        EXPECT_EQ(built->items().getItemBox().isBuilt(), !m.challenge) << m.mode;
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(built->items().getTorpedo(seat) != nullptr, !m.challenge) << m.mode;
        if (m.challenge) {
            EXPECT_FALSE(built->match().getWaitingDialog().layer->isVisible());
            EXPECT_FALSE(built->match().getWaitingDialog().clock->isVisible());
        } else {
            EXPECT_FALSE(built->items().getItemBox().panel->isVisible());
            EXPECT_EQ(built->items().getItemBox().box->getTag(), 14);
            EXPECT_FALSE(built->items().getTorpedo(0)->isVisible());
        }
        EXPECT_FALSE(built->kills().getEffectPanel().layer->isVisible());
        EXPECT_FALSE(built->match().getLevelUpPanel().layer->isVisible());
    }
    // Counted after the loop over all three rooms, one request for each.
    EXPECT_EQ(sentCount("table_info"), 3) << "every room asks for its table once";
}

TEST_F(RoomScreenTest, TheMusicStartsAndTheSeaTakesFingersAfterOnePointThreeSeconds)
{
    openSeated(0);
    finger.down(Vec2{360, 700});
    step();
    EXPECT_FALSE(room->shots().isTouchHeld()) << "the sea takes no finger before the game starts";
    // Lifts the finger so that the touch after the wait is a new press, not the continuation of
    // one the sea refused.
    finger.up(Vec2{360, 700});
    EXPECT_TRUE(traced("music").empty());
    wait(1.3f);
    ASSERT_EQ(traced("music").size(), 1u);
    const std::string track = traced("music")[0]["path"].GetString();
    // The track may differ from run to run, so only its prefix is checked; find returning 0 means
    // the path starts with it. Theme 4 must not be picked here.
    EXPECT_TRUE(track.find("res/theme/theme_") == 0 && track != "res/theme/theme_4.mp3") << track;
    finger.down(Vec2{360, 700});
    step();
    EXPECT_TRUE(room->shots().isTouchHeld());
    EXPECT_EQ(room->shots().getTouchPos(), (Vec2{360, 700}));
}

TEST_F(RoomScreenTest, MessagesQueuedTogetherAreHandledInOneFrameInArrivalOrder)
{
    open(0);
    push("new_player_enter", R"({"seat": 1, "player": {"name": "a", "title": "A", "gun_id": 1}})");
    push("new_player_enter", R"({"seat": 2, "player": {"name": "b", "title": "B", "gun_id": 1}})");
    // Both messages wait in the queue before this single step. Handling one message a frame would
    // leave only "a" in the list.
    step();
    EXPECT_EQ(room->seats().getRoomNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoomScreenTest, QueuedRequestsLeaveOneAtATimeNoFasterThanEveryTwelveHundredths)
{
    open(0);
    // All five are queued before any frame runs, so the gaps measured below come from the queue's
    // pacing and not from the sender.
    for (int i = 0; i < 5; ++i) Connector::getInstance()->sendQueue("game.fire", ParamObject::create());
    step(60);
    std::vector<int> frames;
    for (const rapidjson::Document& send : traced("send"))
        if (std::string(send["body"]["_cmd_"].GetString()) == "fire") frames.push_back(send["frame"].GetInt());
    ASSERT_EQ(frames.size(), 5u);
    // At 60 frames a second 0.12 s is 7.2 frames, so the eighth frame is the first on which the
    // next request may leave. Four such gaps take 32 frames, well within the 60 stepped.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 8) << i;
    EXPECT_EQ(queuedRequests(), 0u);
}

TEST_F(RoomScreenTest, TheMatchClockCountsDownEverySecondAndHidesAtZero)
{
    open(1);
    deliver("start", R"({"time": 11000})");
    const WaitingDialog& waiting = room->match().getWaitingDialog();
    EXPECT_TRUE(waiting.clock->isVisible());
    EXPECT_TRUE(waiting.clockBackdrop->isVisible());
    EXPECT_EQ(waiting.clock->getString(), "00:11");
    // Entry 0 is the clock at the start and entry n the clock n seconds later, so with 11000 ms
    // entry 10 reads 11 - 10 = 1 second.
    std::vector<std::string> shown{waiting.clock->getString()};
    for (int second = 0; second < 12; ++second) {
        wait(1);
        shown.push_back(waiting.clock->getString());
    }
    EXPECT_EQ(shown[1], "00:10");
    EXPECT_EQ(shown[2], "00:09");
    EXPECT_EQ(shown[10], "00:01");
    // At zero the text is emptied; "00:00" is never shown.
    EXPECT_EQ(shown[11], "");
    EXPECT_FALSE(waiting.clock->isVisible());
    EXPECT_FALSE(waiting.clockBackdrop->isVisible());
}

TEST_F(RoomScreenTest, TheMatchClockShowsMinutesAndSeconds)
{
    // Times arrive in milliseconds: 83000 is 83 s, or 1 minute and 23 seconds. The second case
    // crosses from a full minute to 59 seconds, and the third has two-digit minutes and sets the
    // clock through table_info instead of start.
    const struct {
        const char* message;
        const char* body;
        std::vector<std::string> seconds; // the clock at the start and a second apart
    } clocks[] = {
        {"start", R"({"time": 83000})", {"01:23", "01:22", "01:21"}},
        {"start", R"({"time": 61000})", {"01:01", "01:00", "00:59"}},
        {"table_info", R"({"room_state": 1, "time": 600000, "players": [], "fish_list": []})", {"10:00", "09:59"}},
    };
    for (const auto& clock : clocks) {
        // A new room for each case, so that no clock still running from the case before can affect
        // the text.
        open(1);
        deliver(clock.message, clock.body);
        const engine::Label* label = room->match().getWaitingDialog().clock;
        // The text is compared before the wait, so entry 0 is what the message itself put on the
        // clock.
        for (std::size_t second = 0; second < clock.seconds.size(); ++second) {
            EXPECT_EQ(label->getString(), clock.seconds[second]) << clock.body << " after " << second << " s";
            wait(1);
        }
    }
}

TEST_F(RoomScreenTest, ThePreMatchCountdownShowsEachSecondThenClosesTheWaitingDialog)
{
    open(1);
    deliver("prepare_new_match", R"({"time": 3000})");
    const WaitingDialog& waiting = room->match().getWaitingDialog();
    EXPECT_TRUE(waiting.layer->isVisible());
    EXPECT_TRUE(room->getCover()->isVisible());
    EXPECT_EQ(waiting.message->getString(), ConstString::getInstance()->getString("TimeToStart"));
    EXPECT_EQ(waiting.countdown->getPositionX(), 256);
    std::vector<std::string> shown{waiting.countdown->getString()};
    for (int second = 0; second < 4; ++second) {
        wait(1);
        shown.push_back(waiting.countdown->getString());
    }
    // Entry 0 is read right after the message and the rest a second apart. The text goes from "1s"
    // to empty without a "0s", and the extra second shows that it stays empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"3s", "2s", "1s", "", ""}));
    EXPECT_FALSE(room->getCover()->isVisible());
    EXPECT_FALSE(waiting.layer->isVisible());
}

TEST_F(RoomScreenTest, TheBackKeyAsksOncePerPressAndOnlyYesStandsUp)
{
    openSeated(0);
    finger.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    ASSERT_EQ(traced("dialog").size(), 1u);
    // rapidjson compares a value with a C string by content, hence the c_str().
    EXPECT_EQ(traced("dialog")[0]["content"], ConstString::getInstance()->getString("ConfirmLeaveRoom").c_str());
    wait(0.5f);
    engine::ui::Button* no = findButton(room, "No");
    // Must stop the test when the button is missing, because the next line taps it.
    ASSERT_NE(no, nullptr);
    tapNode(no);
    wait(0.5f);
    EXPECT_EQ(sentCount("stand_up"), 0);
    EXPECT_EQ(room->getFRoomState(), GameScreen::ROOM_PLAYING);

    finger.pressKey(engine::EventKeyboard::KeyCode::KEY_A);
    step();
    // The trace keeps growing through the test, so 1 still means the dialog from the first press,
    // and the 2 expected below means one more.
    EXPECT_EQ(traced("dialog").size(), 1u) << "only the back key asks";
    tapNode(room->getBackButton());
    wait(0.5f);
    ASSERT_EQ(traced("dialog").size(), 2u) << "the back button asks the same";
    engine::ui::Button* yes = findButton(room, "Yes");
    ASSERT_NE(yes, nullptr);
    tapNode(yes);
    // The "No" above left this count at 0, so the one request comes from "Yes".
    EXPECT_EQ(sentCount("stand_up"), 1);
}

TEST_F(RoomScreenTest, TheChatButtonOpensThePanelAndAMessageGoesToTheRoom)
{
    // Set before the room is opened; the chat message is expected to carry it as roomId.
    Info::ROOM_NAME = "ql_1";
    openSeated(0);
    wait(1.3f);
    tapNode(room->getChatButton());
    wait(0.5f);
    EXPECT_TRUE(room->chat().isChatOpen());
    EXPECT_TRUE(room->chat().getChatLayer()->isVisible());
    EXPECT_FLOAT_EQ(room->chat().getChatLayer()->getScaleY(), 1);

    // The emoticons are the last six buttons of the panel, "ico1" to "ico6".
    engine::Node* panel = room->chat().getChatLayer()->getChildren().front();
    ASSERT_EQ(panel->getChildrenCount(), 12u);
    // With 12 children the last six are at indexes 6 to 11, so index 8 is the third emoticon,
    // which is sent as "emo3".
    tapNode(panel->getChildren()[8]);
    EXPECT_FALSE(room->chat().isChatOpen());
    EXPECT_FALSE(room->chat().getChatLayer()->isVisible());
    // Kept in a local because the reference taken below points into this vector.
    const std::vector<Sent> requests = sent();
    ASSERT_FALSE(requests.empty());
    const Sent& chat = requests.back();
    EXPECT_EQ(chat.command, "chat.chatHandler.send");
    EXPECT_STREQ(chat.body["content"].GetString(), "emo3");
    EXPECT_STREQ(chat.body["id"].GetString(), "me");
    EXPECT_STREQ(chat.body["roomId"].GetString(), "ql_1");
    EXPECT_EQ(chat.body["scope"].GetInt(), 2);

    // Choosing an emoticon closed the panel, so it has to be opened again before the touch on the
    // sea can be tried.
    tapNode(room->getChatButton());
    wait(0.5f);
    ASSERT_TRUE(room->chat().isChatOpen());
    finger.tap(Vec2{360, 900});
    step();
    EXPECT_FALSE(room->chat().isChatOpen()) << "a touch on the sea closes the chat";
}

TEST_F(RoomScreenTest, TheGunFanMovesTheMenuOrTheItemBoxAside)
{
    openSeated(0, 0);
    tapNode(seat(0)->getAvatarButton()); // the fan comes out half a second later
    // Half a second until the fan comes out, then 0.3 s for the menu to finish moving; the exact
    // position below would fail in the middle of the move.
    wait(0.5f + 0.3f);
    EXPECT_TRUE(room->isMenuAway());
    EXPECT_EQ(room->getMenuLayer()->getPosition(), (Vec2{0, -200})) << "a bottom seat's fan covers the menu";
    tapNode(seat(0)->getAvatarButton()); // and goes back 0.4 s after a second tap
    wait(0.4f + 0.3f);
    EXPECT_FALSE(room->isMenuAway());
    EXPECT_EQ(room->getMenuLayer()->getPosition(), Vec2::ZERO);

    // A new room with the player in seat 2, so the menu starts from its usual place and only the
    // item box should move.
    openSeated(0, 2);
    const ItemBox& items = room->items().getItemBox();
    // Recorded before the first tap, to check at the end that the box returns exactly to where it
    // started.
    const Vec2 home = items.box->getPosition();
    tapNode(seat(2)->getAvatarButton());
    wait(0.5f + 0.3f);
    // The box goes 200 above the 1280 line, the mirror of the menu going 200 below zero for a
    // bottom seat.
    EXPECT_EQ(items.box->getPosition(), (Vec2{360, 1280 + 200})) << "a top seat's fan covers the item box";
    EXPECT_FALSE(items.isPanelOpen());
    // Only one of the two moves aside: with a top seat's fan out the menu stays put.
    EXPECT_EQ(room->getMenuLayer()->getPosition(), Vec2::ZERO);
    tapNode(seat(2)->getAvatarButton());
    wait(0.4f + 0.3f);
    EXPECT_EQ(items.box->getPosition(), home);
}

TEST_F(RoomScreenTest, TheItemBoxDropsItsPanelOfNineItems)
{
    // Uses mode 2 because mode 1 builds no item box.
    openSeated(2);
    const ItemBox& items = room->items().getItemBox();
    for (const auto& badge : items.badges) EXPECT_EQ(badge->getTitleText(), "x0");
    // Three to a row from the top, items 1 to 3 first, the rows a spacing apart and half a
    // spacing from the panel's edges; every item has its picture.
    const engine::Size panel = items.panel->getContentSize();
    const float columns[] = {107, panel.width / 2, panel.width - 107};
    const float top = items.buttons[0]->getPositionY();
    // Button 3 is the first of the second row, so the difference is one row. Half a row at each
    // edge and two rows between make the panel three spacings high.
    const float spacing = top - items.buttons[3]->getPositionY();
    EXPECT_NEAR(panel.height - top, spacing / 2, 1e-3f);
    EXPECT_NEAR(items.buttons[ItemBox::kItems - 1]->getPositionY(), spacing / 2, 1e-3f);
    for (int i = 0; i < ItemBox::kItems; ++i) {
        // Index 4, for example, is item 5: 4 % 3 = 1 gives the middle column and 4 / 3 = 1 the
        // second row. The division has to stay in integers, so the cast comes after it.
        EXPECT_EQ(items.buttons[i]->getPositionX(), columns[i % 3]) << i + 1;
        EXPECT_NEAR(items.buttons[i]->getPositionY(), top - static_cast<float>(i / 3) * spacing, 1e-3f) << i + 1;
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(ItemBox::picture(i + 1)), nullptr)
            << "the art has a picture of item " << i + 1;
    }
    tapNode(items.box);
    wait(0.2f);
    EXPECT_TRUE(items.isPanelOpen());
    EXPECT_TRUE(items.panel->isVisible());
    // The same button closes the panel again; the wait before each check lets the movement end.
    tapNode(items.box);
    wait(0.2f);
    EXPECT_FALSE(items.isPanelOpen());
    EXPECT_FALSE(items.panel->isVisible());
}

TEST_F(RoomScreenTest, CheckUserRemainCountsTheTakenSeats)
{
    open(0);
    // Opened without seating the player, so the count starts from zero and the four arrivals below
    // account for all of it.
    EXPECT_EQ(room->checkUserRemain(), 0);
    for (int seat = 0; seat < 4; ++seat) {
        char body[96];
        // The text is about 50 characters, which fits the buffer; snprintf would cut a longer one
        // short and leave broken JSON.
        std::snprintf(body, sizeof body, R"({"seat": %d, "player": {"name": "p%d", "gun_id": 1}})", seat, seat);
        deliver("new_player_enter", body);
    }
    EXPECT_EQ(room->checkUserRemain(), 4);
}
