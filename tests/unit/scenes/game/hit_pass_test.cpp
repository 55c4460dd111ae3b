// The room's hit pass over real fish and bullets: which pairs it tests, which it lets through and
// what a hit it reports leaves for the pairs after it.

#include "scenes/game/HitPass.h"

#include "objects/Bullet.h"
#include "objects/BulletRing.h"
#include "objects/EnemyFishNode.h"
#include "objects/Torpedo.h"

#include "unit/objects/ObjectTestSupport.h"

#include <string>
#include <utility>
#include <vector>

using engine::Vec2;

class HitPassTest : public engine::testing::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        loadFishSheet(1);
        fishLayer = engine::Node::create();
        scene->addChild(fishLayer);
        bulletLayer = engine::Node::create();
        scene->addChild(bulletLayer);
        ring = std::make_unique<BulletRing>(bulletLayer, 4);
    }

    void TearDown() override
    {
        ring.reset();
        ObjectTest::TearDown();
    }

    // A full-size fish resting at `at` for `points` frames, turned 0.
    EnemyFishNode* addFish(const std::string& uid, const Vec2& at, int points = 1000)
    {
        EnemyFishNode::Spec spec;
        spec.scale = 2;
        spec.uid = uid;
        spec.path.assign(static_cast<std::size_t>(points), InfoItem{at.x, at.y, 0});
        EnemyFishNode* fish = EnemyFishNode::create(spec);
        fishLayer->addChild(fish, fish->getLocalZOrder(), uid);
        return fish;
    }

    // Bullet `index` of the ring sitting still at `at` (no bounces left to move it by dt).
    Bullet* aim(std::size_t index, const Vec2& at, bool seek = false)
    {
        Bullet* bullet = ring->bullets()[index].get();
        std::string id = "b";
        id += std::to_string(index);
        bullet->setBullet(at, 1, false, 0, Vec2{0, 1}, 0, -1, seek, id);
        return bullet;
    }

    // Runs the pass with a recording room: each hit bursts its bullet, as the room's does.
    std::vector<std::pair<std::string, std::string>> run(const std::string& locked = "", const Torpedo* torpedo = nullptr,
                                                         bool byQuarter = true)
    {
        std::vector<std::pair<std::string, std::string>> hits;
        HitPass pass(
            [&](Bullet& bullet, EnemyFishNode& fish) {
                hits.emplace_back(bullet.getBID(), fish.getUID());
                bullet.headShoot();
            },
            [&](EnemyFishNode& fish) { hits.emplace_back("torpedo", fish.getUID()); });
        pass.setByQuarter(byQuarter);
        pass.run(*fishLayer, *ring, torpedo, locked);
        return hits;
    }

    using Hits = std::vector<std::pair<std::string, std::string>>;

    engine::Node* fishLayer = nullptr;
    engine::Node* bulletLayer = nullptr;
    std::unique_ptr<BulletRing> ring;
};

TEST_F(HitPassTest, APlainBulletHitsTheFirstLiveFishItTouchesAndBurstsThere)
{
    addFish("under", {300, 600});
    addFish("over", {300, 600});
    addFish("far", {600, 1100});
    step();
    aim(0, {300, 600});
    aim(1, {600, 1100});
    step(); // the bullets mark their quarters
    EXPECT_EQ(run(), (Hits{{"b0", "under"}, {"b1", "far"}})) << "a burst bullet goes no further";
    EXPECT_TRUE(run().empty()) << "nothing flies any more";
}

TEST_F(HitPassTest, TheQuarterTestComesBeforeThePolygon)
{
    addFish("f", {300, 600});
    step();
    aim(0, {300, 600}); // on the fish, but its quarters are not marked until its next frame
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(run("", nullptr, false), (Hits{{"b0", "f"}})) << "without the quarter test the polygon decides";
}

TEST_F(HitPassTest, DeadFishAreNeverHit)
{
    EnemyFishNode* fish = addFish("f", {300, 600});
    step();
    aim(0, {300, 600});
    step();
    fish->setFDead(true);
    EXPECT_TRUE(run().empty());
}

TEST_F(HitPassTest, ASeekingBulletPassesThroughEveryFishButTheLockedOne)
{
    addFish("other", {300, 600});
    addFish("locked", {300, 600});
    addFish("late", {500, 300}, 150);
    step();
    aim(0, {300, 600}, true);
    aim(1, {500, 300}, true);
    step();
    EXPECT_TRUE(run().empty()) << "nothing locked: seeking bullets hit nothing";
    EXPECT_EQ(run("locked"), (Hits{{"b0", "locked"}}));
    EXPECT_EQ(run("late"), (Hits{{"b1", "late"}})) << "a path under 200 points can always be followed";

    EnemyFishNode* leaving = addFish("leaving", {100, 100}, 400);
    step(200); // 200 points before its end
    aim(2, {100, 100}, true);
    step();
    EXPECT_GE(leaving->getCount(), 200);
    EXPECT_TRUE(run("leaving").empty()) << "not in the last 200 points of its path";
}

TEST_F(HitPassTest, TheTorpedoDrillsEachFishOnce)
{
    addFish("a", {300, 600});
    addFish("b", {360, 640});
    Torpedo* torpedo = Torpedo::createTorpedo(Vec2{1, 0}, 15, "");
    scene->addChild(torpedo);
    torpedo->setTorpedo(Vec2{0, 0}, 0, -1, "t1");
    torpedo->setPosition(330, 620);
    step(2);
    EXPECT_EQ(run("", torpedo), (Hits{{"torpedo", "a"}, {"torpedo", "b"}}));
    EXPECT_TRUE(run("", torpedo).empty()) << "a drilled fish is not reported again";
    EXPECT_TRUE(run("", nullptr).empty());
}
