/*
 * Flies a torpedo frame by frame and checks its path, its pictures and the moment its item is
 * reported as spent. setTorpedo arms it with a direction, an angle, a number of bounces and an
 * item id; it then bounces inside the 720 by 1280 field until the bounces run out, makes a final
 * flight and reports the id through the callback. The fixture collects those ids in spent, so a
 * test can tell when a report came and how often.
 */
#include "objects/Torpedo.h"

#include "unit/objects/ObjectTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;

class TorpedoTest : public engine::testing::ObjectTest {
protected:
    // A torpedo in the scene whose spent items are noted in `spent`.
    Torpedo* addTorpedo()
    {
        Torpedo* torpedo = Torpedo::createTorpedo(Vec2{1, 1}, 15, "");
        scene->addChild(torpedo);
        // Hidden here so that a test can see setTorpedo make it visible.
        torpedo->setVisible(false);
        torpedo->setOnSpent([this](const std::string& itemId) { spent.push_back(itemId); });
        return torpedo;
    }

    std::vector<std::string> spent;
};

TEST_F(TorpedoTest, AnIdleTorpedoWaits)
{
    Torpedo* torpedo = addTorpedo();
    EXPECT_FALSE(torpedo->getTShoot());
    EXPECT_FLOAT_EQ(torpedo->getTRadius(), 160);
    EXPECT_EQ(torpedo->getChildByTag(1), torpedo->getTip());
    EXPECT_EQ(torpedo->getChildByTag(2), torpedo->getBody());
    EXPECT_EQ(torpedo->getBody()->getPosition(), (Vec2{-90, torpedo->getContentSize().height / 2}));
    EXPECT_GT(torpedo->getBody()->getNumberOfRunningActions(), 0u) << "the drill turns all the time";
    const Vec2 rest = torpedo->getPosition();
    step(10);
    EXPECT_EQ(torpedo->getPosition(), rest);
}

TEST_F(TorpedoTest, FifteenBouncesThenItLeavesAndSaysItsItemIsSpent)
{
    Torpedo* torpedo = addTorpedo();
    torpedo->setPosition(360, 200);
    const float a = 0.7f;
    // Rotation is in clockwise degrees while the direction's angle is in counter-clockwise
    // radians, hence the minus: 0.7 becomes about -40.1.
    torpedo->setTorpedo(Vec2{std::cos(a), std::sin(a)}, -a * 57.29578f, 15, "item-42");
    EXPECT_TRUE(torpedo->isVisible());

    int frames = 0;
    // The cap of 3600 frames ends the loop if the bounces never run out.
    while (torpedo->getNBounce() > 0 && frames < 3600) {
        step();
        ++frames;
    }
    // Fifteen crossings of a field narrowed by the 160-point radius, each a fraction of a
    // second at 1800 points per second: some seconds of flight.
    EXPECT_GT(frames, 60 * 3);
    // Out of bounces it is still in flight; the item counts as spent only when the torpedo has
    // left the field.
    EXPECT_TRUE(torpedo->getTShoot());
    EXPECT_TRUE(spent.empty());

    int finalFrames = 0;
    while (torpedo->getTShoot() && finalFrames < 10) {
        step();
        ++finalFrames;
    }
    EXPECT_LE(finalFrames, 3) << "the final flight crosses the field in a frame";
    EXPECT_FALSE(torpedo->isVisible());
    EXPECT_EQ(torpedo->getNBounce(), 15) << "ready for the next item";
    EXPECT_EQ(spent, std::vector<std::string>{"item-42"});
    EXPECT_TRUE(sent().empty()) << "the room, not the torpedo, tells the server";
}

TEST_F(TorpedoTest, ItReportsOnlyOnceMoreThanTwoRadiiBeyondAnEdge)
{
    Torpedo* torpedo = addTorpedo();
    // The final flight from just inside the right edge: 1800 points a frame.
    torpedo->setPosition(700, 640);
    torpedo->setTorpedo(Vec2{1, 0}, 0, 0, "t");
    step();
    // 700 + 1800 is already far outside, but the check for leaving ran before this move, so the
    // report waits a frame.
    EXPECT_FLOAT_EQ(torpedo->getPositionX(), 2500);
    EXPECT_TRUE(spent.empty()) << "measured from where it was before the frame's move";
    step();
    EXPECT_EQ(spent, std::vector<std::string>{"t"});
    EXPECT_FALSE(torpedo->getTShoot());

    // Just past the margin and just short of it.
    for (const auto& [x, reports] : {std::pair{720 + 320.5f, true}, std::pair{720 + 319.5f, false}}) {
        Torpedo* another = addTorpedo();
        another->setPosition(x, 640);
        another->setTorpedo(Vec2{-1, 0}, 180, 0, "m");
        step();
        EXPECT_EQ(!another->getTShoot(), reports) << x;
    }
}

