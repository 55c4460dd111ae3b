/*
 * Checks SkeletonAnimation against a small skeleton and atlas whose poses and vertices can be
 * worked out by hand, then against real skeletons from the resources. Fixture writes the JSON, the
 * atlas and a page image to a temporary folder, and createWithJsonFile loads them. Tests then set
 * animations on tracks, step the scene by exact ticks and read bones and slots, or read the quads
 * that drawnQuads collects. The bad-input cases pass altered texts through the same Fixture.
 */
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"
#include "support/RecordingRenderer.h"

#include "engine/platform/Image.h"
#include "engine/scene/SkeletonAnimation.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::SkeletonAnimation;
using engine::Vec2;
using engine::Vertex;
using engine::testing::LogCapture;
using engine::testing::RecordingRenderer;
using engine::testing::TempFolder;

namespace {

// 1/64 s is exact in binary, so key times are reached on an exact frame.
constexpr float kTick = 1.0f / 64;

// A 64 x 64 page with two regions: "plain", trimmed (16 x 8 packed out of 20 x 10, 1 and 2
// pixels off the left and bottom), and "turned", stored rotated.
const char* kAtlas = R"(
page.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
plain
  rotate: false
  xy: 0, 0
  size: 16, 8
  orig: 20, 10
  offset: 1, 2
  index: -1
turned
  rotate: true
  xy: 32, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
)";

// Bone "mover" carries one timeline of each kind; "arm" is a rotated, scaled parent of "hand".
const char* kSkeleton = R"({
 "skeleton": {"spine": "3.8.99"},
 "bones": [
  {"name": "root"},
  {"name": "mover", "parent": "root", "x": 100, "y": 50},
  {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2},
  {"name": "hand", "parent": "arm", "x": 5}
 ],
 "slots": [
  {"name": "body", "bone": "mover", "attachment": "plain"},
  {"name": "flag", "bone": "hand", "attachment": "turned", "blend": "additive"}
 ],
 "skins": [{"name": "default", "attachments": {
  "body": {"plain": {"width": 20, "height": 10}},
  "flag": {"turned": {"width": 16, "height": 8}}
 }}],
 "animations": {
  "test": {
   "bones": {"mover": {
    "translate": [{"x": 0}, {"time": 0.5, "x": 100, "curve": "stepped"}, {"time": 1, "x": 200}],
    "rotate": [{"angle": 0, "curve": 0.25, "c2": 0.9, "c3": 0.75, "c4": 1.0}, {"time": 1, "angle": 100}],
    "scale": [{"time": 0.25, "x": 2, "y": 3}]
   }},
   "slots": {"body": {
    "color": [{"color": "ffffff00"}, {"time": 1, "color": "ffffffff"}],
    "attachment": [{"name": "plain"}, {"time": 0.75, "name": null}]
   }}
  },
  "other": {"bones": {"mover": {"translate": [{"x": -50}]}}}
 }
})";

// The files of one loadable skeleton. The folder is declared first because members are initialised
// in declaration order and both paths are built from it.
struct Fixture {
    TempFolder folder;
    std::string json, atlas;
    Fixture(const std::string& skeletonText = kSkeleton, const std::string& atlasText = kAtlas)
        : json(folder / "test.json"), atlas(folder / "test.atlas")
    {
        engine::testing::writeFile(json, skeletonText);
        engine::testing::writeFile(atlas, atlasText);
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
        engine::RefPtr<engine::Image> image = new engine::Image();
        // new hands over one reference and RefPtr takes another; releasing the first leaves RefPtr
        // as the sole owner, so the image is freed with it.
        image->release();
        image->initWithRawData(pixels.data(), 64, 64);
        // The name has to match the page line of the atlas text, and 64 x 64 has to match its size
        // line.
        image->saveToFile(folder / "page.png");
    }
};

// Draws one frame and cuts the batches into quads in drawing order. Corners come as top-left,
// bottom-left, top-right, bottom-right, which the position checks rely on. The batch count is
// written only if asked for.
std::vector<std::vector<Vertex>> drawnQuads(engine::Node& root, std::size_t* batches = nullptr)
{
    RecordingRenderer renderer;
    renderer.drawFrame(root);
    std::vector<std::vector<Vertex>> quads;
    for (const auto& batch : renderer.batches)
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4)
            quads.emplace_back(batch.vertices.begin() + i, batch.vertices.begin() + i + 4);
    if (batches) *batches = renderer.batches.size();
    return quads;
}

