// The road of a shot: the finger, the paced "fire" requests and the rule of three unanswered
// ones, the server's answers that make bullets fly, the hit reports, the kills and the money.

#include "support/RoomFixture.h"

#include "objects/Bullet.h"
#include "objects/GunTable.h"
#include "utils/Utility.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using engine::Vec2;

// Adds to the room fixture what the shot tests share: a fish at a known place, the bullets in
// flight, and a server that answers on demand. Requests stay unanswered until a test calls
// answerShots, which lets a test build up the pending count that turns real shots into local ones.
class RoomShotsTest : public engine::testing::RoomTest {
protected:
    // A "new_fish_enter" of one fish of kind `type` on the straight test path from point
    // `point` on (x = 0.7 * point, y = 640).
    static std::string fishAt(const std::string& uid, int type, int point)
    {
        // The uid goes into the JSON unescaped, so it must hold no quotes. Point 500, used by most
        // tests here, puts the fish at x = 0.7 * 500 = 350, y = 640.
        return R"({"fish_list": [{"uid": ")" + uid + R"(", "type": )" + std::to_string(type)
            + R"(, "orbit": {"id": )" + std::to_string(paths().straight) + R"(, "point_index": )"
            + std::to_string(point) + R"(}, "offset_x": 0, "offset_y": 0, "start_direct": 0}]})";
    }

    // The flying bullets of the ring.
    std::vector<Bullet*> flying()
    {
        // The ring owns the bullets and the result only points at them. A bullet that has burst
        // stays in the ring with getBShoot() false, so it is left out here.
        std::vector<Bullet*> out;
        for (const auto& bullet : room->shots().getBulletRing().bullets())
            if (bullet->getBShoot()) out.push_back(bullet.get());
        return out;
    }

    // Answers every "fire" request sent and not yet answered, as the server does.
    void answerShots()
    {
        // Works on the difference between all "fire" requests sent so far and those already
        // answered, so repeated calls never answer a request twice. With 3 sent and 2 answered,
        // one answer goes out, with the id "b2".
        const int asked = sentCount("fire");
        for (; _answered < asked; ++_answered)
            push("fire", R"({"bullet_id": "b)" + std::to_string(_answered) + R"(", "seat": 0, "money": 990,
                "speed": {"vx": 360, "vy": 900}, "coin": 2, "player": "me", "gun_id": 1, "cl_money": 0,
                "cl_amount_bullet": 0})");
    }

    // "fire" requests asked for: sent and still queued.
    int shotsAsked() { return sentCount("fire") + static_cast<int>(queuedRequests()); }

    // Number of "fire" requests answered so far in this test, and also the number in the next
    // bullet id.
    int _answered = 0;
};

// Shots are 0.23 s apart, so the sixth would fall at 1.15 s, after the finger is lifted at 60
// frames. Answering on every frame keeps the pending count below three; without that the later
// shots would be drawn locally and not requested.
TEST_F(RoomShotsTest, AFingerHeldForOneSecondFiresFiveTimes)
{
    openSeated(0);
    wait(1.3f);
    finger.down(Vec2{360, 900});
    for (int frame = 0; frame < 60; ++frame) {
        step();
        answerShots();
    }
    finger.up(Vec2{360, 900});
    // Gives requests still queued time to go out before the last answers. The extra second would
    // also reveal a cannon that went on firing after the finger was lifted.
    wait(1);
    answerShots();
    wait(0.2f);
    EXPECT_EQ(sentCount("fire"), 5) << "at 0, 0.23, 0.46, 0.69 and 0.92 s";
    EXPECT_EQ(room->shots().getPendingFire(), 0);
    // The list holds every command sent, among them those of taking a seat, hence the filter. A
    // shot's vx and vy carry the touched point itself, not a velocity.
    for (const Sent& request : sent()) {
        if (request.command != "fire") continue;
        EXPECT_DOUBLE_EQ(request.body["vx"].GetDouble(), 360);
        EXPECT_DOUBLE_EQ(request.body["vy"].GetDouble(), 900);
    }
}