TEST_F(TorpedoTest, WallsTurnTheTipAndMoveTheDrill)
{
    Torpedo* torpedo = addTorpedo();
    const float height = torpedo->getContentSize().height;
    const float width = torpedo->getContentSize().width;

    // Off the right wall: mirrored top to bottom, tip and drill alike.
    torpedo->setPosition(600, 640);
    torpedo->setTorpedo(Vec2{1, 0}, 0, 15, "w");
    step();
    EXPECT_EQ(torpedo->getNBounce(), 14);
    // At 600 it was already past 560, the centre's limit of one radius from the wall, so it is put
    // back there.
    EXPECT_FLOAT_EQ(torpedo->getPositionX(), 720 - 160);
    EXPECT_TRUE(torpedo->getTip()->isFlippedY());
    EXPECT_TRUE(torpedo->getBody()->isFlippedY());
    EXPECT_FLOAT_EQ(torpedo->getRotation(), 180);

    // Off the top: mirrored left to right, the drill moves to the other side, and back again.
    torpedo->setPosition(360, 1200);
    torpedo->setTorpedo(Vec2{0, 1}, -90, 15, "w");
    step();
    EXPECT_TRUE(torpedo->getTip()->isFlippedX());
    EXPECT_TRUE(torpedo->getBody()->isFlippedX());
    EXPECT_EQ(torpedo->getBody()->getPosition(), (Vec2{width + 90, height / 2}));
    // Pointing down would be 90 degrees, but the flipped tip faces the other way along its own
    // axis, so half a turn is added.
    EXPECT_FLOAT_EQ(torpedo->getRotation(), 270);
    torpedo->setPosition(360, 100);
    // It is now heading down, so below y 160 it bounces off the bottom, which undoes the flip.
    step();
    EXPECT_FALSE(torpedo->getTip()->isFlippedX());
    EXPECT_EQ(torpedo->getBody()->getPosition(), (Vec2{-90, height / 2}));

    // A corner uses two bounces in one frame.
    torpedo->setPosition(650, 1200);
    torpedo->setTorpedo(Vec2{0.6f, 0.8f}, 0, 15, "w");
    step();
    EXPECT_EQ(torpedo->getNBounce(), 13);
    EXPECT_NEAR(torpedo->getDirection().x, -0.6f, 1e-6f);
    EXPECT_NEAR(torpedo->getDirection().y, -0.8f, 1e-6f);
    EXPECT_EQ(torpedo->getPosition(), (Vec2{560, 1120}));

    // Re-arming puts the pictures back.
    torpedo->setTorpedo(Vec2{1, 0}, 0, 15, "w");
    EXPECT_FALSE(torpedo->getTip()->isFlippedX());
    EXPECT_FALSE(torpedo->getTip()->isFlippedY());
    EXPECT_FALSE(torpedo->getBody()->isFlippedY());
    EXPECT_EQ(torpedo->getBody()->getPosition(), (Vec2{-90, height / 2}));
}

TEST_F(TorpedoTest, ItsQuartersFollowItsWideCircle)
{
    Torpedo* torpedo = addTorpedo();
    torpedo->setPosition(200, 200);
    torpedo->setTorpedo(Vec2{1, 0}, 0, -1, "q");
    // One frame takes it 30 points to x 230, so its circle reaches x 390 and crosses the middle;
    // its top, at y 360, stays below the middle height of 640.
    step();
    EXPECT_EQ(torpedo->getQuarters().flag(0), 1);
    EXPECT_EQ(torpedo->getQuarters().flag(1), 1) << "160 points reach past the middle at x 360";
    EXPECT_EQ(torpedo->getQuarters().flag(2), -1);
    torpedo->resetTorpedo();
    EXPECT_EQ(torpedo->getQuarters().flag(0), -1);
}
