/*
 * Drives EnemyFishNode frame by frame and checks how a fish follows its path, grows, and leaves
 * the scene by reaching the end, being killed or being sent away. The fixture fills a Spec, lets
 * the test adjust it, creates the fish and adds it to the scene, which then moves it on with step.
 * Frames last 1/60 s, so the frame counts stand for animation times. The scene may hold the last
 * reference to a fish, so tests that look at one after its removal take a RefPtr beforehand.
 * Sprite sheets must be loaded before a fish of their kind is made.
 */
#include "objects/EnemyFishNode.h"
#include "objects/FishKind.h"

#include "unit/objects/ObjectTestSupport.h"

#include "engine/scene/AnimationCache.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// A straight path of `n` points along the middle of the screen, turned by `r`.
std::vector<InfoItem> straightPath(int n, float r = 0)
{
    std::vector<InfoItem> path;
    // Points are 2 apart in x, so a fish's x shows its index; the freeze test relies on this.
    for (int i = 0; i < n; ++i) path.push_back({static_cast<float>(i) * 2, 640, r});
    return path;
}

} // namespace

class FishTest : public engine::testing::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // Kind 1 is the default and also the fallback for unknown kinds, so nearly every test
        // needs its sheet.
        loadFishSheet(1);
    }

    // A fish on `path` with the defaults (a small fish of kind 1, direction 0), which
    // `tune` may change, added to the scene.
    EnemyFishNode* addFish(std::vector<InfoItem> path, const std::function<void(EnemyFishNode::Spec&)>& tune = {})
    {
        EnemyFishNode::Spec spec;
        spec.path = std::move(path);
        spec.uid = "f1";
        // Runs after the defaults are filled in, so a test can override those too. The check is
        // needed because calling an empty std::function throws.
        if (tune) tune(spec);
        EnemyFishNode* fish = EnemyFishNode::create(spec);
        scene->addChild(fish);
        return fish;
    }

    // The same for a full-size fish.
    EnemyFishNode* addBigFish(std::vector<InfoItem> path, const std::function<void(EnemyFishNode::Spec&)>& tune = {})
    {
        return addFish(std::move(path), [&tune](EnemyFishNode::Spec& spec) {
            // The 2 selects the full-size class, not a doubled picture: such a fish is drawn at
            // the window's height factor, 1 for a height of 1280. It is set before tune, which may
            // still replace it. Capturing tune by reference is enough because addFish calls the
            // lambda before it returns.
            spec.scale = 2;
            if (tune) tune(spec);
        });
    }

    static Size firstFrameSize(int kind)
    {
        const std::string name = FishKind::of(kind).frameNames().front();
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)->getOriginalSize();
    }
};