// Compares any pair of numbers, so it serves texture coordinates as well as positions.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

class SkeletonAnimationTest : public engine::testing::EngineTest {};

TEST_F(SkeletonAnimationTest, TimelinesAreEvaluatedAtThePlaybackTime)
{
    Fixture files;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(files.json, files.atlas);
    scene->addChild(skeleton);
    ASSERT_TRUE(skeleton->setAnimation(0, "test", false));

    // The pose expected after a number of ticks. x includes the bone's setup position of 100, so a
    // translate key of 50 reads as 150.
    struct Expect {
        int ticks; // since the start
        float x, rotation, scaleX, alpha;
        bool attached;
    };
    // Translate is linear to its key at 0.5 s, then stepped: it holds 100 until the key at 1 s.
    // Rotate follows the Bezier (0.25, 0.9, 0.75, 1): half way in time it has covered 0.8375.
    // Scale has its only key at 0.25 s, so before it the setup scale holds.
    const Expect table[] = {
        {0, 100, 0, 1, 0, true},
        {16, 150, 0, 2, 0.25f, true},       // 0.25 s
        {32, 200, 83.75f, 2, 0.5f, true},   // 0.5 s: the translate key is reached
        {47, 200, 0, 2, 47 / 64.f, true},   // just before the attachment key
        {48, 200, 0, 2, 0.75f, false},      // 0.75 s: the attachment is hidden
        {64, 300, 100, 2, 1, false},        // 1 s: the last keys
    };
    int played = 0;
    for (const Expect& e : table) {
        // The table counts from the start, so only the difference is stepped. The first row steps
        // nothing and sees the pose that setAnimation leaves: alpha is already 0, as in the first
        // colour key.
        step(e.ticks - played, kTick);
        played = e.ticks;
        SCOPED_TRACE("tick " + std::to_string(e.ticks));
        const engine::BonePose* mover = skeleton->findBone("mover");
        EXPECT_NEAR(mover->x, e.x, 1e-3);
        // Rotation is compared only at these two ticks; the 0 in the other rows is not checked. At
        // tick 32 the Bezier progress of 0.8375 times 100 degrees gives 83.75.
        if (e.ticks == 32 || e.ticks == 64) {
            EXPECT_NEAR(mover->rotation, e.rotation, 0.05);
        }
        EXPECT_FLOAT_EQ(mover->scaleX, e.scaleX);
        EXPECT_NEAR(skeleton->findSlot("body")->color.a, e.alpha, 1e-4);
        EXPECT_EQ(skeleton->findSlot("body")->attachment != nullptr, e.attached);
    }
}

TEST_F(SkeletonAnimationTest, LoopingWrapsAndReportsEachLoopOnceOnItsFrame)
{
    Fixture files;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(files.json, files.atlas);
    scene->addChild(skeleton);
    std::vector<std::pair<int, int>> completions; // (tick, loop count)
    int tick = 0;
    // The listener captures tick by reference, so each completion is recorded with the frame being
    // stepped at that moment.
    skeleton->setCompleteListener([&](int track, int loopCount) {
        EXPECT_EQ(track, 2);
        completions.emplace_back(tick, loopCount);
    });
    // A track other than 0 shows that the listener receives the real track index.
    skeleton->setAnimation(2, "test", true);
    // tick is raised before its step, so it equals the frames played once that step is done: 64
    // ticks are 1 s, the length of the animation.
    for (tick = 1; tick <= 80; ++tick) step(1, kTick);
    EXPECT_EQ(completions, (std::vector<std::pair<int, int>>{{64, 1}}));
    // 1.25 s into a 1 s loop poses like 0.25 s.
    EXPECT_NEAR(skeleton->findBone("mover")->x, 150, 1e-3);
    // The first pass hid the attachment at 0.75 s, so wrapping has to bring it back.
    EXPECT_TRUE(skeleton->findSlot("body")->attachment != nullptr);
    // Continues at tick 81, where the first loop stopped, so no frame is counted twice.
    for (; tick <= 128; ++tick) step(1, kTick);
    EXPECT_EQ(completions, (std::vector<std::pair<int, int>>{{64, 1}, {128, 2}}));
}

