#include "flow/GameTransition.h"

#include "app/AppDelegate.h"
#include "app/GameScenes.h"
#include "audio/AudioManager.h"
#include "flow/ResponsePump.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

using engine::testing::EngineTest;
using engine::testing::readFile;
using engine::testing::TempFolder;

namespace {

// A scene that pumps both queues every frame, as the game and lobby scenes do.
class PumpingScene : public engine::Scene, public ResponseQueueScene, public RequestQueueScene {
public:
    ResponseController* responses = nullptr;
    ResponseController* requests = nullptr;
    bool locked = false;
    float elapsed = 0;
    unsigned long frame = 0;
    // Wall-clock time each response takes to handle.
    std::chrono::milliseconds handling{0};
    struct Handled {
        unsigned long frame;
        std::string command;
        std::chrono::steady_clock::time_point began, ended;
    };
    std::vector<Handled> handled;
    std::vector<std::pair<float, std::string>> sent;            // (time, route)

    void update(float dt) override
    {
        ++frame;
        elapsed += dt;
        if (responses) {
            if (locked) {
                ResponsePump::deliverResponsesLocked(*responses, *this);
            } else {
                ResponsePump::deliverResponses(*responses, *this);
            }
        }
        if (requests) ResponsePump::deliverRequest(*requests, *this, dt);
    }
    void onUpdateResponseQueue(const std::string& command, ParamObject*) override
    {
        const auto began = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(handling);
        if (command == "leave") GameTransition::getInstance()->goToLobbyScene();
        handled.push_back({frame, command, began, std::chrono::steady_clock::now()});
    }
    void onUpdateRequestQueue(const std::string& command, ParamObject*) override { sent.emplace_back(elapsed, command); }
    float getFLastSend() const override { return _lastSend; }
    void setFLastSend(float seconds) override { _lastSend = seconds; }

private:
    float _lastSend = 0;
};

class GameTransitionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A static initialiser runs once per process although SetUp runs for each test. The comma
        // operator keeps the order: the scene factory is set, then init runs, and the result is
        // true.
        static const bool started = (GameTransition::getInstance()->setSceneFactory(gameScenes()),
                                     GameTransition::getInstance()->init(), true);
        (void)started;
        ConstString::getInstance()->loadConfig();
        _savedScene = Config::SCENE_IDLE;
    }
    void TearDown() override
    {
        GameTransition::getInstance()->getResponseController()->clear();
        GameTransition::getInstance()->getRequestController()->clear();
        Config::SCENE_IDLE = _savedScene;
        // Going to the background during a game turns this off, and later tests expect it on.
        Config::DISPATCH_ROUTER = true;
        EngineTest::TearDown();
    }

    // Returns a running scene whose counters are still at zero: the step brings the scene in, and
    // only then is its update scheduled.
    PumpingScene* runPumpingScene()
    {
        auto* pumping = new PumpingScene();
        pumping->init();
        pumping->autorelease();
        director->replaceScene(pumping);
        step();
        pumping->scheduleUpdate();
        return pumping;
    }

private:
    std::string _savedScene;
};

} // namespace

// The commands handed over, in order, and how many frames they took. A frame stops handing over
// with responses still waiting only once it has handed over its few and spent its budget (a
// little less as seen from the handlers, which start after the pass does).
std::pair<std::vector<std::string>, std::size_t> expectEachFrameSpentItsBudget(
    const std::vector<PumpingScene::Handled>& handled)
{
    struct Frame {
        int count = 0;
        std::chrono::steady_clock::time_point began, ended;
    };
    std::vector<std::string> commands;
    std::map<unsigned long, Frame> frames;
    for (const auto& h : handled) {
        commands.push_back(h.command);
        Frame& frame = frames[h.frame];
        if (frame.count++ == 0) frame.began = h.began;
        frame.ended = h.ended;
    }
    for (auto frame = frames.begin(); frame != frames.end() && std::next(frame) != frames.end(); ++frame) {
        EXPECT_GE(frame->second.count, ResponsePump::kAtLeastPerFrame) << "frame " << frame->first;
        EXPECT_GE(frame->second.ended - frame->second.began, ResponsePump::kFrameBudget - std::chrono::milliseconds(1))
            << "frame " << frame->first << " stopped early";
    }
    return {commands, frames.size()};
}