TEST_F(FishTest, EveryKindsPolygonFollowsRotationAndScale)
{
    // The kind's vertex count and first raw vertex, as fractions of the picture.
    const struct {
        int kind;
        std::size_t vertices;
        double fx, fy;
    } kinds[] = {
        {1, 6, 0.525699, 0.029175},   {2, 6, 0.496292, 0.004573},   {3, 8, 0.475484, 0.004195},
        {4, 4, 0.515926, -0.030528},  {5, 6, 0.36326, 0.053131},    {6, 7, 0.493737, 0.027106},
        {7, 6, 0.47963, 0.003453},    {8, 10, 0.48642, 0.000011},   {9, 6, 0.493605, 0.017141},
        {10, 4, 0.49505, 0.00707},    {11, 9, 0.499482, -0.009648}, {12, 9, 0.47941, -0.009911},
        {13, 9, 0.500602, 0.01932},   {14, 9, 0.492257, 0.000006},  {15, 9, 0.486742, 0.000006},
        {16, 5, 0.429794, -0.010769}, {0, 6, 0.525699, 0.029175},   {17, 6, 0.525699, 0.029175},
    };
    const struct {
        float rotation, scale;
        Vec2 position;
    } poses[] = {{0, 1, {300, 500}}, {90, 1, {100, 900}}, {-30, 0.5f, {640, 80}}, {200, 1.6f, {0, 0}}};

    for (const auto& k : kinds) {
        // Kinds 0 and 17 are not in the table and borrow kind 1's art, so their rows above repeat
        // its numbers.
        const int artKind = FishKind::isKnown(k.kind) ? k.kind : 1;
        if (artKind != 1) loadFishSheet(artKind);
        EnemyFishNode* fish = addBigFish(straightPath(10), [&k](EnemyFishNode::Spec& spec) {
            spec.kind = static_cast<EnemyFishNode::EnemyFishType>(k.kind);
        });
        const Size size = firstFrameSize(artKind);
        ASSERT_EQ(fish->getContentSize(), size) << "kind " << k.kind;
        for (const auto& pose : poses) {
            fish->setPosition(pose.position);
            fish->setRotation(pose.rotation);
            fish->setScale(pose.scale);
            // The pose is set by hand and no frame runs, so the polygon has to be rebuilt
            // explicitly before it is read.
            fish->updatePolyShapeFish();
            const std::vector<Vec2>& vertices = fish->getPolyFish()->getVertices();
            ASSERT_EQ(vertices.size(), k.vertices) << "kind " << k.kind;
            // The first raw vertex turned clockwise by the rotation, scaled, then moved.
            const float a = -pose.rotation * kRadiansPerDegree;
            // Raw vertices are measured from the fish's position, with y up. At rotation 90 the
            // vertex (vx, vy) goes to (vy, -vx), so a vertex to the right ends up below.
            const float vx = static_cast<float>(k.fx * size.width), vy = static_cast<float>(k.fy * size.height);
            const Vec2 expected{pose.scale * (vx * std::cos(a) - vy * std::sin(a)) + pose.position.x,
                                pose.scale * (vx * std::sin(a) + vy * std::cos(a)) + pose.position.y};
            EXPECT_NEAR(vertices[0].x, expected.x, 0.01f) << "kind " << k.kind << " at " << pose.rotation;
            EXPECT_NEAR(vertices[0].y, expected.y, 0.01f) << "kind " << k.kind << " at " << pose.rotation;
        }
        fish->removeFromParent();
    }
}

TEST_F(FishTest, EachDirectionMirrorsThePath)
{
    // Mirroring comes first and the offset is added unmirrored. For direction 2, x = 720 - 100 +
    // 10 = 630, y = 1280 - 200 - 5 = 1075, and the rotation is 20 - 180 = -160. Direction 1 flips
    // y alone and negates the rotation; direction 3 flips x alone and gives 180 - 20 = 160.
    const struct {
        int direction;
        InfoItem point;
        Vec2 offset;
        Vec2 position;
        float rotation;
    } cases[] = {
        {0, {100, 200, 20}, {10, -5}, {110, 195}, 20},
        {1, {100, 200, 20}, {10, -5}, {110, 1075}, -20},
        {2, {0, 0, 30}, {0, 0}, {720, 1280}, -150},
        {2, {100, 200, 20}, {10, -5}, {630, 1075}, -160},
        {3, {100, 200, 20}, {10, -5}, {630, 195}, 160},
    };
    for (const auto& c : cases) {
        // The point is repeated so that the path does not end on the first update and the result
        // does not depend on which index was read.
        EnemyFishNode* fish = addBigFish({c.point, c.point, c.point}, [&c](EnemyFishNode::Spec& spec) {
            spec.direction = c.direction;
            spec.offset = c.offset;
        });
        step();
        EXPECT_EQ(fish->getPosition(), c.position) << "direction " << c.direction;
        EXPECT_FLOAT_EQ(fish->getRotation(), c.rotation) << "direction " << c.direction;
        fish->removeFromParent();
    }
}

TEST_F(FishTest, PathHeightsFollowTheWindowsHeight)
{
    director->setFrameSize(Size{720, 1440}); // a taller screen: 720 x 1440 design points
    // The height factor is 1440 / 1280 = 1.125, so y = 640 x 1.125 = 720 while x stays at 100.
    EnemyFishNode* fish = addBigFish({{100, 640, 0}, {100, 640, 0}});
    step();
    EXPECT_EQ(fish->getPosition(), (Vec2{100, 720}));
    EXPECT_FLOAT_EQ(fish->getScale(), 1.125f) << "a full-size fish takes the height factor as its scale";
}