TEST_F(SkeletonAnimationTest, FinishedAnimationHoldsItsLastPoseAndQueuedOneFollows)
{
    Fixture files;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(files.json, files.atlas);
    scene->addChild(skeleton);
    int completions = 0;
    skeleton->setCompleteListener([&](int, int) { ++completions; });
    skeleton->setAnimation(0, "test", false);
    // Two seconds for a one-second animation: the second half must neither complete again nor move
    // the bone from its last key, 100 + 200.
    step(128, kTick);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(skeleton->findBone("mover")->x, 300, 1e-3);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "test");

    skeleton->setAnimation(0, "test", false);
    skeleton->addAnimation(0, "other", true);
    // One tick short of the end, the queued animation must not have started.
    step(63, kTick);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "test");
    step(1, kTick);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "other");
    // The switch and the new pose fall on the same frame: the setup x of 100 with the -50 key of
    // "other".
    EXPECT_NEAR(skeleton->findBone("mover")->x, 50, 1e-3);

    // Clearing the tracks leaves nothing playing, and the setup pose then puts the bone back to
    // its own x of 100.
    skeleton->clearTracks();
    skeleton->setToSetupPose();
    EXPECT_EQ(skeleton->getCurrentAnimation(), "");
    EXPECT_NEAR(skeleton->findBone("mover")->x, 100, 1e-3);
}

// No animation is set, so these numbers belong to the setup pose.
TEST_F(SkeletonAnimationTest, QuadsFollowBonesTrimmingAndRotatedRegions)
{
    Fixture files;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(files.json, files.atlas);
    scene->addChild(skeleton);
    skeleton->setPosition(1000, 2000);

    // The hand hangs off a parent turned 90 degrees and stretched twice along its x.
    const engine::BonePose* hand = skeleton->findBone("hand");
    // The arm sits at (10, 0). The hand's x of 5 is doubled to 10 by the arm's scale and turned
    // upwards, giving (10, 10). The node's own position of (1000, 2000) is not part of a bone's
    // world values.
    EXPECT_NEAR(hand->worldX, 10, 1e-3);
    EXPECT_NEAR(hand->worldY, 10, 1e-3);

    std::size_t batches = 0;
    const auto quads = drawnQuads(*scene, &batches);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(batches, 2u); // the additive slot breaks the batch

    // "plain": a 20 x 10 picture with 1 and 2 trimmed off its left and bottom, centred on (100, 50).
    const auto& body = quads[0];
    // The full picture spans x 90 to 110 and y 45 to 55. Trimming moves the left edge to 91 and
    // the bottom to 47, and the 16 x 8 region then reaches 107 and 55.
    expectNear(body[0].position, {1000 + 91, 2000 + 55});
    expectNear(body[1].position, {1000 + 91, 2000 + 47});
    expectNear(body[2].position, {1000 + 107, 2000 + 55});
    expectNear(body[3].position, {1000 + 107, 2000 + 47});
    expectNear({body[0].u, body[0].v}, {0, 0});
    expectNear({body[3].u, body[3].v}, {16 / 64.f, 8 / 64.f});

    // "turned" is stored a quarter turn counter-clockwise: its top-left corner is at the
    // page's bottom-left of the region, its top-right at the page's top-left.
    const auto& flag = quads[1];
    // Stored rotated, the 16 x 8 region covers 8 x 16 pixels of the page: u runs from 32 to 40 and
    // v from 0 to 16.
    expectNear({flag[0].u, flag[0].v}, {32 / 64.f, 16 / 64.f});
    expectNear({flag[2].u, flag[2].v}, {32 / 64.f, 0});
    expectNear({flag[1].u, flag[1].v}, {40 / 64.f, 16 / 64.f});
    expectNear({flag[3].u, flag[3].v}, {40 / 64.f, 0});
    // On the hand: the 16 x 8 quad turned 90 degrees and doubled along the arm.
    expectNear(flag[0].position, {1000 + 10 - 4, 2000 + 10 - 16});
    // The bottom-right corner (8, -4) is stretched to (16, -4) and turned to (4, 16) before the
    // hand's position is added.
    expectNear(flag[3].position, {1000 + 10 + 4, 2000 + 10 + 16});
}