// Three requests without an answer are the limit. A further tap then sends nothing and draws a
// fake bullet with no id, while the real balance stays as the server last set it.
TEST_F(RoomShotsTest, ThreeUnansweredShotsTurnTapsIntoLocalShots)
{
    openSeated(0);
    wait(1.3f);
    for (int tap = 0; tap < 3; ++tap) {
        press(Vec2{200, 800});
        // Longer than the 0.23 s between shots, so each tap counts as a shot of its own.
        wait(0.3f);
    }
    EXPECT_EQ(shotsAsked(), 3);
    EXPECT_EQ(room->shots().getPendingFire(), 3);
    EXPECT_TRUE(flying().empty()) << "no bullet flies before the server answers";

    press(Vec2{200, 800});
    step();
    EXPECT_EQ(shotsAsked(), 3) << "a fourth tap sends nothing";
    ASSERT_EQ(flying().size(), 1u) << "it draws a bullet nobody asked for";
    EXPECT_TRUE(flying()[0]->getBFake());
    EXPECT_EQ(flying()[0]->getBID(), "");
    // The label and the balance part here: the seat shows 998 while Info::MONEY keeps 1000,
    // because no server answer has confirmed the shot.
    EXPECT_EQ(seat(0)->getPMoney(), 1000 - 2) << "the shot's cost comes off the label only";
    EXPECT_EQ(Info::MONEY, 1000);
}

TEST_F(RoomShotsTest, ShotsDroppedOnTheWayBackFromTheBackgroundAreNotWaitedFor)
{
    openSeated(0);
    wait(1.3f);
    finger.down(Vec2{200, 800});
    // Caps the loop at 120 frames, so a counter that never reaches three fails the assertion below
    // instead of hanging the test.
    int frames = 0;
    while (room->shots().getPendingFire() < 3 && frames++ < 120) step();
    ASSERT_EQ(room->shots().getPendingFire(), 3);
    ASSERT_EQ(queuedRequests(), 1u) << "the third shot still waits for its turn";
    // Two requests are on the wire and one is queued. Dropping the queued one must also take it
    // off the pending count, 3 - 1 = 2, or the room would wait for an answer that cannot come.
    GameTransition::getInstance()->clearRequests();
    EXPECT_EQ(room->shots().getPendingFire(), 2);
    // The finger is still down, so the next shot comes due within this time. With two pending it
    // is a real request, which gives 2 sent + 1 new = 3.
    wait(0.3f);
    EXPECT_EQ(shotsAsked(), 3) << "the next shot is asked for instead of drawn";
    EXPECT_TRUE(flying().empty());
    finger.up(Vec2{200, 800});

    // Requests the room did not count never take the counter below zero.
    answerShots();
    wait(0.5f);
    // These requests go straight to the connector, past the room's own count. Clearing four of
    // them with nothing pending would give -4 if the counter were not held at zero.
    for (int i = 0; i < 4; ++i) Connector::getInstance()->sendQueue("game.fire", ParamObject::create());
    GameTransition::getInstance()->clearRequests();
    EXPECT_EQ(room->shots().getPendingFire(), 0);
}

TEST_F(RoomShotsTest, ATouchTheSystemCancelsStopsTheCannon)
{
    openSeated(0);
    wait(1.3f);
    finger.down(Vec2{200, 800});
    wait(0.3f);
    finger.cancel();
    EXPECT_FALSE(room->shots().isTouchHeld());
    // Taken after the cancel, so shots fired while the finger was down do not matter. The second
    // that follows would hold four more shots at 0.23 s each.
    const int asked = shotsAsked();
    wait(1);
    EXPECT_EQ(shotsAsked(), asked);
}

TEST_F(RoomShotsTest, AChallengeCannonFiresOnlyWhilePlaying)
{
    // Mode 1 is the challenge room; 0 is quick play and 2 is free play. Before "start" a tap must
    // neither send a request nor fall back to a local bullet.
    openSeated(1, 0, 0);
    wait(1.3f);
    press(Vec2{200, 800});
    wait(0.3f);
    EXPECT_EQ(shotsAsked(), 0);
    EXPECT_TRUE(flying().empty()) << "nothing drawn either";
    deliver("start", R"({"time": 90000})");
    wait(1.4f);
    press(Vec2{200, 800});
    wait(0.3f);
    EXPECT_EQ(shotsAsked(), 1);
}

