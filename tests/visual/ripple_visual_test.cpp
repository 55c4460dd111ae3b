// The lobby's water: its background picture on a grid of 8, touched at three places as a
// player's fingers would (depth 512, radius 12 and 20) and left to ripple for a third of a
// second, drawn offscreen at 360 x 640 and compared with its reference picture.

#include "support/Screenshot.h"

#include "objects/CrippleSprite.h"

namespace engine::testing {
namespace {

class RippleVisualTest : public OffscreenTest {
protected:
    RippleVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}
};

TEST_F(RippleVisualTest, TheLobbyPictureRipplesAroundThreeTouches)
{
    ens::CrippleSprite* ripple = ens::CrippleSprite::create("res/cross/n_main_menu_bg.png", 8);
    ASSERT_NE(ripple, nullptr);
    ripple->setPosition(360, 640);
    ripple->scheduleUpdate();
    scene->addChild(ripple);

    ripple->doTouch({220, 900}, 512, 20);
    ripple->doTouch({520, 560}, 512, 20);
    step(8);
    ripple->doTouch({360, 300}, 512, 12);
    RefPtr<Image> frame = capture(12);
    EXPECT_TRUE(matchesReference(*frame, "ripple"));
}

} // namespace
} // namespace engine::testing
