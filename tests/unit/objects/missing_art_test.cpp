// The room's objects with none of their sprite sheets loaded: every picture is missing, every
// object is still built, moves, shoots and animates, and nothing reads outside what exists.

#include "objects/BulletRing.h"
#include "objects/EnemyFishNode.h"
#include "objects/ScreenShake.h"
#include "objects/Torpedo.h"
#include "objects/UserNode.h"

#include "support/EngineTest.h"

#include "engine/base/Log.h"

#include "net/Connector.h"

using engine::Vec2;

namespace {
void quiet(engine::LogLevel, const std::string&) {}
} // namespace

// Silences the log for the length of each test, since missing pictures are expected here, and sets
// up the connector the objects may talk to.
class MissingArtTest : public engine::testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _previous = engine::setLogSink(quiet);
        Connector::getInstance()->initServer();
    }
    void TearDown() override
    {
        engine::setLogSink(_previous);
        EngineTest::TearDown();
    }

private:
    engine::LogSink _previous = nullptr;
};

TEST_F(MissingArtTest, ObjectsWithoutPicturesStillPlay)
{
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    BulletRing ring(layer, 4);

    EnemyFishNode::Spec spec;
    spec.kind = EnemyFishNode::FISH_6;
    spec.path = {{100, 100, 0}, {110, 100, 0}, {120, 100, 0}};
    // Held by a RefPtr because the fish leaves the scene when its path ends, and the test still
    // asks it for its parent afterwards. The seat below is held for the same reason.
    engine::RefPtr<EnemyFishNode> fish = EnemyFishNode::create(spec);
    scene->addChild(fish);

    UserNode::Spec seat;
    seat.state = UserNode::PS_PLAYING;
    seat.isSelf = true;
    engine::RefPtr<UserNode> node = UserNode::createUserNode(seat);
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    Torpedo* torpedo = Torpedo::createTorpedo(Vec2{1, 0}, 15, "");
    scene->addChild(torpedo);

    // Long enough for the fish to finish its three-point path and for the seat's gun to slide into
    // place, which has to happen before the shots.
    step(80);
    EXPECT_EQ(fish->getParent(), nullptr) << "its short path ended";
    node->shoot(ring, 0, false, Vec2{300, 300}, "b");
    EXPECT_TRUE(ring.bullets()[0]->getBShoot()) << "a bullet without a picture still flies";
    node->setTorpedo();
    node->shootTorpedo();
    // Set back by hand so that the next weapon starts from a playing seat, whatever state the
    // torpedo left.
    node->setGState(UserNode::PS_PLAYING);
    node->setKamejoko();
    node->shootKamejoko(Vec2{300, 300});
    node->unsetKamejoko();
    node->setEffectGold();
    node->setLockTarget(Vec2{200, 200});
    node->shootTrap(Vec2{200, 200}, 0);
    node->changeGunAction(2);
    node->userChat("emo1");
    torpedo->setPosition(360, 640);
    // Two bounces keep the flight short: at 30 points a frame the way from y 640 up to 1120 and
    // down to 160 takes about 48 frames, well within the 120 stepped below.
    torpedo->setTorpedo(Vec2{0, 1}, -90, 2, "t");
    ring.bullets()[0]->headShoot();
    scene->runAction(ScreenShake::actionWithDuration(0.2f, 5));
    step(120);
    EXPECT_FALSE(torpedo->getTShoot()) << "the torpedo flew its bounces out";
    node->leaveRoom();
    step(60);
    EXPECT_EQ(node->getParent(), nullptr);
}
