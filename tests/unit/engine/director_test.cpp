#include "support/EngineTest.h"

#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <cstdlib>
#include <string>
#include <vector>

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::TransitionFade;

class DirectorTest : public engine::testing::EngineTest {
protected:
    // A scene that records its lifecycle calls with the frame they happened in.
    Scene* recordingScene(const std::string& name)
    {
        Scene* s = Scene::create();
        s->setOnEnterCallback([this, name] { events.push_back(name + " enter@" + std::to_string(director->getTotalFrames())); });
        s->setOnExitCallback([this, name] { events.push_back(name + " exit@" + std::to_string(director->getTotalFrames())); });
        return s;
    }
    std::vector<std::string> events;
};

// Xlib, for one, calls exit() from inside a frame when the display goes away: the director is
// then destroyed with its scene still running, and nodes kept alive by their actions must not
// reach a dispatcher that has already gone.
TEST(DirectorDeathTest, ExitWithAnAnimatedSceneStillRunningEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Director* director = Director::getInstance();
            Scene* scene = Scene::create();
            engine::Node* spinning = engine::Node::create();
            spinning->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
            scene->addChild(spinning);
            director->runWithScene(scene);
            director->stepFrame(1 / 60.f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The same from the very first frame, before any scene ran: the autorelease pool, first used
// after the director was made, was destroyed before it at exit, and the director's cleanup then
// read the destroyed pool (a use-after-free under ASan).
TEST(DirectorDeathTest, ExitFromInsideTheFirstFrameBeforeAnySceneRanEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Director* director = Director::getInstance();
            auto inbox = engine::MainThreadInbox::create();
            inbox->post([] {
                engine::Node::create(); // waits in the pool for the end of the frame
                std::exit(0);
            });
            director->stepFrame(1 / 60.f);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrame)
{
    Scene* first = director->getRunningScene();
    Scene* next = recordingScene("next");
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), first);
    step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(events, (std::vector<std::string>{"next enter@0"}));
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtOnceAndExitsTheOldOneAfterHalfASecond)
{
    Scene* old = recordingScene("old");
    director->replaceScene(old);
    step();
    events.clear();

    Scene* next = recordingScene("next");
    int nextTicks = 0;
    next->schedule([&](float) { ++nextTicks; }, "tick");
    director->replaceScene(TransitionFade::create(0.5f, next));
    step(); // frame 1: the transition becomes the running scene and the new scene enters
    EXPECT_EQ(events, (std::vector<std::string>{"next enter@1"}));
    step(29); // 30 frames of the transition's clock = 0.5 s
    EXPECT_NE(director->getRunningScene(), next);
    step(); // the frame after the fade ends, the new scene takes over and the old one leaves
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(events, (std::vector<std::string>{"next enter@1", "old exit@31"}));
    EXPECT_GT(nextTicks, 25); // the new scene ran while the curtain was up
}

TEST_F(DirectorTest, StoppedLoopRunsNoFramesAndDoesNotChargeTheTimeAway)
{
    double now = 100;
    director->setClock([&] { return now; });
    int ticks = 0;
    float lastDt = -1;
    scene->schedule([&](float dt) { ++ticks, lastDt = dt; }, "tick");
    director->mainLoop(); // first frame: no previous time, dt 0
    now += 1.0 / 60;
    director->mainLoop();
    EXPECT_EQ(ticks, 2);
    director->stopAnimation();
    now += 30;
    director->mainLoop();
    EXPECT_EQ(ticks, 2);
    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(ticks, 3);
    EXPECT_FLOAT_EQ(lastDt, 0);
}

TEST_F(DirectorTest, StatsCountEachSecondsFramesAndTheScenesDrawCalls)
{
    double start = 10, now = start;
    director->setClock([&] { return now; });
    const std::uint8_t pixel[] = {255, 255, 255, 255};
    for (int i = 0; i < 2; ++i)
        scene->addChild(engine::Sprite::createWithTexture(engine::Texture2D::createWithRGBA(pixel, 1, 1)));
    std::vector<engine::FrameStats::Sample> samples;
    director->showStats([&](const engine::FrameStats::Sample& s) { samples.push_back(s); });
    auto run = [&](int frames, double fps) {
        for (int i = 1; i <= frames; ++i) {
            now = start + i / fps;
            director->mainLoop();
        }
        start = now;
    };
    director->mainLoop(); // starts the clock
    run(29, 30);
    EXPECT_TRUE(samples.empty()) << "not a second yet";
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 2) << "no label before the first figures";
    run(1, 30);
    run(60, 60);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].framesPerSecond, 30);
    EXPECT_EQ(samples[1].framesPerSecond, 60);
    EXPECT_EQ(samples[1].drawCalls, 2) << "the label's own draw is not the scene's";
    EXPECT_EQ(director->getRenderer().getDrawCallsLastFrame(), 3);
}

TEST_F(DirectorTest, FixedWidthPolicyKeepsTheWidthAndFollowsTheAspect)
{
    struct Case {
        Size frame;
        float visibleHeight;
    };
    for (const Case& c : {Case{{405, 720}, 1280}, Case{{1080, 2340}, 1560}, Case{{768, 1024}, 960}}) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(Size{720, 1280});
        EXPECT_FLOAT_EQ(director->getVisibleSize().width, 720);
        EXPECT_FLOAT_EQ(director->getVisibleSize().height, c.visibleHeight);
    }
}
