#include "engine/HeadlessApplication.h"

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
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
    options.frames = 1000;
    options.fixedDelta = true;
    HeadlessApplication app(options);
    EXPECT_EQ(app.run(delegate), 0);
    EXPECT_EQ(delegate.frames, 5) << "no frame runs after the one that quit";
    AutoreleasePool::instance().clear();
}
