// Sprite sheets read into frames, sprites built from them, and how their draws batch. No GL:
// the null renderer counts the draw calls the GL backend would make.

#include "support/EngineTest.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

const std::string kFixtures = std::string(REEFA_SOURCE_ROOT) + "/tests/visual/fixtures/";

std::vector<std::string> s_logged;
void keepLog(LogLevel, const std::string& line) { s_logged.push_back(line); }

class SpriteSheetTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        s_logged.clear();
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
    EXPECT_EQ(cache().getSpriteFrameByName("hero_alias.png"), cache().getSpriteFrameByName("hero.png"));
    // Both sheets share the one texture beside them.
    EXPECT_EQ(cache().getSpriteFrameByName("hero.png")->getTexture(),
              cache().getSpriteFrameByName("plain.png")->getTexture());
    EXPECT_TRUE(cache().hasSpriteFrame("hero_alias.png"));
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
    EXPECT_EQ(q.tr.position, (Vec2{14, 22}));
    // The picture's top-left corner is the atlas rect's top-right one (x + h, y), and so on.
    EXPECT_FLOAT_EQ(q.tl.u, 22 / 48.f);
    EXPECT_FLOAT_EQ(q.tl.v, 2 / 16.f);
    EXPECT_FLOAT_EQ(q.tr.u, 22 / 48.f);
    EXPECT_FLOAT_EQ(q.tr.v, 14 / 16.f);
    EXPECT_FLOAT_EQ(q.bl.u, 2 / 48.f);
    EXPECT_FLOAT_EQ(q.bl.v, 2 / 16.f);
    EXPECT_FLOAT_EQ(q.br.u, 2 / 48.f);
    EXPECT_FLOAT_EQ(q.br.v, 14 / 16.f);

    sprite->setFlippedX(true);
    const Quad flipped = sprite->getLocalQuad();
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
    EXPECT_EQ(sprite->getLocalQuad().tl.color, (Color4B{128, 64, 0, 128}));
}

TEST_F(SpriteSheetTest, RealSpriteSheetFramesLieInsideTheirAtlas)
{
    const std::string sheet = "res/hd/sprites.plist";
    if (FileUtils::getInstance()->fullPathForFilename(sheet).empty()) GTEST_SKIP() << sheet << " is not there";
    ASSERT_TRUE(cache().addSpriteFramesWithFile(sheet));
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(sheet);
    int rotated = 0;
    for (const auto& [name, value] : root.at("frames").asValueMap()) {
        SpriteFrame* frame = cache().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        Texture2D* texture = frame->getTexture();
        const Rect& r = frame->getRect();
        const float w = frame->isRotated() ? r.size.height : r.size.width;
        const float h = frame->isRotated() ? r.size.width : r.size.height;
        EXPECT_LE(r.origin.x + w, texture->getPixelsWide()) << name;
        EXPECT_LE(r.origin.y + h, texture->getPixelsHigh()) << name;
        EXPECT_LE(r.size.width, frame->getOriginalSize().width) << name;
        rotated += frame->isRotated();
    }
    EXPECT_GT(rotated, 0) << "the sheet should exercise rotated frames";
}

TEST_F(SpriteSheetTest, MissingPicturesLogOnceAndGiveEmptySprites)
{
    Sprite* fromFile = Sprite::create("no_such_picture.png");
    Sprite::create("no_such_picture.png");
    EXPECT_FALSE(cache().hasSpriteFrame("no_such_frame.png")) << "asking first logs nothing";
    Sprite* fromName = Sprite::createWithSpriteFrameName("no_such_frame.png");
    Sprite::createWithSpriteFrameName("no_such_frame.png");
    for (Sprite* sprite : {fromFile, fromName}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        scene->addChild(sprite);
    }
    EXPECT_FALSE(cache().addSpriteFramesWithFile("no_such_sheet.plist"));
    step();
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 0);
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
    EXPECT_NE(s_logged.back().find("format 1"), std::string::npos) << s_logged.back();
    FileUtils::getInstance()->removeFile(path);
}

// Draw calls follow runs of equal texture, program and blend in drawing order.
TEST_F(SpriteSheetTest, DrawCallsFollowRunsInZOrder)
{
    const std::uint8_t pixel[] = {255, 255, 255, 255};
    RefPtr<Texture2D> a = Texture2D::createWithRGBA(pixel, 1, 1);
    RefPtr<Texture2D> b = Texture2D::createWithRGBA(pixel, 1, 1);
    struct Case {
        const char* name;
        std::vector<std::pair<Texture2D*, int>> sprites; // texture, z
        int drawCalls;
    };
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
        scene->removeAllChildren();
    }

    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(Sprite::createWithTexture(a));
    scene->addChild(additive);
    scene->addChild(Sprite::createWithTexture(a));
    step();
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 3) << "a blend change splits the run";
}

} // namespace
} // namespace engine::testing