// The answer alone makes the bullet fly, so no tap is needed here. Which balance it sets depends
// on the mode: quick play and challenge take "money", free play takes "gold" and ignores "money".
TEST_F(RoomShotsTest, TheAnswerToAShotSetsTheMoneyAndFiresTheBullet)
{
    // In the second case 4294967301 is 2^32 + 5, so 5 remains. The challenge label joins bullets
    // left and money earned, 37 and 250, which come from their own fields and not from "money".
    const struct {
        int mode;
        const char* answer;
        int money, gold;
        std::string label; // the money label (quick and free play) or the two challenge labels
    } cases[] = {
        {0, R"("money": 12000, "gold": 7)", 12000, 5000, "12K"},
        {0, R"("money": 4294967301)", 5, 5000, "5"}, // the low 32 bits
        {2, R"("money": 1, "gold": 12000)", 1000, 12000, "12K"},
        {1, R"("money": 800, "cl_money": 250, "cl_amount_bullet": 37)", 800, 5000, "37/250"},
    };
    for (const auto& c : cases) {
        // The balances are static and outlive a room, so each case sets them before the seat is
        // opened. A value that the mode must not touch then shows as its starting 1000 or 5000.
        Info::MONEY = 1000;
        Info::GOLD = 5000;
        openSeated(c.mode);
        deliver("fire", std::string(R"({"bullet_id": "b7", "seat": 0, "speed": {"vx": 360, "vy": 900}, "coin": 2,
            "player": "me", "gun_id": 1, )") + c.answer + "}");
        EXPECT_EQ(Info::MONEY, c.money) << c.answer;
        EXPECT_EQ(Info::GOLD, c.gold) << c.answer;
        if (c.mode == 1)
            EXPECT_EQ(seat(0)->getPMoneyRemainTD()->getString() + "/" + seat(0)->getPMoneyEarnTD()->getString(), c.label);
        else
            EXPECT_EQ(seat(0)->getPMoneyString()->getString(), c.label) << c.answer;
        ASSERT_EQ(flying().size(), 1u);
        Bullet* bullet = flying()[0];
        EXPECT_EQ(bullet->getBID(), "b7");
        // Holds the number of the seat that fired, not a yes or no: 0 here, and 2 for a bullet of
        // the player in seat 2.
        EXPECT_EQ(bullet->getBSelf(), 0);
        EXPECT_FALSE(bullet->getBFake());
        // The bullet's direction is the unit vector from the gun to the point sent in "speed", so
        // the difference is divided by its length before comparing.
        const Vec2 aim = Vec2{360, 900} - seat(0)->gunOrigin();
        EXPECT_NEAR(bullet->getDirection().x, aim.x / aim.length(), 1e-4f);
    }
}

TEST_F(RoomShotsTest, ARefusedShotSoundsEmptyAndFiresNothing)
{
    openSeated(0);
    wait(1.3f);
    press(Vec2{200, 800});
    wait(0.3f);
    ASSERT_EQ(room->shots().getPendingFire(), 1);
    // A refusal is an answer too: it takes the pending count from 1 to 0, so refused shots do not
    // add up to the limit of three. The toast text is read from the key exactly as spelled here.
    deliver("fire", R"({"success": false, "messsage": "Bạn không đủ tiền để bắn, hãy nạp thêm!"})");
    EXPECT_EQ(room->shots().getPendingFire(), 0);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(soundCount("res/effect/hetdan.mp3"), 1);
    ASSERT_EQ(traced("toast").size(), 1u);
    EXPECT_STREQ(traced("toast")[0]["text"].GetString(), "Bạn không đủ tiền để bắn, hãy nạp thêm!");
}