TEST_F(FishTest, AnUnknownDirectionKeepsTheFishInPlaceUntilItsPathRunsOut)
{
    // A direction outside 0 to 3 sets no position, yet the index still counts up, so the fish
    // cannot linger in the scene for ever. Five points last four updates; the fifth finds the last
    // index and removes the fish.
    engine::RefPtr<EnemyFishNode> fish =
        addBigFish(straightPath(5), [](EnemyFishNode::Spec& spec) { spec.direction = 7; });
    step(3);
    EXPECT_EQ(fish->getPosition(), Vec2::ZERO);
    EXPECT_EQ(fish->getCount(), 3);
    step(1);
    EXPECT_EQ(fish->getParent(), scene) << "the last point ends the path";
    step(1);
    EXPECT_EQ(fish->getParent(), nullptr);
}

TEST_F(FishTest, StartIndexSetsTheGrowthAndTheEnd)
{
    EnemyFishNode* fish = addFish(straightPath(200), [](EnemyFishNode::Spec& spec) { spec.startIndex = 100; });
    EXPECT_LT(fish->getScale(), 0.81f) << "a small fish starts between 0.5 and 0.8";
    step(1);
    EXPECT_EQ(fish->getNumberOfRunningActions(), 1u) << "index 100 of 200 starts the growth to full size";
    step(36);
    EXPECT_FLOAT_EQ(fish->getScale(), 1.0f);
    // 37 updates have run by now, so this brings the total to 99 and the index from 100 to 199,
    // the last of the path.
    step(99 - 37);
    EXPECT_EQ(fish->getParent(), scene) << "99 updates reach the last point";
    EXPECT_FALSE(fish->getFDead());
    // Has to be taken before the next step, which removes the fish from the scene.
    engine::RefPtr<EnemyFishNode> kept = fish;
    step(1);
    EXPECT_EQ(fish->getParent(), nullptr) << "the 100th update ends the path";
    EXPECT_TRUE(fish->getFDead());
    EXPECT_FALSE(fish->isVisible());
    EXPECT_EQ(fish->getQuarters().flag(0), -1);
    EXPECT_EQ(fish->getChildrenCount(), 0u);
}

TEST_F(FishTest, ShortPathsAndNegativeStartsNeverReadOutsideThePath)
{
    // With no points, or one that is already the last, there is nowhere to swim, so the first
    // update ends the fish.
    for (int points : {0, 1}) {
        engine::RefPtr<EnemyFishNode> fish = addFish(straightPath(points));
        step();
        EXPECT_EQ(fish->getParent(), nullptr) << points << " points end the fish on its first update";
    }
    // A negative start is raised to 0. The update then places the fish at its current index before
    // moving on, hence x = 0 after one step and not 2.
    EnemyFishNode* early = addBigFish(straightPath(10), [](EnemyFishNode::Spec& spec) { spec.startIndex = -40; });
    EXPECT_EQ(early->getCount(), 0);
    step();
    EXPECT_EQ(early->getPosition(), (Vec2{0, 640}));
    // A start past the end is accepted at creation and ends the fish on its first update.
    EnemyFishNode* late = addBigFish(straightPath(10), [](EnemyFishNode::Spec& spec) { spec.startIndex = 500; });
    engine::RefPtr<EnemyFishNode> kept = late;
    step();
    EXPECT_EQ(late->getParent(), nullptr);
}

TEST_F(FishTest, KindsOutsideTheSixteenLookAndSortLikeKindOne)
{
    // The raw number is replaced at creation, so the type, the drawing order and the picture agree
    // on kind 1. The order runs against the kind: 1 gets 16, 16 gets 1.
    for (int kind : {0, 17, -3, 1}) {
        EnemyFishNode* fish = addFish(straightPath(5), [kind](EnemyFishNode::Spec& spec) {
            spec.kind = static_cast<EnemyFishNode::EnemyFishType>(kind);
        });
        EXPECT_EQ(fish->getType(), EnemyFishNode::FISH_1) << kind;
        EXPECT_EQ(fish->getLocalZOrder(), 16) << kind;
        EXPECT_TRUE(fish->getBody()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("fish1_caNemo_00000.png")));
        fish->removeFromParent();
    }
    loadFishSheet(16);
    EnemyFishNode* god =
        addFish(straightPath(5), [](EnemyFishNode::Spec& spec) { spec.kind = EnemyFishNode::FISH_16; });
    EXPECT_EQ(god->getLocalZOrder(), 1) << "the biggest kind swims lowest";
}

