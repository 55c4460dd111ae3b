/*
 * Follows a bullet through its life: created idle, launched by setBullet, bounced off the field's
 * edges, then ended by leaving the field or by bursting into a net. Time passes only through step,
 * so positions and durations are worked out in frames of a sixtieth of a second. The fixture's
 * trace shows what was sent: leaving the field sends one request, a hit sends none. The last test
 * covers the ring that hands out a fixed set of bullets in turn.
 */
#include "objects/Bullet.h"
#include "objects/BulletRing.h"

#include "unit/objects/ObjectTestSupport.h"

#include "engine/scene/SpriteFrameCache.h"

#include <string>

using engine::Vec2;

class BulletTest : public engine::testing::ObjectTest {
protected:
    // The bullet is put in the scene but not launched; each test calls setBullet for the flight it
    // needs.
    Bullet* addBullet()
    {
        Bullet* bullet = Bullet::createBullet(false, 1, -1, Vec2{1, 1}, 3, false, "");
        scene->addChild(bullet);
        return bullet;
    }

    // Steps until the bullet stops flying, at most `limit` frames; the number of frames taken.
    int flyOut(Bullet* bullet, int limit = 600)
    {
        // The limit keeps a bullet that never stops from hanging the test. A result equal to the
        // limit can therefore mean that it is still flying.
        int frames = 0;
        while (bullet->getBShoot() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    // Compares with the frame cached under that name, so the sheet holding it must have been
    // loaded, which the fixture does for the bullet and net pictures.
    static bool shows(engine::Sprite* sprite, const std::string& frame)
    {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
};

TEST_F(BulletTest, ACreatedBulletWaitsAndSetBulletLaunchesIt)
{
    Bullet* bullet = addBullet();
    EXPECT_FALSE(bullet->getBShoot());
    EXPECT_FLOAT_EQ(bullet->getBRadius(), 30);
    EXPECT_TRUE(shows(bullet->getPicture(), "new_bullet_7.png"));
    EXPECT_EQ(bullet->getChildByTag(1), bullet->getPicture());
    ASSERT_NE(bullet->getChildByTag(2), nullptr);
    const Vec2 rest = bullet->getPosition();
    step(5);
    EXPECT_EQ(bullet->getPosition(), rest) << "not flying: it does not move";

    // Kind 4 shows picture 10 and net 10: the frame number is the kind plus 6, as kind 1 showed
    // picture 7 above.
    bullet->setBullet(Vec2{360, 400}, 4, true, 2, Vec2{0, 1}, -90, 3, true, "b7");
    EXPECT_TRUE(bullet->getBShoot());
    EXPECT_TRUE(bullet->isVisible());
    EXPECT_TRUE(bullet->getBFake());
    EXPECT_TRUE(bullet->getBSeek());
    EXPECT_EQ(bullet->getBSelf(), 2);
    EXPECT_EQ(bullet->getBID(), "b7");
    EXPECT_TRUE(shows(bullet->getPicture(), "new_bullet_10.png"));
    EXPECT_EQ(bullet->getNetFrame(), "new_net_10.png");
    EXPECT_EQ(bullet->getContentSize(), bullet->getPicture()->getContentSize());
    step(1);
    // One frame at 1200 points per second is 20 points, so 400 becomes 420.
    EXPECT_NEAR(bullet->getPositionY(), 420, 0.01f) << "1200 points per second";
}

TEST_F(BulletTest, AKindOutsideTheTableKeepsThePictureAndNet)
{
    Bullet* bullet = addBullet();
    bullet->setBullet(Vec2{360, 400}, 6, false, 0, Vec2{0, 1}, -90, 3, false, "a");
    // 0 and 7 lie just outside the kinds 1 to 6. The launch still happens, but the picture and net
    // of the previous kind, 6, stay.
    for (int kind : {0, 7, -1}) {
        bullet->setBullet(Vec2{360, 400}, kind, false, 0, Vec2{0, 1}, -90, 3, false, "a");
        EXPECT_TRUE(shows(bullet->getPicture(), "new_bullet_12.png")) << kind;
        EXPECT_EQ(bullet->getNetFrame(), "new_net_12.png") << kind;
    }
    Bullet* blank = Bullet::createBullet(false, 0, -1, Vec2{1, 1}, 3, false, "");
    scene->addChild(blank);
    EXPECT_EQ(blank->getPicture()->getSpriteFrame(), nullptr) << "an unknown kind has no picture";
    EXPECT_EQ(blank->getNetFrame(), "");
}

TEST_F(BulletTest, StraightUpItBouncesTwiceThenLeavesAndReports)
{
    Bullet* bullet = addBullet();
    bullet->setBullet(Vec2{360, 600}, 1, false, 0, Vec2{0, 1}, -90, 3, false, "up");

    // The top: 30 points from the edge, turned round, mirrored.
    while (bullet->getNBounce() == 3) step();
    EXPECT_EQ(bullet->getNBounce(), 2);
    // The field is 1280 high and the bullet's radius 30, so its centre stops at 1250. It is set
    // back onto that line: steps of 20 from 600 would never land on it.
    EXPECT_FLOAT_EQ(bullet->getPositionY(), 1250);
    EXPECT_EQ(bullet->getDirection(), (Vec2{0, -1}));
    // A bounce that turns the picture takes the rotation r to 180 - r: -90 becomes 270 here, and
    // 270 becomes -90 again at the bottom.
    EXPECT_FLOAT_EQ(bullet->getRotation(), 270);
    EXPECT_TRUE(bullet->getPicture()->isFlippedX());

    // The bottom.
    while (bullet->getNBounce() == 2) step();
    EXPECT_EQ(bullet->getNBounce(), 1);
    EXPECT_FLOAT_EQ(bullet->getPositionY(), 30);
    EXPECT_FLOAT_EQ(bullet->getRotation(), -90);
    EXPECT_FALSE(bullet->getPicture()->isFlippedX());

    // The top again: the last bounce turns the direction but not the picture.
    while (bullet->getNBounce() == 1) step();
    EXPECT_EQ(bullet->getNBounce(), 0);
    EXPECT_EQ(bullet->getDirection(), (Vec2{0, -1}));
    EXPECT_FLOAT_EQ(bullet->getRotation(), -90);
    EXPECT_FALSE(bullet->getPicture()->isFlippedX());

    // The final flight: 1200 points a frame, reported once it was more than 240 below the field.
    step(1);
    // With no bounces left the speed is per frame, not per second, so a single step takes it from
    // 1250 to 50.
    EXPECT_FLOAT_EQ(bullet->getPositionY(), 1250 - 1200);
    EXPECT_TRUE(bullet->getBShoot());
    // The first frame moves it from 50 to -1150; the second finds it beyond the margin, stops it
    // and sends the report.
    EXPECT_EQ(flyOut(bullet), 2);
    EXPECT_FALSE(bullet->isVisible());
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, "fire_out_of_game");
    EXPECT_STREQ(requests[0].body["bullet_id"].GetString(), "up");
    step(10);
    EXPECT_EQ(sent().size(), 1u) << "reported once";
}

TEST_F(BulletTest, WallsAndCorners)
{
    // Side walls flip the picture in y, top and bottom flip it in x. The corner cases move from
    // (700, 1270) by (12, 16) to (712, 1286), past both limits of 690 and 1250 in one frame. The
    // side wall is handled first. The bounce that brings the count to 0 changes only the
    // direction, which is why starting with two bounces gives 180 and one flip, while three give 0
    // and both.
    const struct {
        const char* what;
        Vec2 start, direction;
        int bounces;
        int bouncesAfter;
        Vec2 directionAfter;
        float rotationAfter;
        bool flippedX, flippedY;
    } cases[] = {
        {"the right wall", {700, 640}, {1, 0}, 3, 2, {-1, 0}, 180, false, true},
        {"the left wall", {20, 640}, {-1, 0}, 3, 2, {1, 0}, 180, false, true},
        {"the bottom", {360, 20}, {0, -1}, 3, 2, {0, 1}, 180, true, false},
        {"a corner uses two bounces in one frame", {700, 1270}, {0.6f, 0.8f}, 3, 1, {-0.6f, -0.8f}, 0, true, true},
        {"a corner with one bounce left stops at the first wall", {700, 1270}, {0.6f, 0.8f}, 1, 0, {-0.6f, 0.8f}, 0,
         false, false},
        {"a corner with two bounces left turns at the first wall only", {700, 1270}, {0.6f, 0.8f}, 2, 0,
         {-0.6f, -0.8f}, 180, false, true},
    };
    for (const auto& c : cases) {
        Bullet* bullet = addBullet();
        bullet->setBullet(c.start, 1, false, 0, c.direction, 0, c.bounces, false, "");
        step();
        EXPECT_EQ(bullet->getNBounce(), c.bouncesAfter) << c.what;
        EXPECT_NEAR(bullet->getDirection().x, c.directionAfter.x, 1e-6f) << c.what;
        EXPECT_NEAR(bullet->getDirection().y, c.directionAfter.y, 1e-6f) << c.what;
        EXPECT_FLOAT_EQ(bullet->getRotation(), c.rotationAfter) << c.what;
        EXPECT_EQ(bullet->getPicture()->isFlippedX(), c.flippedX) << c.what;
        EXPECT_EQ(bullet->getPicture()->isFlippedY(), c.flippedY) << c.what;
        // Takes the bullet out of the scene so that it does not fly on during the steps of later
        // cases.
        bullet->removeFromParent();
    }
}

TEST_F(BulletTest, EveryBulletReportsItsEndEvenUnconfirmedOnes)
{
    Bullet* bullet = addBullet();
    // Zero bounces starts the final flight at once: the first frame goes from x 360 to 1560, far
    // past the 720 wide field, and the second ends it.
    bullet->setBullet(Vec2{360, 640}, 2, true, 3, Vec2{1, 0}, 0, 0, false, "");
    EXPECT_LE(flyOut(bullet), 2);
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0].body["bullet_id"].GetString(), "");
}