// Both pumps hand over what is queued, oldest first, as long as the frame's budget lasts: a few
// in every frame, quick ones all at once (on a machine that is not too busy), slow ones a few a
// frame, and nothing after a handler left the scene.
TEST_F(GameTransitionTest, QueuedResponsesAreHandedOverInOrderWithinTheFramesBudget)
{
    SceneFactory empty;
    empty.lobby = [] { return engine::Scene::create(); };
    GameTransition::getInstance()->setSceneFactory(empty);
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        ResponseController queue;
        PumpingScene* pumping = runPumpingScene();
        pumping->locked = locked;
        pumping->responses = &queue;
        auto queueCommands = [&queue](const std::string& name, int count) {
            std::vector<std::string> queued;
            for (int i = 0; i < count; ++i) {
                queued.push_back(name + std::to_string(i));
                queue.add(Response::create(queued.back(), i % 2 ? ParamObject::create() : nullptr));
            }
            return queued;
        };

        // As many as are handed over in every frame, slow or not: one frame.
        pumping->handling = std::chrono::milliseconds(1);
        std::vector<std::string> queued = queueCommands("few", ResponsePump::kAtLeastPerFrame);
        step();
        EXPECT_EQ(expectEachFrameSpentItsBudget(pumping->handled), std::make_pair(queued, std::size_t{1}));

        pumping->handled.clear();
        pumping->handling = std::chrono::milliseconds(0);
        queued = queueCommands("quick", 40);
        step(40);
        EXPECT_EQ(expectEachFrameSpentItsBudget(pumping->handled).first, queued);
        EXPECT_FALSE(queue.hasNext());

        // Responses of 2 ms each: the few, and then no more once 5 ms have gone.
        pumping->handled.clear();
        pumping->handling = std::chrono::milliseconds(2);
        queued = queueCommands("slow", 20);
        step(20);
        const auto [slow, frames] = expectEachFrameSpentItsBudget(pumping->handled);
        EXPECT_EQ(slow, queued);
        EXPECT_EQ(frames, 3u) << "8, 8 and 4";

        // A handler that leaves the scene ends the pass: the rest wait for the next scene.
        pumping->handled.clear();
        pumping->handling = std::chrono::milliseconds(0);
        for (const char* command : {"a", "leave", "b", "c"}) queue.add(Response::create(command, ParamObject::create()));
        step();
        ASSERT_EQ(pumping->handled.size(), 2u);
        EXPECT_EQ(queue.size(), 2u);
        EXPECT_EQ(queue.obtain()->getCommand(), "b");
        pumping->responses = nullptr;
        step(40); // the fade to the lobby
        Config::SCENE_IDLE = Config::LOADING_SCENE;
    }
    GameTransition::getInstance()->setSceneFactory(gameScenes());
}

TEST_F(GameTransitionTest, QueuedRequestsLeaveNoFasterThanEvery012Seconds)
{
    ResponseController queue;
    PumpingScene* pumping = runPumpingScene();
    pumping->requests = &queue;
    for (int i = 0; i < 5; ++i) queue.add(Response::create("room.gameHandler.gameRequest", ParamObject::create()));
    step(60);
    ASSERT_EQ(pumping->sent.size(), 5u);
    // Five intervals of 0.12 s make 0.6 s, so even the first request waits a full one.
    EXPECT_GE(pumping->sent.back().first, 0.6f);
    for (std::size_t i = 1; i < pumping->sent.size(); ++i) {
        EXPECT_GT(pumping->sent[i].first - pumping->sent[i - 1].first, ResponsePump::kRequestInterval);
    }
    // An empty queue does not charge the timer: a request queued later waits a full interval.
    const float idleUntil = pumping->elapsed;
    // Half a second is far longer than the interval. If the timer ran while the queue was empty,
    // the request added next would leave at once.
    step(30);
    queue.add(Response::create("room.gameHandler.gameRequest", ParamObject::create()));
    step(30);
    ASSERT_EQ(pumping->sent.size(), 6u);
    // The request was queued 30 frames after idleUntil, so taking both off leaves the time it
    // waited.
    EXPECT_GT(pumping->sent.back().first - idleUntil - 30 * kFrame, ResponsePump::kRequestInterval);
    pumping->requests = nullptr;
}

