// Sprite sheets read into frames, sprites built from them, and how their draws batch. No GL:
// the null renderer counts the draw calls the GL backend would make.

#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Ends in a slash because the tests append bare file names to it. Built on the source root, so the
// fixtures are found from whatever directory the test binary is started in.
const std::string kFixtures = std::string(REEFA_SOURCE_ROOT) + "/tests/visual/fixtures/";

// Filled by keepLog, a free function with no object of its own to write into, which is why the
// list lives at namespace scope. It outlives a single test, so SetUp empties it; otherwise the
// exact counts and indices checked below would include lines from earlier tests.
std::vector<std::string> s_logged;
void keepLog(LogLevel, const std::string& line) { s_logged.push_back(line); }

// Adds log capture to the engine fixture. The sink is swapped after the base has set up and put
// back before the base tears down, so what the base itself logs at either end goes to the previous
// sink and can't upset a test's count of lines.
class SpriteSheetTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        s_logged.clear();
        // setLogSink hands back the sink it replaces; TearDown needs it to undo the swap.
        _previousSink = setLogSink(keepLog);
    }
    void TearDown() override
    {
        setLogSink(_previousSink);
        EngineTest::TearDown();
    }

    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }

private:
    LogSink _previousSink = nullptr;
};

TEST_F(SpriteSheetTest, ReadsFramesOfBothFormatsAsStored)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kFixtures + "sheet_format2.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(kFixtures + "sheet_format3.plist"));
    struct Expected {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // Rect sizes are those of the upright picture, also for a rotated frame. quad_rot.png is 12 x
    // 20 but, being turned, takes up 20 x 12 in the atlas: x from 2 to 22 and y from 2 to 14,
    // which leaves room for plain.png at x = 24. A frame whose rect is smaller than its original
    // size has been trimmed, and the offset says how far its centre lies from the centre of the
    // original box.
    const Expected expected[] = {
        {"quad_rot.png", {2, 2, 12, 20}, true, {-2, -2}, {20, 28}},
        {"plain.png", {24, 2, 8, 8}, false, {0, 0}, {8, 8}},
        {"hero.png", {34, 2, 10, 6}, false, {3, 1}, {16, 16}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        SpriteFrame* frame = cache().getSpriteFrameByName(e.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), e.rect);
        EXPECT_EQ(frame->isRotated(), e.rotated);
        EXPECT_EQ(frame->getOffset(), e.offset);
        EXPECT_EQ(frame->getOriginalSize(), e.original);
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), 48);
    }
    // Compares pointers: an alias has to lead to the very same frame object, not to an equal copy.
    EXPECT_EQ(cache().getSpriteFrameByName("hero_alias.png"), cache().getSpriteFrameByName("hero.png"));
    // Both sheets share the one texture beside them.
    EXPECT_EQ(cache().getSpriteFrameByName("hero.png")->getTexture(),
              cache().getSpriteFrameByName("plain.png")->getTexture());
    EXPECT_TRUE(cache().hasSpriteFrame("hero_alias.png"));
    // front() is evaluated only when the check fails, that is when there is at least one line, so
    // it never runs on an empty list.
    EXPECT_TRUE(s_logged.empty()) << s_logged.front();
}

TEST_F(SpriteSheetTest, TrimmedRotatedFrameSitsAtItsOffsetWithCornersTurned)
{
    cache().addSpriteFramesWithFile(kFixtures + "sheet_format2.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("quad_rot.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 28})); // the untrimmed size
    const Quad q = sprite->getLocalQuad();
    // Trimmed 12 x 20 centred 2 left and 2 down of the 20 x 28 box's centre.
    EXPECT_EQ(q.bl.position, (Vec2{2, 2}));
    // The box's centre is (10, 14) and the offset moves it to (8, 12). Half of 12 x 20 is 6 x 10,
    // which gives corners at (2, 2) and (14, 22).
    EXPECT_EQ(q.tr.position, (Vec2{14, 22}));
    // The picture's top-left corner is the atlas rect's top-right one (x + h, y), and so on.
    EXPECT_FLOAT_EQ(q.tl.u, 22 / 48.f);
    // The turned 12 x 20 frame covers 20 x 12 atlas pixels, so u runs from 2 to 2 + 20 = 22 over a
    // width of 48 and v from 2 to 2 + 12 = 14 over a height of 16. Going right in the picture goes
    // down in the atlas, so v tells left corners from right ones; going up in the picture goes
    // right in the atlas, so u tells bottom from top.
    EXPECT_FLOAT_EQ(q.tl.v, 2 / 16.f);
    EXPECT_FLOAT_EQ(q.tr.u, 22 / 48.f);
    EXPECT_FLOAT_EQ(q.tr.v, 14 / 16.f);
    EXPECT_FLOAT_EQ(q.bl.u, 2 / 48.f);
    EXPECT_FLOAT_EQ(q.bl.v, 2 / 16.f);
    EXPECT_FLOAT_EQ(q.br.u, 2 / 48.f);
    EXPECT_FLOAT_EQ(q.br.v, 14 / 16.f);

    sprite->setFlippedX(true);
    const Quad flipped = sprite->getLocalQuad();
    // Mirrored, the offset of -2 becomes +2: the centre moves to x = 12 and the left edge to 12 -
    // 6 = 6, while y stays at 2. Flipping texture coordinates alone would leave the corner at (2,
    // 2) and shift the trimmed picture within its box.
    EXPECT_EQ(flipped.bl.position, (Vec2{6, 2})) << "the offset mirrors with the picture";
    EXPECT_FLOAT_EQ(flipped.tl.u, q.tr.u);
    EXPECT_FLOAT_EQ(flipped.tl.v, q.tr.v);
}