TEST_F(RoomShotsTest, EachGunSoundsItsOwnShot)
{
    openSeated(0);
    // Sound names count from 0 and gun ids from 1, so id 3 plays gun_2. Id 9 is no known gun and
    // falls back to the first sound.
    const struct {
        int gunId;
        const char* sound;
    } guns[] = {{1, "gun_0"}, {2, "gun_1"}, {3, "gun_2"}, {4, "gun_3"}, {5, "gun_4"}, {6, "gun_5"}, {9, "gun_0"}};
    for (const auto& gun : guns) {
        const std::string path = std::string("res/effect/") + gun.sound + ".mp3";
        // Counted anew for each gun, because gun_0 is played twice in this table, for ids 1 and 9.
        const int before = soundCount(path);
        deliver("fire", R"({"bullet_id": "b", "seat": 0, "money": 1, "speed": {"vx": 1, "vy": 900}, "gun_id": )"
            + std::to_string(gun.gunId) + "}");
        EXPECT_EQ(soundCount(path), before + 1) << gun.gunId;
        wait(0.8f);
    }
}

TEST_F(RoomShotsTest, AShotAtALockedFishGoesWhereTheFishIsOrNowhere)
{
    openSeated(0);
    deliver("new_fish_enter", fishAt("f1", 3, 500));
    step(); // the fish takes its place
    const Vec2 at = fish("f1")->getPosition();
    // The point (10, 10) lies near the room's corner, far from the fish at about (350, 640). The
    // fish named in "extras" therefore has to override the point for the direction to match.
    deliver("fire", R"({"bullet_id": "b1", "seat": 0, "money": 1, "speed": {"vx": 10, "vy": 10}, "gun_id": 1,
        "extras": {"fish_id": "f1"}})");
    ASSERT_EQ(flying().size(), 1u);
    const Vec2 aim = at - seat(0)->gunOrigin();
    EXPECT_NEAR(flying()[0]->getDirection().y, aim.y / aim.length(), 0.01f) << "at the fish, not at the point";
    // Bullet b1 is still in the air, so a count of 1 afterwards means that b2 was not fired at
    // all, not even towards its point.
    deliver("fire", R"({"bullet_id": "b2", "seat": 0, "money": 1, "speed": {"vx": 10, "vy": 10}, "gun_id": 1,
        "extras": {"fish_id": "gone"}})");
    EXPECT_EQ(flying().size(), 1u) << "no bullet for a fish that left";
}

TEST_F(RoomShotsTest, AnotherPlayersShotFliesSilentlyAndLeavesTheOwnMoney)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 2, "player": {"name": "bo", "gun_id": 1, "money": 50}})");
    // Taken before the other player's shot, so the comparison shows that this shot alone made no
    // sound.
    const int gunSounds = soundCount("res/effect/gun_0.mp3");
    deliver("player_fire", R"({"bullet_id": "x1", "seat": 2, "money": 48, "speed": {"vx": 300, "vy": 300},
        "coin": 2, "player": "bo", "cl_money": 0, "cl_amount_bullet": 0})");
    ASSERT_EQ(flying().size(), 1u);
    EXPECT_EQ(flying()[0]->getBSelf(), 2);
    EXPECT_EQ(seat(2)->getPMoney(), 48);
    EXPECT_EQ(Info::MONEY, 1000);
    EXPECT_EQ(soundCount("res/effect/gun_0.mp3"), gunSounds);
    deliver("player_fire", R"({"bullet_id": "x2", "seat": 3, "money": 1, "speed": {"vx": 1, "vy": 1}})");
    EXPECT_EQ(flying().size(), 1u) << "an empty seat fires nothing";
}

