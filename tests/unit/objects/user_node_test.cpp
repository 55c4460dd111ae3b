/*
 * Checks a player's seat through its whole stay: its corner and turn, the gun sliding in, aiming,
 * shooting, changing guns, labels, chat pictures and leaving. Seats join the scene tagged 100 plus
 * the seat number, and their bullets come from a ring that hands out its slots in turn. The seat's
 * state decides what a call does, so aiming and shooting are ignored while it waits, and in mode 1
 * the special weapons do not exist. Animations advance through step() at sixty frames a second, so
 * the checks follow in frame order.
 */
#include "objects/UserNode.h"

#include "objects/BulletRing.h"

#include "utils/Utils.h"

#include "unit/objects/ObjectTestSupport.h"

#include <cmath>
#include <string>

using engine::Vec2;

namespace {

// The defaults describe the player's own seat in mode 0, already playing with GUN_TYPE_1; a test
// names only what differs.
UserNode::Spec seatSpec(int seat, int mode = 0, UserNode::Player_State state = UserNode::PS_PLAYING,
                        GunType gun = GUN_TYPE_1, bool isSelf = true)
{
    UserNode::Spec spec;
    spec.userName = "player" + std::to_string(seat);
    spec.seat = seat;
    spec.mode = mode;
    spec.state = state;
    spec.gun = gun;
    spec.isSelf = isSelf;
    return spec;
}

} // namespace

class UserNodeTest : public engine::testing::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The layer needs the scene from the base SetUp, and the ring needs the layer, so this
        // order is fixed.
        bulletLayer = engine::Node::create();
        scene->addChild(bulletLayer, 19);
        ring = std::make_unique<BulletRing>(bulletLayer);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the ring goes while the layer it was built on is still there.
        ring.reset();
        ObjectTest::TearDown();
    }

    // A seat added to the scene as the room adds it; its gun slides in when it plays.
    UserNode* addSeat(const UserNode::Spec& spec)
    {
        UserNode* node = UserNode::createUserNode(spec);
        scene->addChild(node, 18, 100 + spec.seat);
        return node;
    }

    // A seat already playing, its gun in place.
    UserNode* playingSeat(int seat, int mode = 0, GunType gun = GUN_TYPE_1, bool isSelf = true)
    {
        UserNode* node = addSeat(seatSpec(seat, mode, UserNode::PS_PLAYING, gun, isSelf));
        step(80);
        return node;
    }

    static bool shows(engine::Sprite* sprite, const std::string& frame)
    {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    engine::Node* bulletLayer = nullptr;
    std::unique_ptr<BulletRing> ring;
};