TEST_F(SpriteSheetTest, TintAndOpacityArePremultipliedIntoTheVertices)
{
    cache().addSpriteFramesWithFile(kFixtures + "sheet_format2.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor(Color3B{255, 128, 0});
    sprite->setOpacity(128);
    // Opacity 128 scales each colour channel by 128 / 255: 255 becomes 128, 128 becomes 64 (64.25
    // before rounding) and 0 stays 0. Alpha is the opacity itself.
    EXPECT_EQ(sprite->getLocalQuad().tl.color, (Color4B{128, 64, 0, 128}));
}

TEST_F(SpriteSheetTest, RealSpriteSheetFramesLieInsideTheirAtlas)
{
    const std::string sheet = "res/hd/sprites.plist";
    // Without the sheet the test is reported as skipped, not failed.
    if (FileUtils::getInstance()->fullPathForFilename(sheet).empty()) GTEST_SKIP() << sheet << " is not there";
    ASSERT_TRUE(cache().addSpriteFramesWithFile(sheet));
    // The sheet is read a second time as plain values so that the list of names doesn't come from
    // the cache under test. A frame the cache has dropped then shows up as a null lookup instead
    // of going unnoticed.
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(sheet);
    int rotated = 0;
    for (const auto& [name, value] : root.at("frames").asValueMap()) {
        SpriteFrame* frame = cache().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        Texture2D* texture = frame->getTexture();
        const Rect& r = frame->getRect();
        // The stored size is the upright one, so a rotated frame swaps width and height to get the
        // area it covers in the atlas: 12 x 20 becomes 20 x 12. Without the swap the bounds checks
        // would measure the wrong rectangle.
        const float w = frame->isRotated() ? r.size.height : r.size.width;
        const float h = frame->isRotated() ? r.size.width : r.size.height;
        EXPECT_LE(r.origin.x + w, texture->getPixelsWide()) << name;
        EXPECT_LE(r.origin.y + h, texture->getPixelsHigh()) << name;
        EXPECT_LE(r.size.width, frame->getOriginalSize().width) << name;
        // The flag adds 0 or 1. The count is checked after the loop because a sheet with no
        // rotated frames would pass without ever taking the swapped branch above.
        rotated += frame->isRotated();
    }
    EXPECT_GT(rotated, 0) << "the sheet should exercise rotated frames";
}

TEST_F(SpriteSheetTest, MissingPicturesLogOnceAndGiveEmptySprites)
{
    Sprite* fromFile = Sprite::create("no_such_picture.png");
    // The repeated request must add no second log line; the same goes for the repeated frame name
    // below. The total of four further down depends on both.
    Sprite::create("no_such_picture.png");
    EXPECT_FALSE(cache().hasSpriteFrame("no_such_frame.png")) << "asking first logs nothing";
    Sprite* fromName = Sprite::createWithSpriteFrameName("no_such_frame.png");
    Sprite::createWithSpriteFrameName("no_such_frame.png");
    for (Sprite* sprite : {fromFile, fromName}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        // The empty sprites join the scene so that the step below really visits them; zero draw
        // calls then shows that they draw nothing.
        scene->addChild(sprite);
    }
    EXPECT_FALSE(cache().addSpriteFramesWithFile("no_such_sheet.plist"));
    step();
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 0);
    // One line for the picture, one for the frame name and two for the sheet. This has to be an
    // ASSERT, since the next lines index into the list.
    ASSERT_EQ(s_logged.size(), 4u); // picture, frame name, sheet (found and what it means)
    EXPECT_NE(s_logged[0].find("no_such_picture.png"), std::string::npos);
    EXPECT_NE(s_logged[1].find("no_such_frame.png"), std::string::npos);
}