// Both shots hit, sound and make the fish flash alike. The difference is the report: only a
// confirmed bullet of the local player sends "fire_hit", so one hit is not claimed by every client
// in the room.
TEST_F(RoomShotsTest, OnlyTheOwnConfirmedBulletsReportTheirHits)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "bo", "gun_id": 1}})");
    wait(1.4f); // the guns slide in
    const struct {
        const char* command;
        int seat;
        bool reports;
    } shots[] = {{"fire", 0, true}, {"player_fire", 1, false}};
    int fishNumber = 0;
    for (const auto& shot : shots) {
        const std::string uid = "f" + std::to_string(++fishNumber);
        deliver("new_fish_enter", fishAt(uid, 1, 500));
        step(); // the fish takes its place
        // The shot is aimed at the place where the fish is now, so the bullet meets it within the
        // 90 frames allowed below.
        const Vec2 at = fish(uid)->getPosition();
        char body[200];
        std::snprintf(body, sizeof body,
                      R"({"bullet_id": "b%d", "seat": %d, "money": 1, "speed": {"vx": %.1f, "vy": %.1f}, "gun_id": 1})",
                      fishNumber, shot.seat, at.x, at.y);
        deliver(shot.command, body);
        // at() throws if no bullet flies, where [] would read past the end. The bullet of the
        // previous round has burst by now, so the first one in flight is the new one.
        Bullet* bullet = flying().at(0);
        const int hits = soundCount("res/effect/bantrung_2.mp3");
        for (int frame = 0; frame < 90 && bullet->getBShoot(); ++frame) step();
        EXPECT_FALSE(bullet->getBShoot()) << shot.command << ": the bullet burst";
        EXPECT_EQ(soundCount("res/effect/bantrung_2.mp3"), hits + 1) << shot.command;
        step(2);
        EXPECT_LT(fish(uid)->getBody()->getColor().r, 255) << "the fish flashes";
        wait(1);
    }
    ASSERT_EQ(sentCount("fire_hit"), 1) << "other players' bullets report nothing";
    for (const Sent& request : sent()) {
        if (request.command != "fire_hit") continue;
        EXPECT_STREQ(request.body["bullet_id"].GetString(), "b1");
        EXPECT_STREQ(request.body["fish_id"].GetString(), "f1");
        // The signature is the MD5 of the bullet id, the fish id and a fixed suffix, joined in
        // that order with nothing between them. Another order gives another hash.
        EXPECT_EQ(request.body["sign"].GetString(), md5("b1f1k3y"));
    }

    // A local shot nobody asked for bursts without a report.
    deliver("new_fish_enter", fishAt("f3", 1, 500));
    wait(1.3f);
    const int hits = soundCount("res/effect/bantrung_2.mp3");
    // The first three taps only send requests, which stay unanswered. The fourth is past the limit
    // and draws the local bullet, so exactly one more burst is heard and the report count stays at
    // 1.
    for (int tap = 0; tap < 4; ++tap) {
        press(fish("f3")->getPosition());
        wait(0.3f);
    }
    wait(1);
    EXPECT_EQ(room->shots().getPendingFire(), 3);
    EXPECT_EQ(soundCount("res/effect/bantrung_2.mp3"), hits + 1) << "the local shot burst on the fish";
    EXPECT_EQ(sentCount("fire_hit"), 1);
}

