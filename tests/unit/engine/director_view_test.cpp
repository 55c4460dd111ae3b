// The design area drawn into a window of another shape, for real: an 800 x 600 offscreen window
// shows the whole 720 x 1280 design area in its middle (338 x 600 pixels from x = 231), and the
// margins on either side show the running scene's backdrop.

#include "support/Screenshot.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ClipBox.h"

#include <string>

namespace engine::testing {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class DirectorViewTest : public OffscreenTest {
protected:
    DirectorViewTest() : OffscreenTest(Size{800, 600}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        director->setResolutionPolicy(Director::ResolutionPolicy::SHOW_ALL);
    }

    // The pixel at (x, y) from the top left.
    static Rgb at(const Image& image, int x, int y)
    {
        const std::size_t i = (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
        return {image.getData()[i], image.getData()[i + 1], image.getData()[i + 2]};
    }
};

TEST_F(DirectorViewTest, TheWholeDesignAreaShowsCentredAndTheMarginShowsTheBackdrop)
{
    ASSERT_EQ(director->getViewportRect(), (Rect{231, 0, 338, 600}));
    scene->addChild(LayerColor::create(Color4B{255, 255, 255, 255}));
    // The design area's corners, a 10-point square each: they are on screen, exactly at its edges.
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{710, 1270}})
        scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, 10, 10), 1), scene->getChildren().back()->setPosition(corner);

    Backdrop sea;
    sea.colour = Color4F{0, 0.5f, 0, 1};
    scene->setBackdrop(sea);
    RefPtr<Image> frame = capture();
    EXPECT_EQ(at(*frame, 100, 300), (Rgb{0, 128, 0})) << "the left margin";
    EXPECT_EQ(at(*frame, 700, 300), (Rgb{0, 128, 0})) << "the right margin";
    EXPECT_EQ(at(*frame, 400, 300), (Rgb{255, 255, 255})) << "the design area";
    EXPECT_EQ(at(*frame, 232, 598), (Rgb{0, 0, 255})) << "its lower-left corner";
    EXPECT_EQ(at(*frame, 567, 1), (Rgb{0, 0, 255})) << "its upper-right corner";
    EXPECT_EQ(at(*frame, 229, 598), (Rgb{0, 128, 0})) << "just outside it";
    const int sceneDraws = director->getRenderer().getDrawCallsLastFrame();

    // A picture stretched over the window and dimmed.
    const std::uint8_t orange[] = {240, 120, 60, 255};
    sea.picture = Texture2D::createWithRGBA(orange, 1, 1);
    sea.brightness = 0.5f;
    scene->setBackdrop(sea);
    frame = capture();
    const Rgb margin = at(*frame, 100, 300);
    EXPECT_NEAR(margin.r, 120, 2);
    EXPECT_NEAR(margin.g, 60, 2);
    EXPECT_NEAR(margin.b, 30, 2);
    EXPECT_EQ(at(*frame, 400, 300), (Rgb{255, 255, 255}));
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), sceneDraws + 1) << "the picture is one more draw";
}

TEST_F(DirectorViewTest, ClippingStaysInItsPlaceInsideTheDesignArea)
{
    // Content clipped to the design area's left half: nothing of it reaches the margin, and it
    // ends at the area's middle.
    class Clipped : public Node {
    public:
        void visit(Renderer& renderer, const AffineTransform& parent) override
        {
            ui::ClipBox clip(renderer, parent, Rect{0, 0, 360, 1280});
            Node::visit(renderer, parent);
        }
    };
    auto* clipped = createAutoreleased<Clipped>();
    clipped->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 2000, 1280));
    clipped->getChildren().front()->setPosition(-640, 0);
    scene->addChild(clipped);
    RefPtr<Image> frame = capture();
    EXPECT_EQ(at(*frame, 100, 300), (Rgb{0, 0, 0})) << "the margin";
    EXPECT_EQ(at(*frame, 240, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(*frame, 398, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(*frame, 402, 300), (Rgb{0, 0, 0})) << "past the clip's edge at the area's middle";
}

} // namespace
} // namespace engine::testing