TEST_F(SpriteSheetTest, SheetOfAnOldFormatIsRefused)
{
    const std::string path = (std::filesystem::temp_directory_path() / "reefa_old_format.plist").string();
    ValueMap metadata{{"format", Value(1)}, {"textureFileName", Value("sheet.png")}};
    ValueMap frames{{"a.png", Value(ValueMap{{"frame", Value("{{0,0},{4,4}}")}})}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(
        ValueMap{{"frames", Value(frames)}, {"metadata", Value(metadata)}}, path));
    EXPECT_FALSE(cache().addSpriteFramesWithFile(path));
    ASSERT_FALSE(s_logged.empty());
    // Looks at the last line because the refusal is what ends the load, and expects it to name the
    // format found.
    EXPECT_NE(s_logged.back().find("format 1"), std::string::npos) << s_logged.back();
    FileUtils::getInstance()->removeFile(path);
}

TEST_F(SpriteSheetTest, FrameReachingOutsideItsTextureIsRefused)
{
    // Beside a copy of the fixture sheet's 48 x 16 texture.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reefa_outside";
    std::filesystem::create_directories(folder);
    // Overwriting, so that a copy left in the folder by an earlier run doesn't make this throw.
    std::filesystem::copy_file(kFixtures + "sheet.png", folder / "outside.png",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string path = (folder / "outside.plist").string();
    ValueMap metadata{{"format", Value(2)}, {"textureFileName", Value("outside.png")}};
    auto frame = [](const char* rect, bool rotated) {
        return Value(ValueMap{{"frame", Value(rect)}, {"rotated", Value(rotated)}});
    };
    // The first frame touches both far edges, 24 + 24 = 48 and 0 + 16 = 16, so the limit itself is
    // allowed. The second ends at 24 + 25 = 49, one pixel too far. The third would fit upright,
    // but turned it is 10 wide and 20 high in a texture 16 high. The last starts left of the
    // texture.
    ValueMap frames{{"inside.png", frame("{{24,0},{24,16}}", false)},
                    {"too_wide.png", frame("{{24,0},{25,10}}", false)},
                    {"turned_too_tall.png", frame("{{0,0},{20,10}}", true)},
                    {"left_of_it.png", frame("{{-1,0},{4,4}}", false)}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(
        ValueMap{{"frames", Value(frames)}, {"metadata", Value(metadata)}}, path));
    // Frames are refused one by one: three bad ones don't make the sheet as a whole fail, and the
    // good one stays usable.
    EXPECT_TRUE(cache().addSpriteFramesWithFile(path));
    std::filesystem::remove_all(folder);
    EXPECT_NE(cache().getSpriteFrameByName("inside.png"), nullptr);
    for (const char* name : {"too_wide.png", "turned_too_tall.png", "left_of_it.png"}) {
        SCOPED_TRACE(name);
        // Name and message must stand in the same line, and exactly once per frame, so a single
        // summary line for the sheet wouldn't pass.
        EXPECT_EQ(std::count_if(s_logged.begin(), s_logged.end(),
                                [&](const std::string& line) {
                                    return line.find(name) != std::string::npos &&
                                           line.find("reaches outside its 48 x 16 texture") != std::string::npos;
                                }),
                  1);
    }

    const std::uint8_t pixel[] = {255, 255, 255, 255};
    RefPtr<Texture2D> small = Texture2D::createWithRGBA(pixel, 1, 1);
    // Drops the lines of the sheet above so that index 0 below belongs to the call that follows.
    s_logged.clear();
    EXPECT_EQ(SpriteFrame::createWithTexture(small, Rect{0, 0, 2, 1}), nullptr);
    ASSERT_EQ(s_logged.size(), 1u);
    EXPECT_NE(s_logged[0].find("reaches outside its 1 x 1 texture"), std::string::npos) << s_logged[0];
    // The same bad rect given to a sprite yields an object that can still be added to the scene,
    // where createWithTexture on the frame gave null.
    Sprite* sprite = Sprite::createWithTexture(small, Rect{0, 0, 2, 1});
    scene->addChild(sprite);
    step();
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 0) << "an empty sprite";
}