TEST_F(UserNodeTest, GunOriginMirrorsTheOffsetsBySeat)
{
    // Seat 0 adds the offsets of base and gun to the node: 700 + 50 + 3 = 753. Seats 1 and 2
    // subtract them in x, giving 647, and seats 2 and 3 subtract them in y, 1200 - 40 - 2 = 1158.
    // A number outside 0 to 3 yields the zero point.
    const Vec2 node{700, 1200}, gunBase{50, 40}, gun{3, 2};
    const struct {
        int seat;
        Vec2 origin;
    } cases[] = {
        {0, {753, 1242}}, {1, {647, 1242}}, {2, {647, 1158}}, {3, {753, 1158}}, {4, {0, 0}}, {-1, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(UserNode::gunOrigin(c.seat, node, gunBase, gun), c.origin) << c.seat;

    // With the base at (50, 50) and the gun at its zero point, each origin lies 50 points in from
    // the seat's corner.
    const Vec2 live[] = {{50, 50}, {670, 50}, {670, 1230}, {50, 1230}};
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(playingSeat(seat)->gunOrigin(), live[seat]) << seat;
}

TEST_F(UserNodeTest, OnlyTheFourSeatsAreBuilt)
{
    // Null is the answer to a bad seat number, so a caller must check before adding the node.
    for (int seat : {-1, 4, 100}) EXPECT_EQ(UserNode::createUserNode(seatSpec(seat)), nullptr) << seat;
}

TEST_F(UserNodeTest, SeatsSitInTheirCornersAndTheGunSlidesIn)
{
    const struct {
        Vec2 position;
        float rotation;
    } corners[] = {{{0, 0}, 0}, {{720, 0}, -90}, {{720, 1280}, -180}, {{0, 1280}, 90}};
    for (int seat = 0; seat < 4; ++seat) {
        UserNode* node = addSeat(seatSpec(seat, 0, UserNode::PS_WAITING));
        EXPECT_EQ(node->getPosition(), corners[seat].position) << seat;
        EXPECT_FLOAT_EQ(node->getRotation(), corners[seat].rotation) << seat;
        EXPECT_FLOAT_EQ(node->getAvatarClip()->getRotation(), -corners[seat].rotation) << "the avatar stays upright";
        // The waiting gun is drawn back along the diagonal by its width plus 100; 0.7071 splits
        // that distance equally between x and y.
        const float away = -(node->getGunMain()->getContentSize().width + 100) * 0.70710677f;
        EXPECT_EQ(node->getGunBase()->getPosition(), (Vec2{away, away})) << "out of sight while waiting";
        EXPECT_EQ(node->getContentSize(), node->getGunMain()->getContentSize());
    }

    UserNode* node = static_cast<UserNode*>(scene->getChildByTag(100));
    node->prepareForShooting();
    // The state changes only when the slide ends, on frame 78 or 79, so shots in the meantime are
    // still refused.
    step(77);
    EXPECT_EQ(node->getGState(), UserNode::PS_WAITING);
    step(2);
    EXPECT_EQ(node->getGState(), UserNode::PS_PLAYING);
    EXPECT_EQ(node->getGunBase()->getPosition(), (Vec2{50, 50}));
}

TEST_F(UserNodeTest, ChallengeSeatsHaveTheirOwnBasesAndNoSpecialWeapons)
{
    const char* bases[] = {"shooting_base2.png", "shooting_base3.png", "shooting_base4.png", "shooting_base5.png"};
    for (int seat = 0; seat < 4; ++seat) {
        UserNode* challenge = addSeat(seatSpec(seat, 1));
        EXPECT_TRUE(shows(challenge->getBase(), bases[seat])) << seat;
        ASSERT_NE(challenge->getStar(), nullptr);
        EXPECT_FALSE(challenge->getStar()->isVisible());
        EXPECT_FALSE(challenge->getGem()->isVisible());
        EXPECT_FLOAT_EQ(challenge->getGem()->getRotation(), 90);
        // The special weapons are null here, so code that reaches for them on a challenge seat
        // must check first.
        EXPECT_EQ(challenge->getLaser(), nullptr);
        EXPECT_EQ(challenge->getLauncher(), nullptr);
        EXPECT_EQ(challenge->getSpear(0), nullptr);
        challenge->removeFromParent();
    }
    for (int mode : {0, 2}) {
        UserNode* money = addSeat(seatSpec(1, mode));
        EXPECT_TRUE(shows(money->getBase(), "shooting_base.png")) << mode;
        EXPECT_EQ(money->getStar(), nullptr);
        EXPECT_NE(money->getLaser(), nullptr);
        EXPECT_NE(money->getLauncher(), nullptr);
        EXPECT_NE(money->getSpear(9), nullptr);
        EXPECT_NE(money->getLockDot(9), nullptr);
        money->removeFromParent();
    }
    EXPECT_EQ(addSeat(seatSpec(0, 0))->getPMoneyString()->getTextColor(), (engine::Color4B{0, 254, 104, 255}));
    EXPECT_EQ(addSeat(seatSpec(1, 2))->getPMoneyString()->getTextColor(), engine::Color4B::WHITE)
        << "gold play keeps the label's own colour";
}

TEST_F(UserNodeTest, ChallengeSeatsIgnoreEverySpecialOperation)
{
    // These calls work on weapons a challenge seat lacks; they must return without touching them
    // or the state.
    UserNode* node = playingSeat(0, 1);
    node->setKamejoko();
    node->setTorpedo();
    node->shootTorpedo();
    node->setEffectGold();
    node->shootTrap(Vec2{300, 300}, 2);
    node->setLockTarget(Vec2{300, 300});
    node->unsetTrap();
    node->unEffectGold();
    node->shootKamejoko(Vec2{300, 300});
    EXPECT_EQ(node->getGState(), UserNode::PS_PLAYING);
    // Seen from PS_PLAYING, a call that put the seat back to playing would go unnoticed, so the
    // last two start from another state.
    node->setGState(UserNode::PS_LOCK_TARGET);
    node->unsetLockTarget();
    node->unsetKamejoko();
    EXPECT_EQ(node->getGState(), UserNode::PS_LOCK_TARGET);
}

TEST_F(UserNodeTest, AimingTurnsTheGunFromItsOrigin)
{
    UserNode* seat1 = playingSeat(1);
    seat1->rotateGun(Vec2{670, 600}); // straight above the gun: 90 degrees less the seat's -90
    EXPECT_NEAR(seat1->getGunMain()->getRotation(), 0, 1e-4f);
    EXPECT_NEAR(seat1->getMuzzleGlow()->getRotation(), 0, 1e-4f);

    UserNode* seat0 = playingSeat(0);
    // (150, 150) is 100 right and 100 up from the gun at (50, 50); upward angles are negative,
    // hence -45.
    seat0->rotateGun(Vec2{150, 150});
    EXPECT_NEAR(seat0->getGunMain()->getRotation(), -45, 1e-4f);
    seat0->rotateGun(Vec2{50, 500});
    EXPECT_NEAR(seat0->getGunMain()->getRotation(), -90, 1e-4f);

    seat0->setGState(UserNode::PS_WAITING);
    // A gun that still aimed would turn to 0, as this point lies straight to the right.
    seat0->rotateGun(Vec2{500, 50});
    EXPECT_NEAR(seat0->getGunMain()->getRotation(), -90, 1e-4f) << "only a playing seat aims";
}

TEST_F(UserNodeTest, AShotArmsTheNextBulletFromTheMuzzle)
{
    UserNode* node = playingSeat(2, 0, GUN_TYPE_15);
    const Vec2 target{370, 830}; // 300 left and 400 down from the gun at (670, 1230)
    node->shoot(*ring, 2, false, target, "b1");
    Bullet* bullet = ring->bullets()[0].get();
    ASSERT_TRUE(bullet->getBShoot());
    // (-300, -400) is 500 long, so its unit vector is (-0.6, -0.8).
    const Vec2 direction{-0.6f, -0.8f};
    // The bullet starts one gun width plus 20 points from the gun's origin, along the line of
    // fire.
    const float reach = node->getGunMain()->getContentSize().width + 20;
    EXPECT_NEAR(bullet->getPositionX(), 670 + direction.x * reach, 1e-3f);
    EXPECT_NEAR(bullet->getPositionY(), 1230 + direction.y * reach, 1e-3f);
    EXPECT_NEAR(bullet->getDirection().x, -0.6f, 1e-6f);
    // atan2 gives about -126.9 degrees, so the bullet stands at 126.9. The gun, checked further
    // down, has 180 more, because its seat is turned by -180.
    EXPECT_NEAR(bullet->getRotation(), -std::atan2(-0.8f, -0.6f) * 57.29578f, 1e-3f);
    EXPECT_EQ(bullet->getNBounce(), 3);
    EXPECT_FALSE(bullet->getBSeek());
    EXPECT_FALSE(bullet->getBFake());
    EXPECT_EQ(bullet->getBSelf(), 2);
    EXPECT_EQ(bullet->getBID(), "b1");
    EXPECT_EQ(bullet->getNetFrame(), "new_net_10.png") << "gun 15 fires bullet kind 4";
    EXPECT_EQ(ring->nextIndex(), 1u);
    EXPECT_NEAR(node->getGunMain()->getRotation(), -std::atan2(-0.8f, -0.6f) * 57.29578f + 180, 1e-3f)
        << "the gun turned to the target first";
    EXPECT_TRUE(node->getMuzzleGlow()->isVisible());
    step(2);
    EXPECT_LT(node->getGunMain()->getScale(), 1.0f) << "the recoil";
    step(2);
    EXPECT_FALSE(node->getMuzzleGlow()->isVisible());
    step(10);
    EXPECT_FLOAT_EQ(node->getGunMain()->getScale(), 1.0f);
}

TEST_F(UserNodeTest, ALockedSeatFiresSeekingBulletsWithoutTurning)
{
    UserNode* node = playingSeat(0);
    node->rotateGun(Vec2{50, 500});
    node->setGState(UserNode::PS_LOCK_TARGET);
    // The point lies right of the gun while the barrel points up, so the bullet's direction and
    // the barrel's can be told apart.
    node->shoot(*ring, 0, true, Vec2{500, 50}, "");
    Bullet* bullet = ring->bullets()[0].get();
    EXPECT_TRUE(bullet->getBSeek());
    EXPECT_TRUE(bullet->getBFake());
    // A seeking bullet gets one bounce, an ordinary one three.
    EXPECT_EQ(bullet->getNBounce(), 1);
    EXPECT_NEAR(bullet->getDirection().x, 1, 1e-6f);
    EXPECT_NEAR(node->getGunMain()->getRotation(), -90, 1e-4f) << "the lock line turns the gun, not the shot";
    step(6);
    EXPECT_FLOAT_EQ(node->getGunMain()->getScale(), 0.8f) << "a longer, deeper recoil";
}

TEST_F(UserNodeTest, ShotsThatCannotBeShownAreDropped)
{
    UserNode* node = playingSeat(0);
    for (UserNode::Player_State state : {UserNode::PS_WAITING, UserNode::PS_PREPARING, UserNode::PS_IDLE,
                                         UserNode::PS_LASER_ARMED, UserNode::PS_TORPEDO_FIRED}) {
        node->setGState(state);
        node->shoot(*ring, 0, false, Vec2{300, 300}, "x");
        // A shot refused for its state must not use up a slot, unlike the shot below that finds
        // its bullet busy.
        EXPECT_EQ(ring->nextIndex(), 0u) << state;
    }
    node->setGState(UserNode::PS_PLAYING);
    ring->bullets()[0]->setBullet(Vec2{360, 640}, 1, false, 1, Vec2{1, 0}, 0, -1, false, "busy");
    node->shoot(*ring, 0, false, Vec2{300, 300}, "mine");
    EXPECT_EQ(ring->bullets()[0]->getBID(), "busy") << "a bullet in flight keeps flying";
    EXPECT_EQ(ring->nextIndex(), 1u) << "the turn passes all the same";
    EXPECT_FALSE(node->getMuzzleGlow()->isVisible());
    node->shoot(*ring, 0, false, Vec2{300, 300}, "next");
    EXPECT_EQ(ring->bullets()[1]->getBID(), "next");
}

TEST_F(UserNodeTest, AGunOutsideTheTableFiresWithoutChangingTheBulletsPicture)
{
    // 7 is no known gun, so there is no picture and no bullet kind to set; the shot goes out with
    // what the slot already has.
    UserNode* node = playingSeat(0, 0, static_cast<GunType>(7));
    EXPECT_EQ(node->getGunMain()->getSpriteFrame(), nullptr);
    node->shoot(*ring, 0, false, Vec2{300, 300}, "odd");
    Bullet* bullet = ring->bullets()[0].get();
    EXPECT_TRUE(bullet->getBShoot());
    EXPECT_EQ(bullet->getNetFrame(), "new_net_7.png") << "the ring's own kind 1";
}

TEST_F(UserNodeTest, LabelsShowMoneyNamesAndMatchNumbers)
{
    UserNode* node = playingSeat(0, 1);
    node->setMoneyInfo(5);
    const float shortWidth = node->getPMoneyString()->getContentSize().width;
    EXPECT_EQ(node->getPMoneyString()->getString(), "5");
    // The x depends on the width, so it must be set again with each new text: a label 40 points
    // wide would stand at 150 - 20 = 130.
    EXPECT_FLOAT_EQ(node->getPMoneyString()->getPositionX(), 150 - shortWidth / 2);
    node->setMoneyInfo(123456789);
    EXPECT_EQ(node->getPMoney(), 123456789);
    EXPECT_EQ(node->getPMoneyString()->getString(), Utils::checkDisplayMoney(123456789));
    const float longWidth = node->getPMoneyString()->getContentSize().width;
    EXPECT_GT(longWidth, shortWidth);
    EXPECT_FLOAT_EQ(node->getPMoneyString()->getPositionX(), 150 - longWidth / 2) << "grows to both sides";
    EXPECT_FLOAT_EQ(node->getPMoneyString()->getPositionY(), 10);

    node->setLevelInfo("Nguyễn Văn An");
    EXPECT_EQ(node->getPLevelString()->getString(), Utils::stringFirst("Nguyễn Văn An", 6));
    // Here the width moves y instead of x.
    EXPECT_FLOAT_EQ(node->getPLevelString()->getPositionY(),
                    150 + node->getPLevelString()->getContentSize().width / 2);

    node->setMoneyRemain(37);
    EXPECT_EQ(node->getPMoneyRemainTD()->getString(), "37");
    // Setting the number is what brings up the gem, and setMoneyEarn does the same for the star.
    EXPECT_TRUE(node->getGem()->isVisible());
    EXPECT_FLOAT_EQ(node->getGem()->getPositionX(), 22);
    node->setMoneyEarn(250);
    EXPECT_EQ(node->getPMoneyEarnTD()->getString(), "250");
    EXPECT_TRUE(node->getStar()->isVisible());

    // Ending a match hides base and ring; resetLBTD brings them back, and also blanks the labels
    // and hides gem and star.
    node->actionFinishMatch();
    EXPECT_FALSE(node->getBase()->isVisible());
    EXPECT_FALSE(node->getSelectionRing()->isVisible());
    node->resetLBTD();
    EXPECT_TRUE(node->getBase()->isVisible());
    EXPECT_TRUE(node->getSelectionRing()->isVisible());
    for (engine::Label* label : {node->getPMoneyString(), node->getPLevelString(), node->getPMoneyRemainTD(),
                                 node->getPMoneyEarnTD()})
        EXPECT_EQ(label->getString(), "");
    EXPECT_FALSE(node->getStar()->isVisible());
    EXPECT_FALSE(node->getGem()->isVisible());

    UserNode* money = playingSeat(1, 0, GUN_TYPE_1, false);
    money->setMoneyRemain(3); // no gem or star outside challenge play
    money->setMoneyEarn(4);
    EXPECT_EQ(money->getSelectionRing(), nullptr) << "only the own seat has the ring";
}

TEST_F(UserNodeTest, AGunChangeSwapsTheGunBehindTheBase)
{
    UserNode* node = playingSeat(0);
    finger.tap(Vec2{50, 50}); // the avatar opens the fan
    step(30);
    ASSERT_TRUE(node->isGunFanOpen());
    node->changeGunAction(3);
    // The type changes at the call; the new picture is there after 12 frames and the gun is back
    // in place after 24.
    EXPECT_EQ(node->getGType(), GUN_TYPE_8);
    EXPECT_FALSE(node->isGunFanOpen()) << "the panel closes at once";
    step(12);
    EXPECT_TRUE(shows(node->getGunMain(), "new_gun9.png"));
    // The glow is 90 points wider than gun 3 and, further down, 192 wider than gun 6: the margin
    // goes with the gun.
    EXPECT_FLOAT_EQ(node->getMuzzleGlow()->getContentSize().width, node->getGunMain()->getContentSize().width + 90);
    EXPECT_FALSE(node->getGMuster());
    step(12);
    EXPECT_TRUE(node->getGMuster());
    EXPECT_FLOAT_EQ(node->getGunMain()->getScale(), 1.0f);
    EXPECT_NEAR(node->getGunMain()->getPositionX(), 0, 1e-3f) << "back where it was";

    // Valid numbers are 1 to 6. The 25 steps would let a wrongly started swap finish, so that it
    // would show.
    for (int index : {0, 7, -2}) {
        node->changeGunAction(index);
        step(25);
        EXPECT_EQ(node->getGType(), GUN_TYPE_8) << index;
        EXPECT_TRUE(shows(node->getGunMain(), "new_gun9.png")) << index;
    }

    UserNode* other = playingSeat(1, 0, GUN_TYPE_1, false);
    other->otherChangeGunAntion(6);
    step(25);
    EXPECT_EQ(other->getGType(), GUN_TYPE_60);
    EXPECT_TRUE(shows(other->getGunMain(), "new_gun12.png"));
    EXPECT_FLOAT_EQ(other->getMuzzleGlow()->getContentSize().width, other->getGunMain()->getContentSize().width + 192);
}

TEST_F(UserNodeTest, ALeavingSeatFadesAndIsGoneAfterEightTenths)
{
    UserNode* node = playingSeat(3);
    node->leaveRoom();
    step(30);
    EXPECT_EQ(node->getOpacity(), 255) << "the gun draws back for 0.5 s";
    // 30 + 17 + 1 = 48 frames make the 0.8 s. After the last one the node may be gone, so the test
    // asks the scene by tag and no longer uses the pointer.
    step(17);
    EXPECT_NE(scene->getChildByTag(103), nullptr);
    EXPECT_LT(node->getDisplayedOpacity(), 255);
    // The base inherits the fade: displayed opacity combines its own with its parent's.
    EXPECT_LT(node->getBase()->getDisplayedOpacity(), 255) << "the base fades with the seat";
    step(1);
    EXPECT_EQ(scene->getChildByTag(103), nullptr);
}

TEST_F(UserNodeTest, ChatCodesShowTheirPicturesForAWhile)
{
    UserNode* seat0 = playingSeat(0);
    UserNode* seat1 = playingSeat(1, 0, GUN_TYPE_1, false);
    const std::size_t before = seat0->getChildrenCount();
    // The numbers 0 and 7 fall outside the range, and tex1 is no code even though the text
    // pictures' names begin with tex.
    for (const char* unknown : {"emo0", "emo7", "text0", "tex1", "", "hello"}) seat0->userChat(unknown);
    EXPECT_EQ(seat0->getChildrenCount(), before);

    seat0->userChat("emo3");
    engine::Sprite* emoticon = static_cast<engine::Sprite*>(seat0->getChildren().back());
    EXPECT_TRUE(shows(emoticon, "emo3.png"));
    const float width = seat0->getContentSize().width;
    EXPECT_EQ(emoticon->getPosition(), (Vec2{width, emoticon->getContentSize().height / 2}));
    step(30);
    EXPECT_NEAR(emoticon->getPositionY(), emoticon->getContentSize().height / 2 + 200, 0.01f);

    seat1->userChat("text6");
    engine::Sprite* text = static_cast<engine::Sprite*>(seat1->getChildren().back());
    EXPECT_TRUE(shows(text, "tex6.png"));
    EXPECT_EQ(text->getPosition(), (Vec2{300, width}));
    EXPECT_FLOAT_EQ(text->getRotation(), 90) << "upright on the turned seat";
    EXPECT_EQ(text->getOpacity(), 0);
    step(18);
    EXPECT_EQ(text->getOpacity(), 255);

    // With the 30 and 18 frames before, 248 have passed since the emoticon appeared, more than the
    // 210 that make 3.5 s.
    step(200);
    EXPECT_EQ(seat0->getChildrenCount(), before) << "gone after 3.5 s";
}