TEST_F(SkeletonAnimationTest, RealSkeletonsLoadPlayAndDraw)
{
    // The number of slots equals the quads drawn in the setup pose, and setupBatches is how many
    // batches those quads need.
    struct Case {
        const char* name;
        std::size_t slots, setupBatches;
    };
    for (const Case& c : {Case{"bom", 11, 4}, Case{"thunder", 7, 1}, Case{"tronsang", 5, 2}, Case{"nguloi", 6, 2},
                          Case{"thangiao", 3, 2}}) {
        SCOPED_TRACE(c.name);
        const std::string base = std::string("res/hd/") + c.name;
        LogCapture log;
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas");
        ASSERT_NE(skeleton->getSkeletonData(), nullptr);
        EXPECT_TRUE(log.lines().empty());
        scene->addChild(skeleton);
        std::size_t batches = 0;
        EXPECT_EQ(drawnQuads(*skeleton, &batches).size(), c.slots);
        EXPECT_EQ(batches, c.setupBatches);

        // This has to pass before the next line, which dereferences the animation found under the
        // same name.
        ASSERT_TRUE(skeleton->setAnimation(0, c.name, true));
        EXPECT_GT(skeleton->getSkeletonData()->findAnimation(c.name)->duration, 0);
        step(20);
        const auto quads = drawnQuads(*skeleton);
        EXPECT_GT(quads.size(), 0u);
        // While playing, an animation may hide attachments, so fewer quads than slots is fine but
        // more is not.
        EXPECT_LE(quads.size(), c.slots);
        skeleton->removeFromParent();
    }
}

TEST_F(SkeletonAnimationTest, LoadingScaleMultipliesLengths)
{
    // Loads at the given scale and measures the top edge of the first quad drawn. at() throws if
    // nothing was drawn, so a failed load cannot be read as a width.
    auto width = [&](float scale) {
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile("res/hd/thangiao.json", "res/hd/thangiao.atlas", scale);
        const auto quads = drawnQuads(*skeleton);
        return quads.at(0)[2].position.x - quads.at(0)[0].position.x; // the glow, 671 wide
    };
    EXPECT_NEAR(width(1), 671, 1e-2);
    EXPECT_NEAR(width(2), 1342, 1e-2);
}

// A load that fails still returns a node. It has no skeleton data, refuses animations and draws
// nothing, yet can be added, stepped and removed like any other.
TEST_F(SkeletonAnimationTest, BadFilesGiveOneLogLineAndAnEmptyNode)
{
    std::string badParent = kSkeleton;
    // The count 15 covers the key and value together. The hand then names a parent that no bone in
    // the list has.
    badParent.replace(badParent.find("\"parent\": \"arm\""), 15, "\"parent\": \"leg\"");
    std::string missingRegion = kAtlas;
    // The atlas stays well formed, but the "turned" attachment of the skeleton no longer finds its
    // region.
    missingRegion.replace(missingRegion.find("turned"), 6, "tilted");
    struct Case {
        const char* what;
        std::string json, atlas;
        bool deleteJson = false;
    };
    // The atlas text begins with a line break, so the page name starts at index 1 and is 8
    // characters long. The last case is valid JSON with a root bone, leaving its version as the
    // reason for refusal.
    const Case cases[] = {
        {"missing json", kSkeleton, kAtlas, true},
        {"malformed json", "{\"bones\": [", kAtlas},
        {"unknown parent", badParent, kAtlas},
        {"missing region", kSkeleton, missingRegion},
        {"missing page image", kSkeleton, std::string(kAtlas).replace(1, 8, "gone.png")},
        {"version 4", R"({"skeleton": {"spine": "4.1.20"}, "bones": [{"name": "root"}]})", kAtlas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture files(c.json, c.atlas);
        // Fixture writes every file, so the missing one is made by deleting it before the load.
        if (c.deleteJson) std::remove(files.json.c_str());
        // Capture starts after the files are prepared, so the single expected line comes from
        // loading.
        LogCapture log;
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(files.json, files.atlas);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(skeleton->getSkeletonData(), nullptr);
        EXPECT_EQ(skeleton->getContentSize(), engine::Size::ZERO);
        EXPECT_FALSE(skeleton->setAnimation(0, "test", true));
        scene->addChild(skeleton);
        step(2);
        EXPECT_TRUE(drawnQuads(*skeleton).empty());
        skeleton->removeFromParent();
    }
}