// Draw calls follow runs of equal texture, program and blend in drawing order.
TEST_F(SpriteSheetTest, DrawCallsFollowRunsInZOrder)
{
    const std::uint8_t pixel[] = {255, 255, 255, 255};
    // Two textures with the same pixel: a batch is split by which texture it is, not by what the
    // texture holds. The RefPtrs keep both alive while removeAllChildren discards the sprites
    // between cases.
    RefPtr<Texture2D> a = Texture2D::createWithRGBA(pixel, 1, 1);
    RefPtr<Texture2D> b = Texture2D::createWithRGBA(pixel, 1, 1);
    struct Case {
        const char* name;
        std::vector<std::pair<Texture2D*, int>> sprites; // texture, z
        int drawCalls;
    };
    // Sorted by z the second case draws a, a, b, b, which is two runs though the sprites were
    // added alternately. The third draws a, b, a, b, where no two neighbours share a texture, so
    // each sprite costs a call.
    const Case cases[] = {
        {"one texture", {{a, 3}, {a, 1}, {a, 2}}, 1},
        {"two textures grouped by z", {{a, 0}, {b, 5}, {a, 1}, {b, 6}}, 2},
        {"two textures interleaved by z", {{a, 0}, {a, 2}, {b, 1}, {b, 3}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [texture, z] : c.sprites) scene->addChild(Sprite::createWithTexture(texture), z);
        step();
        EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), c.drawCalls);
        // The next case needs an empty scene, or its sprites would merge with or split the runs of
        // these.
        scene->removeAllChildren();
    }

    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(Sprite::createWithTexture(a));
    // All three have the same z and so draw in the order they were added. With the additive sprite
    // in the middle the runs are normal, additive, normal; the outer two can't be joined without
    // changing the drawing order.
    scene->addChild(additive);
    scene->addChild(Sprite::createWithTexture(a));
    step();
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 3) << "a blend change splits the run";
}

// A frame with an outline draws its polygon unless something needs the whole quad: a program
// of the sprite's own (it may draw where the picture is transparent), a blend that changes
// what a transparent texel covers, or a stencil marked by shape.
TEST_F(SpriteSheetTest, OutlineIsDrawnWhereItShowsTheSamePixels)
{
    const std::uint8_t pixel[] = {255, 255, 255, 255};
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(pixel, 1, 1);
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, Rect{0, 0, 1, 1});
    // Five corners, so that the vertex count alone tells the outline (5) from the whole quad (4).
    const std::vector<Vec2> pentagon{{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.2f, 0.2f}};
    RefPtr<ShaderProgram> ownProgram = ShaderProgram::create("void main() {}", "void main() {}");
    struct Case {
        const char* name;
        std::function<void(Sprite&)> setUp;
        float stencilThreshold; // negative: no stencil
        std::size_t vertices;
    };
    // The inner lambda copies the corners because the parameter is gone once outlineOf has
    // returned. It changes the frame and not the sprite, and runs after the sprite was made, so
    // the sprite has to follow an outline set on its frame later.
    auto outlineOf = [&](std::vector<Vec2> corners) { return [=](Sprite&) { frame->setOutline(corners); }; };
    // Adding a transparent texel changes nothing, so the additive case may keep the outline.
    // Multiplying by the destination with a zero factor turns what lies under such a texel black,
    // so there the corners cut off by the outline would show. A stencil threshold of 0.5 drops
    // transparent texels anyway, while at 1 the whole quad marks the stencil.
    const Case cases[] = {
        {"plain", [](Sprite&) {}, -1, 5},
        {"two corners are no outline", outlineOf({{0, 0}, {1, 1}}), -1, 4},
        {"nine corners are more than an outline has", outlineOf(std::vector<Vec2>(9, Vec2{0.5f, 0.5f})), -1, 4},
        {"additive", [](Sprite& s) { s.setBlendFunc(BlendFunc::ADDITIVE); }, -1, 5},
        {"own program", [&](Sprite& s) { s.setShaderProgram(ownProgram); }, -1, 4},
        {"multiplying blend", [](Sprite& s) { s.setBlendFunc({BlendFactor::DstColor, BlendFactor::Zero}); }, -1, 4},
        {"stencil by alpha", [](Sprite&) {}, 0.5f, 5},
        {"stencil by shape", [](Sprite&) {}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is shared by all cases and two of them replace its outline, so it is set
        // afresh each time.
        frame->setOutline(pentagon);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
        c.setUp(*sprite);
        RecordingRenderer renderer;
        renderer.beginFrame();
        // The stencil mode must be open before the visit, since the sprite picks polygon or quad
        // as it draws.
        if (c.stencilThreshold >= 0) renderer.beginStencilWrite(c.stencilThreshold, false);
        sprite->visit(renderer, AffineTransform::IDENTITY);
        if (c.stencilThreshold >= 0) renderer.endStencil();
        renderer.endFrame();
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].vertices.size(), c.vertices);
        // A convex polygon of n corners splits into n - 2 triangles: 9 indices for the pentagon, 6
        // for the quad.
        EXPECT_EQ(renderer.batches[0].indices.size(), 3 * (c.vertices - 2));
    }
}

} // namespace
} // namespace engine::testing
