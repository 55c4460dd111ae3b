#include "support/EngineTest.h"

#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventListenerQuit.h"
#include "engine/scene/EventDispatcher.h"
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

TEST_F(DirectorTest, TheViewFitsTheDesignAreaByWidthOnAPhoneAndWhollyOnADesktop)
{
    using Policy = Director::ResolutionPolicy;
    using engine::Rect;
    using engine::Vec2;
    struct Case {
        Policy policy;
        Size frame;
        Size visible;
        Rect viewport;
    };
    const Case cases[] = {
        {Policy::FIXED_WIDTH, {405, 720}, {720, 1280}, {0, 0, 405, 720}},
        {Policy::FIXED_WIDTH, {1080, 2340}, {720, 1560}, {0, 0, 1080, 2340}},
        {Policy::FIXED_WIDTH, {768, 1024}, {720, 960}, {0, 0, 768, 1024}},
        // The phone's shape shows the same picture either way.
        {Policy::SHOW_ALL, {405, 720}, {720, 1280}, {0, 0, 405, 720}},
        // Wider than the design area: fitted by the height, margins left and right, in whole pixels.
        {Policy::SHOW_ALL, {800, 600}, {720, 1280}, {231, 0, 338, 600}},
        {Policy::SHOW_ALL, {1280, 1005}, {720, 1280}, {357, 0, 566, 1005}},
        // Taller: fitted by the width, margins above and below.
        {Policy::SHOW_ALL, {405, 900}, {720, 1280}, {0, 90, 405, 720}},
    };
    for (const Case& c : cases) {
        director->setResolutionPolicy(c.policy);
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(Size{720, 1280});
        const std::string name = std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height);
        EXPECT_EQ(director->getVisibleSize(), c.visible) << name;
        EXPECT_EQ(director->getViewportRect(), c.viewport) << name;
        // Window pixels (from the top left) of the viewport's corners are the visible area's corners.
        const Rect& v = c.viewport;
        const Vec2 topLeft = director->convertToDesign(Vec2{v.getMinX(), c.frame.height - v.getMaxY()});
        const Vec2 bottomRight = director->convertToDesign(Vec2{v.getMaxX(), c.frame.height - v.getMinY()});
        EXPECT_NEAR(topLeft.x, 0, 1e-3) << name;
        EXPECT_NEAR(topLeft.y, c.visible.height, 1e-3) << name;
        EXPECT_NEAR(bottomRight.x, c.visible.width, 1e-3) << name;
        EXPECT_NEAR(bottomRight.y, 0, 1e-3) << name;
    }
    // A point in the margin (here above the design area) lands outside it.
    EXPECT_GT(director->convertToDesign(engine::Vec2{10, 10}).y, 1280);
}

TEST_F(DirectorTest, WhileNotDrawingFramesRunButNothingIsDrawnOrCounted)
{
    double start = 10, now = start;
    director->setClock([&] { return now; });
    const std::uint8_t pixel[] = {255, 255, 255, 255};
    scene->addChild(engine::Sprite::createWithTexture(engine::Texture2D::createWithRGBA(pixel, 1, 1)));
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    std::vector<engine::FrameStats::Sample> samples;
    director->showStats([&](const engine::FrameStats::Sample& s) { samples.push_back(s); });
    auto run = [&](int frames) {
        for (int i = 1; i <= frames; ++i) {
            now = start + i / 60.0;
            director->mainLoop();
        }
        start = now;
    };
    director->mainLoop(); // starts the clock
    run(60);
    director->setDrawing(false);
    run(120);
    director->setDrawing(true);
    run(60);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0].framesPerSecond, 60);
    EXPECT_EQ(samples[1].framesPerSecond, 0);
    EXPECT_EQ(samples[2].framesPerSecond, 0);
    EXPECT_EQ(samples[3].framesPerSecond, 60);
    EXPECT_EQ(samples[1].framesDrawn, samples[0].framesDrawn);
    EXPECT_EQ(samples[2].framesDrawn, samples[0].framesDrawn) << "nothing drawn while away";
    EXPECT_EQ(samples[3].framesDrawn, samples[0].framesDrawn + 60);
    EXPECT_EQ(ticks, 241) << "the scenes' clock kept running";
}