TEST_F(FishTest, KindThirteenShowsFrameThirteenInPlaceOfTwelve)
{
    const std::vector<std::string> names = FishKind::of(13).frameNames();
    ASSERT_EQ(names.size(), 16u);
    // Names are indexed from 0. Number 13 fills places 12 and 13, so the list keeps its 16 entries
    // and the later frames keep their places; kind 16 below shows the regular numbering.
    EXPECT_EQ(names[11], "fish13_TienCaXanh_00011.png");
    EXPECT_EQ(names[12], "fish13_TienCaXanh_00013.png");
    EXPECT_EQ(names[13], "fish13_TienCaXanh_00013.png");
    EXPECT_EQ(names[15], "fish13_TienCaXanh_00015.png");
    EXPECT_EQ(FishKind::of(16).frameNames()[12], "fish16_caThanTai_00012.png");
    EXPECT_STREQ(FishKind::of(16).animationKey, "GAME_CONFIG_ANIMKEY_ENEMY_GODFISH");
}

TEST_F(FishTest, TheFirstFishOfAKindFixesItsAnimationForTheOthers)
{
    EnemyFishNode* first = addFish(straightPath(5));
    // The animation is stored in a cache under the kind's key and shared, so a new delay here
    // would change the speed of other fish of that kind. The call must leave the 0.05 s in place.
    first->playAnim(0.1f); // already built by creation at 0.05 s a frame: kept as it is
    engine::Animation* shared = engine::AnimationCache::getInstance()->getAnimation("GAME_CONFIG_ANIMKEY_ENEMY_FISH1");
    ASSERT_NE(shared, nullptr);
    EXPECT_FLOAT_EQ(shared->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(shared->getFrames().size(), 16u);
    addFish(straightPath(5));
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("GAME_CONFIG_ANIMKEY_ENEMY_FISH1"), shared);
}

TEST_F(FishTest, CheckInsideScreenIsTheMiddleThirdOfThePath)
{
    // No frame runs, so the index is still startIndex. Of 300 points, indices 99 to 198 count as
    // inside, which are the 100th to the 199th point.
    const struct {
        int index;
        bool inside;
    } cases[] = {{0, false}, {98, false}, {99, true}, {150, true}, {198, true}, {199, false}, {299, false}};
    for (const auto& c : cases) {
        EnemyFishNode* fish = addFish(straightPath(300), [&c](EnemyFishNode::Spec& spec) {
            spec.startIndex = c.index;
        });
        EXPECT_EQ(fish->checkInsideScreen(0), c.inside) << "index " << c.index;
        fish->removeFromParent();
    }
}

TEST_F(FishTest, QuarterFlagsFollowThePolygon)
{
    // A flag is 1 where the polygon touches the quarter and -1 where it does not. The fish at
    // (100, 100) lies wholly in quarter 0; the one on the screen's centre overlaps all four. The
    // flags are worked out by the update, so they stay -1 until then.
    EnemyFishNode* corner = addBigFish({{100, 100, 0}, {100, 100, 0}});
    EnemyFishNode* middle = addBigFish({{360, 640, 0}, {360, 640, 0}});
    EXPECT_EQ(corner->getQuarters().flag(0), -1) << "no quarter before the first update";
    step();
    EXPECT_EQ(corner->getQuarters().flag(0), 1);
    for (int k : {1, 2, 3}) EXPECT_EQ(corner->getQuarters().flag(k), -1) << k;
    for (int k : {0, 1, 2, 3}) EXPECT_EQ(middle->getQuarters().flag(k), 1) << k;
}

