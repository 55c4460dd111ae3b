// The news strip drawn for real: a text longer than the GPU's largest texture still runs
// through it.

#include "scenes/lobby/NoticeBanner.h"

#include "support/Screenshot.h"

#include "engine/platform/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

namespace engine::testing {
namespace {

class NoticeBannerTest : public OffscreenTest {
protected:
    NoticeBannerTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    // The strip alone, then showing `text` after `seconds` of scrolling.
    RefPtr<Image> drawBanner(const std::string& text, float seconds)
    {
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist"})
            EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        banner = NoticeBanner::create();
        banner->setPosition(360, 640);
        scene->addChild(banner);
        banner->setText(text);
        banner->scroll(seconds);
        return capture();
    }

    NoticeBanner* banner = nullptr;
};

TEST_F(NoticeBannerTest, ANewsLineLongerThanTheLargestTextureRunsThroughTheStrip)
{
    std::string news;
    while (news.size() < 40000) news += "Bắn cá đổi thưởng, nạp thẻ nhận quà! ";
    // Past 16384 pixels (Mesa's llvmpipe) and 32768 (the largest GPUs) of text before the strip.
    const RefPtr<Image> running = drawBanner(news, 36000 / NoticeBanner::kScrollSpeed);
    ASSERT_GT(banner->getFirstLabel()->getContentSize().width, 40000);
    ASSERT_GT(banner->getFirstLabel()->getPositionX() + banner->getFirstLabel()->getContentSize().width / 2, 0)
        << "the first copy is still going by";
    banner->setText("");
    const RefPtr<Image> empty = capture();

    // Along the strip's middle row, the text changes the pixels of most of the strip's width.
    const int width = static_cast<int>(running->getWidth()), row = static_cast<int>(running->getHeight()) / 2;
    int changed = 0;
    for (int x = 0; x < width; ++x) {
        for (int dy = -6; dy <= 6; ++dy) {
            const std::size_t at = (static_cast<std::size_t>(row + dy) * width + x) * 4;
            if (std::abs(running->getData()[at] - empty->getData()[at]) > 40) {
                ++changed;
                break;
            }
        }
    }
    EXPECT_GT(changed, width / 4);
}

} // namespace
} // namespace engine::testing
