// The room's objects in play, drawn offscreen at 360 x 640 and compared with their reference
// picture: fish of several kinds swimming on paths of the built-in orbit file, the four seats
// with their cannons, names and balances, the own seat's gun fan open, bullets in flight and a
// muzzle's glow, a net bursting on a fish that flashes, another seat's gold aura and a chat
// bubble.

#include "support/BuiltInPaths.h"
#include "support/Screenshot.h"
#include "support/TouchInjector.h"

#include "objects/BulletRing.h"
#include "objects/EnemyFishNode.h"
#include "objects/UserNode.h"

#include "net/Connector.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class RoomObjectsVisualTest : public OffscreenTest {
protected:
    RoomObjectsVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        if (!window) return;
        srand48(11);
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/canon.plist", "res/hd/ingame.plist"})
            ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
        for (int kind : {1, 3, 7, 9, 10, 11, 14, 16}) {
            char sheet[40];
            std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
            ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
        }
        Connector::getInstance()->initServer();
    }

    void TearDown() override
    {
        ring.reset();
        OffscreenTest::TearDown();
    }

    EnemyFishNode* addFish(Node* layer, int kind, const std::vector<InfoItem>& path, int direction, int start,
                           int scale = 0)
    {
        EnemyFishNode::Spec spec;
        spec.kind = static_cast<EnemyFishNode::EnemyFishType>(kind);
        spec.path = path;
        spec.direction = direction;
        spec.startIndex = start;
        spec.scale = scale;
        spec.uid = "fish" + std::to_string(layer->getChildrenCount());
        EnemyFishNode* fish = EnemyFishNode::create(spec);
        layer->addChild(fish, fish->getLocalZOrder(), spec.uid);
        return fish;
    }

    UserNode* addSeat(int seat, GunType gun, bool isSelf, const std::string& name, long money)
    {
        UserNode::Spec spec;
        spec.userName = name;
        spec.seat = seat;
        spec.state = UserNode::PS_PLAYING;
        spec.gun = gun;
        spec.isSelf = isSelf;
        UserNode* node = UserNode::createUserNode(spec);
        node->setMoneyInfo(money);
        node->setLevelInfo(name);
        scene->addChild(node, 18, 100 + seat);
        return node;
    }

    std::unique_ptr<BulletRing> ring;
};

TEST_F(RoomObjectsVisualTest, FishSeatsBulletsAndTheGunFanMatchTheirReference)
{
    const Size window = director->getWinSize();
    Sprite* sea = Sprite::create("res/cross/BG0.png");
    sea->setPosition(window.width / 2, window.height / 2);
    sea->setScaleY(window.height / sea->getContentSize().height);
    scene->addChild(sea, 0);
    for (float x : {window.width / 2 - 300, window.width / 2 + 300}) {
        ParticleSystem* bubbles = ParticleSystem::create("particle_sys_blister.plist");
        bubbles->setRandomSeed(3);
        bubbles->resetSystem();
        bubbles->setPosition(x, 120);
        scene->addChild(bubbles, 0);
    }

    Node* fishLayer = Node::create();
    scene->addChild(fishLayer, 0);
    const std::vector<std::vector<InfoItem>> paths = builtInPaths();
    ASSERT_GE(paths.size(), 34u);
    addFish(fishLayer, 16, paths[16], 0, 300, 2);    // the god fish on the lower arc
    addFish(fishLayer, 14, paths[11], 3, 380, 2);    // high wave, swimming leftwards
    addFish(fishLayer, 7, paths[4], 1, 260);         // a turtle rising to the right
    addFish(fishLayer, 11, paths[9], 0, 250, 2);     // a mermaid mid-screen
    addFish(fishLayer, 9, paths[0], 0, 405);         // a needle fish low on the right
    addFish(fishLayer, 10, paths[30], 0, 305, 2);    // a ray drifting on the left
    EnemyFishNode* hit = addFish(fishLayer, 3, paths[31], 0, 200);
    for (int start : {330, 300, 270}) addFish(fishLayer, 1, paths[0], 3, start); // a shoal

    Node* bulletLayer = Node::create();
    scene->addChild(bulletLayer, 19);
    ring = std::make_unique<BulletRing>(bulletLayer);

    UserNode* me = addSeat(0, GUN_TYPE_15, true, "Bạn", 125000);
    addSeat(1, GUN_TYPE_30, false, "Minh Anh", 2400000);
    UserNode* lan = addSeat(2, GUN_TYPE_60, false, "Lan", 87500);
    UserNode* tu = addSeat(3, GUN_TYPE_2, false, "Tú", 960);
    tu->setEffectGold();

    step(80); // the guns slide in
    TouchInjector finger;
    finger.tap(Vec2{50, 50}); // the own avatar opens the gun fan
    step(22);
    lan->userChat("emo2");
    const Vec2 targets[4] = {{420, 560}, {300, 700}, {250, 520}, {560, 900}};
    for (int round = 0; round < 2; ++round) {
        for (int seat = 0; seat < 4; ++seat) {
            auto* node = static_cast<UserNode*>(scene->getChildByTag(100 + seat));
            node->shoot(*ring, seat, false, targets[seat] + Vec2{round * 40.0f, round * -30.0f}, "b");
        }
        step(4);
    }
    // One of seat 0's bullets bursts on the small fish it reached.
    me->shoot(*ring, 0, false, hit->getPosition(), "hit");
    step(3);
    Bullet* net = ring->bullets()[ring->nextIndex() - 1].get();
    net->setPosition(hit->getPosition());
    net->headShoot();
    hit->fishBeShoot();
    step(3);
    // Seat 1 fires as the picture is taken: its muzzle glows.
    static_cast<UserNode*>(scene->getChildByTag(101))->shoot(*ring, 1, false, Vec2{420, 380}, "b");

    RefPtr<Image> frame = capture(2);
    EXPECT_TRUE(matchesReference(*frame, "room_objects"));
}

} // namespace
} // namespace engine::testing
