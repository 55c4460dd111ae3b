/*
 * Runs the headless frame loop to its end with a delegate whose scheduled callback counts frames
 * and ends the director. The first test checks the exit code and that the loop stops at the
 * requested frame. The second makes one texture during launch and one after the run, and compares
 * what each keeps. Both reset the director singleton first and clear the autorelease pool last, so
 * that little carries over into the next test.
 */
#include "engine/HeadlessApplication.h"

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Its scene asks the director to end after `framesToQuit` frames, as the game's quit button does.
class QuittingDelegate : public ApplicationDelegate {
public:
    explicit QuittingDelegate(int framesToQuit) : _framesToQuit(framesToQuit) {}

    bool applicationDidFinishLaunching() override
    {
        Scene* scene = Scene::create();
        // The callback holds a raw pointer to the delegate, so the delegate must outlive the
        // frames this scene runs.
        scene->schedule([this](float) {
            if (++frames == _framesToQuit) Director::getInstance()->end();
        }, "quit");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int frames = 0;

private:
    int _framesToQuit;
};

} // namespace

TEST(HeadlessApplicationTest, QuittingEndsTheFrameLoopWithExitCodeZero)
{
    Director::resetInstance();
    QuittingDelegate delegate(5);
    ApplicationOptions options;
    // Far above the 5 frames the delegate asks for, so a count of 5 comes from the quit and not
    // from this limit.
    options.frames = 1000;
    options.fixedDelta = true;
    HeadlessApplication app(options);
    EXPECT_EQ(app.run(delegate), 0);
    EXPECT_EQ(delegate.frames, 5) << "no frame runs after the one that quit";
    AutoreleasePool::instance().clear();
}

TEST(HeadlessApplicationTest, PicturesMadeWhileNothingIsDrawnKeepTheirSizeButNotTheirPixels)
{
    Director::resetInstance();
    const std::uint8_t opaque[2 * 2 * 4] = {9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255};
    RefPtr<Texture2D> during;
    class Making : public QuittingDelegate {
    public:
        Making(const std::uint8_t* rgba, RefPtr<Texture2D>& made) : QuittingDelegate(1), _rgba(rgba), _made(made) {}
        bool applicationDidFinishLaunching() override
        {
            // Made before the base class starts the scene, but with the run already under way,
            // which is the state under test.
            _made = Texture2D::createWithRGBA(_rgba, 2, 2);
            return QuittingDelegate::applicationDidFinishLaunching();
        }

    private:
        const std::uint8_t* _rgba;
        RefPtr<Texture2D>& _made;
    } delegate(opaque, during);
    ApplicationOptions options;
    options.fixedDelta = true;
    EXPECT_EQ(HeadlessApplication(options).run(delegate), 0);
    ASSERT_TRUE(during);
    EXPECT_TRUE(during->getPixels().empty());
    EXPECT_EQ(during->getPixelsWide(), 2);
    EXPECT_TRUE(during->isOpaque());
    // Once the run is over, pictures keep their pixels again for whatever draws next.
    RefPtr<Texture2D> after(Texture2D::createWithRGBA(opaque, 2, 2));
    EXPECT_EQ(after->getPixels().size(), 16u);
    // Both references go before the pool is cleared, so this test no longer holds the textures
    // when the pool lets go.
    during = nullptr;
    after = nullptr;
    AutoreleasePool::instance().clear();
}
