/*
 * Runs whole applications without a window and checks how they end and what they leave behind.
 * Each delegate builds a scene at launch whose scheduled callback counts frames and, at a chosen
 * count, ends the director or raises a signal; run() returns once the loop is over, and the test
 * then reads the delegate's counters. The director is a shared instance, so it is reset before
 * each run, and the autorelease pool is emptied before a test finishes.
 */
#include "engine/HeadlessApplication.h"

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventListenerQuit.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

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
            // The comparison is for equality after the increment, so with 5 the end is requested
            // once, in the fifth call.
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
    // Far above 5, so a count of 5 can come from the quit and not from this cap.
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
    // Holds a reference of its own, so the texture can still be examined after the run that made
    // it.
    RefPtr<Texture2D> during;
    class Making : public QuittingDelegate {
    public:
        Making(const std::uint8_t* rgba, RefPtr<Texture2D>& made) : QuittingDelegate(1), _rgba(rgba), _made(made) {}
        bool applicationDidFinishLaunching() override
        {
            // Made inside run() but before the scene exists, so the picture already falls under
            // the rule for runs that draw nothing.
            _made = Texture2D::createWithRGBA(_rgba, 2, 2);
            return QuittingDelegate::applicationDidFinishLaunching();
        }

    private:
        const std::uint8_t* _rgba;
        RefPtr<Texture2D>& _made;
    } delegate(opaque, during);
    ApplicationOptions options;
    options.fixedDelta = true;
    // The application is a temporary and is destroyed at the end of this statement, before the
    // second texture is made.
    EXPECT_EQ(HeadlessApplication(options).run(delegate), 0);
    ASSERT_TRUE(during);
    EXPECT_TRUE(during->getPixels().empty());
    EXPECT_EQ(during->getPixelsWide(), 2);
    // Opacity is still known although the pixels are gone; all four alpha bytes passed in were
    // 255.
    EXPECT_TRUE(during->isOpaque());
    // Once the run is over, pictures keep their pixels again for whatever draws next.
    RefPtr<Texture2D> after(Texture2D::createWithRGBA(opaque, 2, 2));
    EXPECT_EQ(after->getPixels().size(), 16u);
    during = nullptr;
    after = nullptr;
    AutoreleasePool::instance().clear();
}

// A seated player's scene: it hears the signal as the system's request to end, answers that it
// will leave first, and (`leaves`) ends the run once it has, or never does.
TEST(HeadlessApplicationTest, SigtermAndSigintAskTheSceneAndEndTheRunInTime)
{
    class Seated : public ApplicationDelegate {
    public:
        Seated(int signal, bool leaves) : _signal(signal), _leaves(leaves) {}
        bool applicationDidFinishLaunching() override
        {
            Director* director = Director::getInstance();
            // Time is derived from the frame count, 60 frames to a second, so the grace period
            // passes in simulated time and the frame on which it ends can be calculated.
            director->setClock([this] { return frames / 60.0; });
            Scene* scene = Scene::create();
            scene->schedule([this](float) {
                // The signal handler runs before raise() returns, yet the scene is asked in the
                // next frame. So leftAt becomes 4, and a scene that leaves ends the run in frame 4
                // + 2 = 6.
                if (++frames == 3) std::raise(_signal);
                if (leftAt < 0 && !asked.empty() && _leaves) leftAt = frames;
                if (leftAt >= 0 && frames == leftAt + 2) Director::getInstance()->end();
            }, "seat");
            // The callback notes the reason and then, through the comma operator, answers true.
            director->getEventDispatcher().addEventListenerWithSceneGraphPriority(
                EventListenerQuit::create([this](QuitReason reason) { return asked.push_back(reason), true; }), scene);
            director->runWithScene(scene);
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        int frames = 0, leftAt = -1;
        std::vector<QuitReason> asked;

    private:
        int _signal;
        bool _leaves;
    };
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction before {};
        // With a null new action, sigaction just reads the current handler. It is saved before
        // both runs so that the check after them covers the two ways of ending.
        sigaction(signal, nullptr, &before);
        for (bool leaves : {true, false}) {
            Director::resetInstance();
            Seated delegate(signal, leaves);
            ApplicationOptions options;
            options.frames = 100000;
            options.fixedDelta = true;
            EXPECT_EQ(HeadlessApplication(options).run(delegate), 0);
            // Exactly one entry: a scene that never leaves is not asked a second time.
            EXPECT_EQ(delegate.asked, (std::vector<QuitReason>{QuitReason::SYSTEM})) << signal;
            // Raised in frame 3, heard at the start of frame 4; the time limit counts from there.
            const int limit = 3 + static_cast<int>(Director::kQuitGraceSeconds * 60) + 1;
            if (leaves) EXPECT_EQ(delegate.frames, 6) << "the scene ended the run as soon as it had left";
            else EXPECT_NEAR(delegate.frames, limit, 1) << "the time limit ended it";
        }
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handlers before the run are back";
        AutoreleasePool::instance().clear();
    }
}
