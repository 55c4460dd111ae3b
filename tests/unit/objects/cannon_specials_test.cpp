/*
 * Drives one player's cannon through its specials: torpedo, laser, lock line, spears and gold
 * aura. The fixture puts a playing cannon of the player's own on the scene; the tests then call
 * the methods that arm, fire or clear a special, step frames, and read back the state and the
 * sprites' visibility, rotation and scale. For the torpedo the current state decides what a call
 * does, so the order of calls is part of what is tested. Angles are in degrees and grow clockwise,
 * with 0 pointing right and -90 up.
 */
#include "objects/UserNode.h"

#include "unit/objects/ObjectTestSupport.h"

#include <string>
#include <vector>

using engine::Vec2;

class CannonSpecialsTest : public engine::testing::ObjectTest {
protected:
    void SetUp() override
    {
        // The base set-up loads the room's sprite sheets and opens the trace that soundsPlayed
        // reads, so it runs before the node is created.
        ObjectTest::SetUp();
        UserNode::Spec spec;
        spec.userName = "me";
        spec.state = UserNode::PS_PLAYING;
        spec.isSelf = true;
        node = UserNode::createUserNode(spec);
        scene->addChild(node, 18, 100);
        step(80);
    }

    UserNode* node = nullptr;
};

TEST_F(CannonSpecialsTest, TheTorpedoLauncherArmsOnlyFromPlayAndFiresOnlyWhenArmed)
{
    node->shootTorpedo();
    EXPECT_EQ(node->getGState(), UserNode::PS_PLAYING) << "not armed: nothing to fire";
    node->setGState(UserNode::PS_WAITING);
    node->setTorpedo();
    EXPECT_EQ(node->getGState(), UserNode::PS_WAITING) << "only a playing cannon arms";
    EXPECT_FALSE(node->getLauncher()->isVisible());

    node->setGState(UserNode::PS_PLAYING);
    node->getGunMain()->setRotation(-30);
    node->setTorpedo();
    EXPECT_EQ(node->getGState(), UserNode::PS_TORPEDO_ARMED);
    EXPECT_TRUE(node->getLauncher()->isVisible());
    // The launcher stands at the gun's angle plus 90 degrees: -30 + 90 = 60.
    EXPECT_FLOAT_EQ(node->getLauncher()->getRotation(), 60);
    node->shootTorpedo();
    EXPECT_EQ(node->getGState(), UserNode::PS_TORPEDO_FIRED);
    EXPECT_FALSE(node->getLauncher()->isVisible());
    node->shootTorpedo();
    EXPECT_EQ(node->getGState(), UserNode::PS_TORPEDO_FIRED);
}

TEST_F(CannonSpecialsTest, TheLaserSweepsWhileArmedAndFiresWhereAimed)
{
    node->setKamejoko();
    EXPECT_EQ(node->getGState(), UserNode::PS_LASER_ARMED);
    EXPECT_TRUE(node->getLaser()->isVisible());
    EXPECT_FLOAT_EQ(node->getGunMain()->getRotation(), -90);
    step(120);
    EXPECT_NEAR(node->getGunMain()->getRotation(), 0, 0.01f) << "swept to the side in 2 s";
    EXPECT_NEAR(node->getLaser()->getRotation(), 0, 0.01f);
    node->setKamejoko();
    EXPECT_EQ(node->getGState(), UserNode::PS_LASER_ARMED) << "arming again changes nothing";

    EXPECT_TRUE(soundsPlayed().empty()) << "arming is silent";
    // Seen from the gun at (50, 50) the target is 400 right and 400 up, hence -45. Gun, beam and
    // muzzle glow must all take that angle, whatever the sweep had reached.
    node->shootKamejoko(Vec2{450, 450});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"res/effect/laze.mp3"});
    EXPECT_EQ(node->getGState(), UserNode::PS_LASER_FIRING);
    EXPECT_NEAR(node->getGunMain()->getRotation(), -45, 1e-3f);
    EXPECT_NEAR(node->getLaser()->getRotation(), -45, 1e-3f);
    EXPECT_NEAR(node->getMuzzleGlow()->getRotation(), -45, 1e-3f);
    EXPECT_TRUE(node->getLaserParticles()->isActive());
    // The sweep covered 90 degrees in 120 frames, so if it were still running it would turn the
    // gun 22.5 degrees in these 30.
    step(30);
    EXPECT_NEAR(node->getGunMain()->getRotation(), -45, 1e-3f) << "the sweep stopped";

    node->unsetKamejoko();
    EXPECT_EQ(node->getGState(), UserNode::PS_PLAYING);
    EXPECT_FALSE(node->getLaser()->isVisible());
    EXPECT_FALSE(node->getLaserParticles()->isActive());
}