TEST_F(FishTest, AHitGrowsOnlySmallFishBelowTheLimit)
{
    // The limit is checked before growing, so 1.59 still gains 0.2 and ends at 1.79, above 1.6,
    // while 1.6 itself gains nothing. A full-size fish (2) does not grow at any scale.
    const struct {
        int fScale;
        float scale;
        float after;
    } cases[] = {{0, 0.7f, 0.9f}, {0, 1.59f, 1.79f}, {0, 1.6f, 1.6f}, {2, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        const std::vector<InfoItem> still(300, InfoItem{100, 100, 0});
        EnemyFishNode* fish = addFish(still, [&c](EnemyFishNode::Spec& spec) { spec.scale = c.fScale; });
        // Replaces the scale between 0.5 and 0.8 that a small fish starts with, so that the result
        // is predictable.
        fish->setScale(c.scale);
        fish->fishBeShoot();
        step(12);
        EXPECT_FLOAT_EQ(fish->getScale(), c.after) << c.scale;
        fish->removeFromParent();
    }
}

TEST_F(FishTest, AHitFlashesTheBody)
{
    EnemyFishNode* fish = addFish(straightPath(100));
    fish->fishBeShoot();
    // The body is darkest after 18 frames (0.3 s) and back to white after 24 (0.4 s).
    step(18);
    EXPECT_EQ(fish->getBody()->getColor(), (engine::Color3B{100, 100, 100}));
    step(6);
    EXPECT_EQ(fish->getBody()->getColor(), engine::Color3B::WHITE);
}

TEST_F(FishTest, AKilledFishIsCaughtAndFliesToTheShooter)
{
    // 400 points keep the path from running out during the 88 frames of this test, so the removal
    // at the end comes from the flight.
    EnemyFishNode* fish = addBigFish(straightPath(400));
    step(10);
    engine::RefPtr<EnemyFishNode> kept = fish;
    fish->fishDieByPlayer(Vec2{50, 50});
    EXPECT_TRUE(fish->getFDead());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fish->getQuarters().flag(k), -1);
    EXPECT_TRUE(fish->getBubble()->isVisible());
    EXPECT_FALSE(fish->getShadow()->isVisible());
    const int index = fish->getCount();
    step(60);
    EXPECT_EQ(fish->getCount(), index) << "a dead fish stops on its path";
    EXPECT_EQ(fish->getParent(), scene);
    step(18); // 1.3 s
    EXPECT_EQ(fish->getParent(), nullptr);
    EXPECT_EQ(fish->getPosition(), (Vec2{50, 50}));
}

TEST_F(FishTest, AFrozenFishWaitsFiveSecondsWhereItIs)
{
    EnemyFishNode* fish = addBigFish(straightPath(1000));
    fish->fizzFreezeEffect();
    step(36); // 0.6 s: the freeze begins
    const int index = fish->getCount();
    const Vec2 place = fish->getPosition();
    // The freeze lasts 300 frames. Stopping two short and ending one past it keeps rounding of the
    // frame time from deciding the test.
    step(298);
    EXPECT_EQ(fish->getCount(), index);
    EXPECT_EQ(fish->getPosition(), place);
    step(3);
    EXPECT_GT(fish->getCount(), index) << "it swims on after 5 s";
    EXPECT_LE(fish->getCount(), index + 3) << "from the point where it stopped";
    EXPECT_EQ(fish->getPosition().x, place.x + 2 * static_cast<float>(fish->getCount() - index));
}

TEST_F(FishTest, TheLockCrosshairShowsAndHides)
{
    EnemyFishNode* fish = addFish(straightPath(10));
    EXPECT_FALSE(fish->getLockSpr()->isVisible());
    fish->setLockVisible(true);
    EXPECT_TRUE(fish->getLockSpr()->isVisible());
    fish->setLockVisible(false);
    EXPECT_FALSE(fish->getLockSpr()->isVisible());
}