// "money" is the new balance and "delta_money" the prize, used for the coin label and the panel.
// From 1000 the balance goes to 6000 because the message says so.
TEST_F(RoomShotsTest, AKillPaysTheShooterAndSendsTheFishToItsCannon)
{
    const struct {
        int type;
        const char* sound;
        bool panel;
        const char* banner;
    } kinds[] = {{3, "andiem", false, ""}, {15, "antienca", true, "antiencavang.png"},
                 {16, "antienca", true, "ancathantai.png"}};
    openSeated(0);
    int number = 0;
    for (const auto& kind : kinds) {
        const std::string uid = "k" + std::to_string(++number);
        deliver("new_fish_enter", fishAt(uid, kind.type, 500));
        step(); // the fish takes its place
        // Holds the fish after the room has let go of it; the checks on its parent and position
        // below would otherwise read a freed node.
        engine::RefPtr<EnemyFishNode> killed = fish(uid);
        const Vec2 diedAt = killed->getPosition();
        const std::string path = std::string("res/effect/") + kind.sound + ".mp3";
        const int sounds = soundCount(path);
        const std::size_t children = room->getChildrenCount();
        deliver("fish_dead", R"({"fish_dead": true, "fish_id": ")" + uid + R"(", "bullet_id": "b", "seat": 0,
            "delta_money": 5000, "money": 6000, "name": "me", "cl_money": 0, "cl_amount_bullet": 0})");
        EXPECT_EQ(Info::MONEY, 6000);
        EXPECT_EQ(seat(0)->getPMoney(), 6000);
        EXPECT_EQ(soundCount(path), sounds + 1) << kind.type;
        EXPECT_TRUE(killed->getFDead());
        EXPECT_EQ(room->kills().getEffectPanel().layer->isVisible(), kind.panel) << kind.type;
        if (kind.panel) {
            EXPECT_EQ(room->kills().getEffectPanel().payout->getString(), "5000");
            // rfind with start 0 can match only at the beginning, so this asks whether the text
            // starts with "Me".
            EXPECT_EQ(room->kills().getEffectPanel().name->getString().rfind("Me", 0), 0u) << "the catcher's title";
        }
        ASSERT_EQ(room->getChildrenCount(), children + 1) << "the coin label";
        // The room's children are of mixed types, so the label is searched for by type and text.
        // It stays null when none matches, which the assertion below catches before it is used.
        engine::Label* coins = nullptr;
        for (engine::Node* child : room->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "+5000") coins = label;
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->getLocalZOrder(), 4);
        EXPECT_EQ(coins->getPosition(), diedAt);
        wait(1.35f);
        EXPECT_EQ(killed->getParent(), nullptr) << "caught and carried to the cannon";
        EXPECT_EQ(killed->getPosition(), seat(0)->getPosition());
        // Lets the effects of this kill run out, since the next round's coin label has the same
        // text, "+5000".
        wait(5);
    }

    // Another seat's kill, and a kill of a fish already gone: balances and labels only.
    deliver("new_player_enter", R"({"seat": 1, "player": {"name": "bo", "gun_id": 1}})");
    deliver("fish_dead", R"({"fish_id": "gone", "seat": 1, "delta_money": 10, "money": 77})");
    EXPECT_EQ(seat(1)->getPMoney(), 77);
    EXPECT_EQ(Info::MONEY, 6000);
    deliver("fish_dead", R"({"fish_id": "gone", "seat": 0, "delta_money": 10, "money": 6010})");
    EXPECT_EQ(Info::MONEY, 6010);
    EXPECT_EQ(seat(0)->getPMoney(), 6010);
}

TEST_F(RoomShotsTest, FreePlayKillsPayGold)
{
    openSeated(2);
    deliver("new_fish_enter", fishAt("g", 16, 500));
    // Carries both currencies with different numbers: a handler reading the money fields would
    // show a payout of 1 and set Info::MONEY to 1.
    deliver("fish_dead", R"({"fish_id": "g", "seat": 0, "delta_gold": 5000, "gold": 9000, "delta_money": 1, "money": 1})");
    EXPECT_EQ(Info::GOLD, 9000);
    EXPECT_EQ(Info::MONEY, 1000);
    EXPECT_EQ(room->kills().getEffectPanel().payout->getString(), "5000");
}

TEST_F(RoomShotsTest, GunChangesSwapTheGunOfTheirSeat)
{
    openSeated(0);
    deliver("new_player_enter", R"({"seat": 3, "player": {"name": "bo", "gun_id": 1}})");
    // A refused change names no seat and no gun, and must stay silent.
    deliver("change_gun", R"({"success": false, "messsage": "Súng không hợp lệ"})");
    EXPECT_EQ(soundCount("res/effect/chon_sung.mp3"), 0);
    tapNode(seat(0)->getAvatarButton());
    wait(0.5f);
    ASSERT_TRUE(seat(0)->isGunFanOpen());
    deliver("change_gun", R"({"success": true, "gun_id": 5, "name": "me", "seat": 0})");
    EXPECT_EQ(seat(0)->getGType(), GUN_TYPE_30);
    EXPECT_FALSE(seat(0)->isGunFanOpen()) << "the own fan closes";
    wait(0.8f);
    deliver("change_gun", R"({"success": true, "gun_id": 6, "name": "bo", "seat": 3})");
    EXPECT_EQ(seat(3)->getGType(), GUN_TYPE_60);
    // One sound for each change that took effect, the own one and the other player's; the refusal
    // adds none.
    EXPECT_EQ(soundCount("res/effect/chon_sung.mp3"), 2);
}