TEST_F(GameTransitionTest, ForegroundSendsComebackOnlyInAGame)
{
    GameTransition* transition = GameTransition::getInstance();
    int foregroundEvents = 0;
    director->getEventDispatcher().addCustomEventListener(AppDelegate::ENTER_FOREGROUND_EVENT,
                                                          [&](engine::EventCustom*) { ++foregroundEvents; });
    const struct {
        const char* scene;
        bool routerAfterBackground;
        std::size_t comebacks;
    } cases[] = {
        {Config::GAME_SCENE, false, 1},
        {Config::LOBBY_SCENE, true, 0},
        {Config::LOGIN_SCENE, true, 0},
    };
    TempFolder data; // the stored settings' folder, when this test is the first to open them
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string previousData = files->getWritablePath();
    files->setWritablePath(data.path());
    AppDelegate delegate;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    AudioManager::getInstance()->playMusic(MusicName::THEME_MENU, true);
    for (const auto& c : cases) {
        Config::SCENE_IDLE = c.scene;
        Config::DISPATCH_ROUTER = true;
        transition->getRequestController()->add(Response::create("room.gameHandler.gameRequest", ParamObject::create()));

        // The phone may end the program from the background at any moment: what is stored is on
        // the disk before the handler returns, the change the writer would still hold back too.
        engine::UserDefault* stored = engine::UserDefault::getInstance();
        stored->setStringForKey("username", std::string("before ") + c.scene);
        stored->setStringForKey("username", c.scene);
        delegate.applicationDidEnterBackground();
        const std::optional<engine::ValueMap> written = engine::parsePropertyList(readFile(stored->getFilePath()));
        ASSERT_TRUE(written) << c.scene;
        EXPECT_EQ(written->at("username").asString(), c.scene);
        EXPECT_FALSE(director->isAnimating()) << c.scene;
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "the music pauses";
        EXPECT_EQ(Config::DISPATCH_ROUTER, c.routerAfterBackground) << c.scene;

        delegate.applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating()) << c.scene;
        EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the music resumes";
        EXPECT_FALSE(transition->getRequestController()->hasNext()) << "unsent requests are dropped";
        ResponseController* responses = transition->getResponseController();
        ASSERT_EQ(responses->size(), c.comebacks) << c.scene;
        if (c.comebacks) {
            EXPECT_EQ(responses->obtain()->getCommand(), "comeback");
            ConstString* texts = ConstString::getInstance();
            EXPECT_EQ(responses->obtain()->getParams()->GetUtfString("message"), texts->getString(texts->OutStanding));
        }
        responses->clear();
    }
    EXPECT_EQ(foregroundEvents, 3);
    AudioManager::getInstance()->stopMusic();
    files->setWritablePath(previousData);
}

TEST_F(GameTransitionTest, SceneSwitchesNameTheSceneAndFade)
{
    TempFolder folder;
    ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
    GameTransition* transition = GameTransition::getInstance();
    // Lambdas without captures convert to plain function pointers, so the calls fit in a table.
    const struct {
        void (*go)(GameTransition*);
        const char* name;
    } cases[] = {
        {[](GameTransition* t) { t->goToLoginScene(); }, Config::LOGIN_SCENE},
        {[](GameTransition* t) { t->goToLobbyScene(); }, Config::LOBBY_SCENE},
        {[](GameTransition* t) { t->goToGameScene(1); }, Config::GAME_SCENE},
        {[](GameTransition* t) { t->goToLoadingScene(); }, Config::LOADING_SCENE},
    };
    for (const auto& c : cases) {
        engine::Scene* before = director->getRunningScene();
        c.go(transition);
        // The name changes within the call itself, before any frame has run.
        EXPECT_EQ(Config::SCENE_IDLE, c.name);
        step();
        EXPECT_TRUE(director->getRunningScene()->isTransition()) << c.name;
        // With the frame above this makes 30, or half a second at 60 frames per second. The two
        // steps after it let the transition hand over to the new scene.
        step(29); // the fade lasts 0.5 s
        step(2);
        EXPECT_FALSE(director->getRunningScene()->isTransition()) << c.name;
        EXPECT_NE(director->getRunningScene(), before);
    }
    Trace::close();
    std::ifstream in(folder / "trace.jsonl");
    std::vector<std::string> lines; // the scenes' own events (requests, dialogs) left out
    for (std::string line; std::getline(in, line);) {
        if (line.find(R"("event":"scene")") != std::string::npos) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u);
    // Index 2 is the game scene, third in the table of cases.
    EXPECT_NE(lines[2].find(R"("event":"scene","name":"gamescene")"), std::string::npos) << lines[2];
}

TEST_F(GameTransitionTest, StartReadsStoredVolumesWithTheirDefaults)
{
    TempFolder folder;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    files->setWritablePath(folder.path());
    // Both volumes start away from the expected defaults, so the checks show that the start really
    // replaced them. The new folder holds no stored values.
    Config::MUSIC_VOLUM = 1.0f;
    Config::SOUND_VOLUM = 0.0f;
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(Config::MUSIC_VOLUM, 0.5f);
    EXPECT_FLOAT_EQ(Config::SOUND_VOLUM, 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f) << "applied at start";
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(Config::SCENE_IDLE, Config::LOADING_SCENE);
    step(2);
    files->setWritablePath(previous);
}

// Leaving the application ends a Facebook session (the desktop's bridge only logs it); other
// logins are left as they are.
TEST_F(GameTransitionTest, ExitLogsAFacebookPlayerOut)
{
    // Only type 1 is logged out and falls back to 0; type 2 keeps its value.
    const struct {
        int loginType;
        int loginTypeAfter;
        std::size_t logouts;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {2, 2, 0}};
    for (const auto& c : cases) {
        // A new capture for each case, so the logout of the first is not counted in the next.
        engine::testing::LogCapture log;
        Info::LOGIN_TYPE = c.loginType;
        { AppDelegate delegate; }
        // The inner braces destroyed the delegate at once; its destructor does the logging out.
        EXPECT_EQ(Info::LOGIN_TYPE, c.loginTypeAfter) << c.loginType;
        EXPECT_EQ(engine::testing::LogCapture::countContaining("Facebook logout"), c.logouts) << c.loginType;
    }
    Info::LOGIN_TYPE = 0;
}
