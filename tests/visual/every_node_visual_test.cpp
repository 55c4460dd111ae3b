// The showcase scene — one of every kind of node the game draws besides plain sprites —
// offscreen at 360 x 640 after a second, compared with its reference picture: an outlined
// Vietnamese TTF label, bitmap-font labels, a nine-slice box, an animated fish, an avatar
// clipped to a disc, radial and bar progress, a particle system, a skeleton mid-animation, and
// the widgets (button, image view, check box, slider, edit box, text, list, scroll and page
// views, layout, web view).

#include "support/Screenshot.h"

#include "scenes/showcase/ShowcaseScene.h"

#include "engine/scene/Layer.h"

namespace engine::testing {
namespace {

class EveryNodeVisualTest : public OffscreenTest {
protected:
    EveryNodeVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}
};

TEST_F(EveryNodeVisualTest, ShowcaseOfEveryNodeKindMatchesItsReference)
{
    scene->addChild(createShowcaseLayer());
    RefPtr<Image> frame = capture(60);
    EXPECT_TRUE(matchesReference(*frame, "every_node"));
}

} // namespace
} // namespace engine::testing