TEST_F(DirectorTest, AQuitRequestGoesToTheShownListenersAndOtherwiseEndsTheRun)
{
    auto& events = director->getEventDispatcher();
    std::vector<std::string> asked;
    auto listen = [&](engine::Node* node, const std::string& name, bool takes) {
        events.addEventListenerWithSceneGraphPriority(engine::EventListenerQuit::create([&asked, name, takes](engine::QuitReason) {
            asked.push_back(name);
            return takes;
        }),
                                                      node);
    };
    engine::Node* behind = engine::Node::create();
    engine::Node* hidden = engine::Node::create();
    engine::Node* front = engine::Node::create();
    scene->addChild(behind);
    scene->addChild(hidden);
    scene->addChild(front);
    hidden->setVisible(false);
    listen(behind, "behind", true);
    listen(hidden, "hidden", true);
    listen(front, "front", false);

    director->requestQuit(engine::QuitReason::PLAYER);
    EXPECT_EQ(asked, (std::vector<std::string>{"front", "behind"}));
    EXPECT_FALSE(director->isEnded()) << "the one behind took it";

    events.removeEventListenersForTarget(behind);
    director->requestQuit(engine::QuitReason::PLAYER);
    EXPECT_TRUE(director->isEnded()) << "nobody took it";
}

TEST_F(DirectorTest, TheSystemsRequestEndsTheRunInTimeWhateverItsTakerDoes)
{
    double now = 50;
    director->setClock([&] { return now; });
    int asked = 0;
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        engine::EventListenerQuit::create([&asked](engine::QuitReason reason) {
            asked += reason == engine::QuitReason::SYSTEM;
            return true; // and then never ends the run
        }),
        scene);
    director->requestQuit(engine::QuitReason::SYSTEM);
    EXPECT_EQ(asked, 1);
    now += Director::kQuitGraceSeconds - 0.01;
    director->mainLoop();
    EXPECT_FALSE(director->isEnded());
    now += 0.02;
    director->mainLoop();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, ASecondRequestOfTheSystemEndsTheRunAtOnce)
{
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        engine::EventListenerQuit::create([](engine::QuitReason) { return true; }), scene);
    director->requestQuit(engine::QuitReason::SYSTEM);
    EXPECT_FALSE(director->isEnded());
    director->requestQuit(engine::QuitReason::SYSTEM);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, TheMarginShowsTheRunningScenesBackdropAndAFadeTakesItThroughItsColour)
{
    const std::uint8_t pixel[] = {200, 100, 50, 255};
    engine::Backdrop sea;
    sea.colour = engine::Color4F{0, 0.2f, 0.5f, 1};
    sea.picture = engine::Texture2D::createWithRGBA(pixel, 1, 1);
    sea.brightness = 0.5f;
    scene->setBackdrop(sea);
    step();
    EXPECT_EQ(director->getRenderer().getBackdrop().picture, sea.picture);
    EXPECT_FLOAT_EQ(director->getRenderer().getBackdrop().brightness, 0.5f);

    Scene* next = Scene::create();
    director->replaceScene(TransitionFade::create(1, next));
    step(16); // a quarter of the way: half the curtain over the old scene
    const engine::Backdrop& fading = director->getRenderer().getBackdrop();
    EXPECT_EQ(fading.picture, sea.picture);
    EXPECT_NEAR(fading.brightness, 0.25f, 0.02f);
    EXPECT_NEAR(fading.colour.b, 0.25f, 0.02f) << "half way to the black curtain";
    step(45);
    EXPECT_EQ(director->getRenderer().getBackdrop().picture, nullptr) << "the new scene has none";
    EXPECT_EQ(director->getRenderer().getBackdrop().colour, (engine::Color4F{0, 0, 0, 1}));
}