TEST_F(BulletTest, BelowZeroBouncesItStandsStillAndKeepsItsPlace)
{
    Bullet* bullet = addBullet();
    // A negative count is a state of its own: the bullet counts as flying but never moves, bounces
    // or reports, so only an explicit reset or a hit ends it.
    bullet->setBullet(Vec2{360, 640}, 1, false, 0, Vec2{1, 0}, 0, -1, false, "x");
    step(30);
    EXPECT_EQ(bullet->getPosition(), (Vec2{360, 640}));
    EXPECT_TRUE(bullet->getBShoot());
    EXPECT_TRUE(sent().empty());
    bullet->resetBullet();
    EXPECT_FALSE(bullet->getBShoot());
    EXPECT_FALSE(bullet->isVisible());
}

TEST_F(BulletTest, QuarterFlagsFollowTheBullet)
{
    // Flags run counter-clockwise from the lower left quarter, with 1 for touching and -1 for not.
    // The radius counts: at x 350 the bullet reaches 380, across the middle at 360, so both lower
    // quarters are set.
    const struct {
        Vec2 at;
        int flags[4];
    } cases[] = {
        {{100, 100}, {1, -1, -1, -1}},
        {{600, 100}, {-1, 1, -1, -1}},
        {{600, 1200}, {-1, -1, 1, -1}},
        {{100, 1200}, {-1, -1, -1, 1}},
        {{350, 100}, {1, 1, -1, -1}},
        {{360, 640}, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        Bullet* bullet = addBullet();
        // The count of -1 holds the bullet in place while the step works out its flags.
        bullet->setBullet(c.at, 1, false, 0, Vec2{1, 0}, 0, -1, false, "");
        step();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(bullet->getQuarters().flag(k), c.flags[k]) << c.at.x << "," << c.at.y;
        bullet->removeFromParent();
    }
}

TEST_F(BulletTest, AHitBurstsIntoTheNet)
{
    Bullet* bullet = addBullet();
    bullet->setBullet(Vec2{360, 640}, 3, false, 0, Vec2{1, 0}, 0, 3, false, "n");
    step();
    bullet->headShoot();
    EXPECT_FALSE(bullet->getBShoot());
    // Clearing the quarters at once takes the burst bullet out of every quarter while its net is
    // still on show.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bullet->getQuarters().flag(k), -1);
    EXPECT_TRUE(shows(bullet->getPicture(), "new_net_9.png"));
    EXPECT_EQ(bullet->getPicture()->getOpacity(), 100);
    const Vec2 hitAt = bullet->getPosition();
    // After 15 frames, a quarter of a second, the net is at full size and still visible; four
    // frames later it is gone.
    step(15);
    EXPECT_EQ(bullet->getPosition(), hitAt) << "the net stays where the hit was";
    EXPECT_NEAR(bullet->getPicture()->getScale(), 1.2f, 0.01f);
    EXPECT_TRUE(bullet->isVisible());
    step(4);
    EXPECT_FALSE(bullet->isVisible());
    // Opacity and scale are restored at the end, since the same bullet is launched again later and
    // would otherwise start faded and enlarged.
    EXPECT_EQ(bullet->getPicture()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bullet->getPicture()->getScale(), 1.0f);
    EXPECT_TRUE(sent().empty()) << "a hit bullet never reports leaving";
}

TEST_F(BulletTest, TheRingGivesItsBulletsInTurnAndWrapsAround)
{
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    BulletRing ring(layer);
    ASSERT_EQ(ring.size(), 40u);
    EXPECT_EQ(layer->getChildrenCount(), 40u);
    for (const auto& bullet : ring.bullets()) {
        EXPECT_FALSE(bullet->isVisible());
        EXPECT_FALSE(bullet->getBShoot());
        EXPECT_EQ(bullet->getNBounce(), 3);
        EXPECT_EQ(bullet->getBSelf(), -1);
    }
    EXPECT_EQ(ring.takeNext(), ring.bullets()[0].get());
    EXPECT_EQ(ring.takeNext(), ring.bullets()[1].get());
    // An index equal to the size is valid and means that the next take wraps: it gives bullet 0
    // and leaves the index at 1.
    ring.setNextIndex(40);
    EXPECT_EQ(ring.takeNext(), ring.bullets()[0].get()) << "at the end, the first again";
    EXPECT_EQ(ring.nextIndex(), 1u);
    ring.setNextIndex(39);
    EXPECT_EQ(ring.takeNext(), ring.bullets()[39].get());
    // Taking the last bullet leaves the index at 40; the wrap to the start waits for the next
    // call.
    EXPECT_EQ(ring.nextIndex(), 40u);

    // An empty ring has nothing to wrap to and must answer null.
    BulletRing none(layer, 0);
    EXPECT_EQ(none.takeNext(), nullptr);
}