TEST_F(FishTest, EveryRotationLeavesByTheEdgeItFaces)
{
    const Size window{720, 1280};
    // a is about 29.4 degrees, so l is about 60.6, the slope of the window's diagonal, and k about
    // 119.4. They part the edges: Right from -l up to l, Bottom from l to k, Top from -k to -l,
    // Left the rest. The lower bound belongs to its range, so -l is still Right but l is already
    // Bottom. Angles beyond a half turn wrap first: 270 acts as -90, 450 as 90.
    const float a = std::atan(720.0f / 1280) * 57.29578f;
    const float k = a + 90, l = 90 - a;
    const Vec2 at{360, 640};
    const float w = 100;
    enum Edge { Left, Right, Bottom, Top };
    const struct {
        float rotation;
        Edge edge;
    } cases[] = {
        {0, Right},     {30, Right},   {-30, Right},  {l - 1, Right},  {-l + 1, Right}, {-l, Right},
        {l, Bottom},    {90, Bottom},  {k - 1, Bottom}, {k, Left},     {150, Left},     {180, Left},
        {-180, Left},   {-150, Left},  {-k - 1, Left}, {-k, Top},      {-100, Top},     {-90, Top},
        {-80, Top},     {-l - 1, Top}, {360, Right},  {270, Top},      {-210, Left},    {450, Bottom},
    };
    for (const auto& c : cases) {
        const Vec2 t = EnemyFishNode::exitPoint(at, c.rotation, w, window);
        switch (c.edge) {
        case Left: EXPECT_EQ(t.x, -w) << c.rotation; break;
        case Right: EXPECT_EQ(t.x, 720 + w) << c.rotation; break;
        case Bottom: EXPECT_EQ(t.y, -w) << c.rotation; break;
        case Top: EXPECT_EQ(t.y, 1280 + w) << c.rotation; break;
        }
        EXPECT_FALSE(t == Vec2::ZERO) << c.rotation;
        // The lean is a tangent, which grows without bound near 90 degrees, so straight up and
        // down need this check.
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << c.rotation;
    }
}

TEST_F(FishTest, ExitPointsLeanTheWayTheFishIsTurned)
{
    const Size window{720, 1280};
    const Vec2 at{360, 640};
    const float w = 100;
    const float t30 = std::tan(30 * kRadiansPerDegree), t10 = std::tan(10 * kRadiansPerDegree);
    // The lean is the exit coordinate times the tangent. At 30 degrees that is 820 x 0.577 =
    // 473.4, giving y = 640 - 473.4 = 166.6; at -100 it is 1380 x 0.176 = 243.3, giving x = 116.7.
    const struct {
        float rotation;
        Vec2 exit;
    } cases[] = {
        {0, {820, 640}},                           // straight on: level with the fish
        {30, {820, 640 - 820 * t30}},              // turned down: leaves lower
        {-30, {820, 640 + 820 * t30}},             // turned up: leaves higher
        {-90, {360, 1380}},                        // straight up
        {-100, {360 - 1380 * t10, 1380}},          // up and to the left
        {-80, {360 + 1380 * t10, 1380}},           // up and to the right
        {90, {360, -100}},                         // straight down
        {80, {360 + 100 * t10, -100}},             // down and to the right
        {180, {-100, 640}},                        // straight back
        {150, {-100, 640 - 100 * t30}},            // back and down
        {-150, {-100, 640 + 100 * t30}},           // back and up
    };
    for (const auto& c : cases) {
        const Vec2 t = EnemyFishNode::exitPoint(at, c.rotation, w, window);
        EXPECT_NEAR(t.x, c.exit.x, 0.05f) << c.rotation;
        EXPECT_NEAR(t.y, c.exit.y, 0.05f) << c.rotation;
    }
}

TEST_F(FishTest, ASentAwayFishLeavesAndIsRemoved)
{
    EnemyFishNode* fish = addBigFish(straightPath(400));
    step(5);
    engine::RefPtr<EnemyFishNode> kept = fish;
    // Worked out before the fish is sent off, because the flight changes its position. The margin
    // is the fish's own width.
    const Vec2 exit = EnemyFishNode::exitPoint(fish->getPosition(), 0, fish->getContentSize().width,
                                               director->getWinSize());
    fish->fishMoveToEndPoint();
    EXPECT_TRUE(fish->getFDead());
    EXPECT_EQ(fish->getQuarters().flag(2), -1);
    // One frame short of the 42 that make 0.7 s, to show that the fish is not removed early.
    step(41);
    EXPECT_EQ(fish->getParent(), scene);
    step(1); // 0.7 s
    EXPECT_EQ(fish->getParent(), nullptr);
    EXPECT_EQ(fish->getPosition(), exit);
    EXPECT_EQ(exit.x, 720 + fish->getContentSize().width);
}