TEST_F(CannonSpecialsTest, TheLaserStartsPastTheMuzzleAndCrossesTheSea)
{
    const float gunWidth = node->getGunMain()->getContentSize().width;
    // Fired straight from play, with no arming first: the aim has to come from the point given.
    node->shootKamejoko(Vec2{360, 640});
    engine::Sprite* laser = node->getLaser();
    // The beam's ends are taken from its quad, at half its height so that they lie on the centre
    // line, and moved to world space to be compared with the gun's origin.
    const engine::Quad beam = laser->getLocalQuad();
    const float middle = laser->getContentSize().height / 2;
    const Vec2 nearEnd = laser->convertToWorldSpace(Vec2{beam.bl.position.x, middle});
    const Vec2 farEnd = laser->convertToWorldSpace(Vec2{beam.br.position.x, middle});
    // What remains after one gun width is the gap past the muzzle. For a gun 100 wide, the beam
    // would have to start between 100 and 125 from the origin.
    const float fromMuzzle = (nearEnd - node->gunOrigin()).length() - gunWidth;
    EXPECT_GE(fromMuzzle, 0) << "the beam covers neither the cannon nor the avatar";
    EXPECT_LE(fromMuzzle, gunWidth / 4) << "it starts just past the muzzle";
    EXPECT_TRUE(farEnd.x > 720 || farEnd.y > 1280) << "it runs across the sea, to " << farEnd.x << ", " << farEnd.y;
    const Vec2 along = (farEnd - nearEnd).getNormalized();
    const Vec2 aimed = (Vec2{360, 640} - node->gunOrigin()).getNormalized();
    EXPECT_NEAR(along.x, aimed.x, 1e-3f);
    EXPECT_NEAR(along.y, aimed.y, 1e-3f);
}

TEST_F(CannonSpecialsTest, TheLockLineSpreadsItsDotsToTheFish)
{
    node->setGState(UserNode::PS_LOCK_TARGET);
    node->setLockTarget(Vec2{50 + 480, 50}); // 480 points to the right of the gun
    EXPECT_NEAR(node->getGunMain()->getRotation(), 0, 1e-4f);
    for (int i = 0; i < UserNode::kLockDots; ++i) {
        engine::Sprite* dot = node->getLockDot(i);
        EXPECT_TRUE(dot->isVisible()) << i;
        // The anchor moves by two for each dot: 0, -2, -4 and so on. Anchors count in the sprite's
        // own size, so each dot is drawn two of its widths further along the line than the one
        // before.
        EXPECT_NEAR(dot->getAnchorPoint().x, -2.0f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_NEAR(dot->getRotation(), 0, 1e-4f) << i;
    }
    EXPECT_EQ(node->getGState(), UserNode::PS_LOCK_TARGET);
    node->unsetLockTarget();
    EXPECT_EQ(node->getGState(), UserNode::PS_PLAYING);
    for (int i = 0; i < UserNode::kLockDots; ++i) EXPECT_FALSE(node->getLockDot(i)->isVisible()) << i;
    EXPECT_EQ(node->getLockDot(10), nullptr);
}

TEST_F(CannonSpecialsTest, SpearsReachTheFishAndDrawBack)
{
    // 240 across and 320 up is a 3-4-5 triangle, and atan(320 / 240) = 53.13 degrees, negative
    // because the spear points up.
    node->shootTrap(Vec2{50 + 240, 50 + 320}, 3); // 400 points away
    engine::Node* spear = node->getSpear(3);
    EXPECT_TRUE(spear->isVisible());
    EXPECT_NEAR(spear->getRotation(), -53.130102f, 1e-3f);
    step(12);
    EXPECT_FLOAT_EQ(spear->getScale(), 0.5f);
    EXPECT_FALSE(node->getSpear(2)->isVisible());

    for (int index : {-1, 10}) node->shootTrap(Vec2{300, 300}, index); // no such spear: nothing

    node->unsetTrap();
    // 47 frames are 0.783 s, one short of the 48 that make 0.8 s. The 32 after them leave about
    // half a second to shrink to nothing and hide.
    step(47);
    EXPECT_FLOAT_EQ(spear->getScale(), 0.5f) << "it holds for 0.8 s";
    step(32);
    EXPECT_FLOAT_EQ(spear->getScale(), 0);
    EXPECT_FALSE(spear->isVisible());
}

TEST_F(CannonSpecialsTest, TheGoldAuraTurnsUntilTheBoostEnds)
{
    EXPECT_FALSE(node->getRainbow()->isVisible());
    node->setEffectGold();
    EXPECT_TRUE(node->getRainbow()->isVisible());
    EXPECT_TRUE(node->getAura()->isVisible());
    step(60);
    EXPECT_NEAR(node->getAura()->getRotation(), 24, 1e-3f);
    EXPECT_GT(node->getRainbow()->getNumberOfRunningActions(), 0u);
    node->unEffectGold();
    EXPECT_FALSE(node->getRainbow()->isVisible());
    EXPECT_FALSE(node->getAura()->isVisible());
    // Hiding alone is not enough: an action left running would go on turning a sprite that is not
    // drawn.
    EXPECT_EQ(node->getAura()->getNumberOfRunningActions(), 0u);
}
