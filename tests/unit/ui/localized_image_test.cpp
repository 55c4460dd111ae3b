/*
 * Checks how an image name gets the suffix of the current language, and how the frame lookup
 * returns to the plain name when the cache has no frame for that language.
 */
#include "ui/LocalizedImage.h"

#include "state/Settings.h"

#include "support/EngineTest.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>
#include <vector>

class LocalizedImageTest : public engine::testing::EngineTest {
protected:
    void TearDown() override
    {
        // The language is a static that outlives the test; without this reset, later tests would
        // run with the last value set here.
        Settings::language = 2;
        EngineTest::TearDown();
    }
};

TEST_F(LocalizedImageTest, TheLanguageNamesTheSuffix)
{
    const struct {
        int language;
        const char* name;
        const char* expected;
    } cases[] = {
        {1, "text_tongket.png", "text_tongket_vn.png"},
        {2, "text_tongket.png", "text_tongket_en.png"},
        {3, "text_tongket.png", "text_tongket_cn.png"},
        {0, "text_tongket.png", "text_tongket.png"},
        {4, "text_tongket.png", "text_tongket.png"},
        {1, "text_tongket", "text_tongket"},
        {1, ".png", "_vn.png"},
    };
    // The suffix goes before ".png", so a bare ".png" becomes "_vn.png" and a name without an
    // extension stays as it is. Languages 0 and 4 have no suffix.
    for (const auto& c : cases) {
        Settings::language = c.language;
        EXPECT_EQ(imageForLanguage(c.name), c.expected) << c.language << " " << c.name;
    }
}

TEST_F(LocalizedImageTest, AFrameMissingInTheLanguageFallsBackToThePlainOne)
{
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 4, 4);
    // Only the _vn frame is registered, so language 2 below finds no _en frame.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect{0, 0, 4, 4}), "tab_thongtincanhan_vn.png");
    Settings::language = 1;
    EXPECT_EQ(localizedFrameName("tab_thongtincanhan.png"), "tab_thongtincanhan_vn.png");
    Settings::language = 2;
    EXPECT_EQ(localizedFrameName("tab_thongtincanhan.png"), "tab_thongtincanhan.png");
}
