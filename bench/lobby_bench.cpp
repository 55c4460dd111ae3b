// The lobby's whole frame: the scene with its sheets and texts, filled with the messages the
// development server sends (user_info, lobby_info), the water rippling by itself, drawn through
// the GL ES renderer into an offscreen window of the default 405 x 720 and read back as the
// screen would show it; and the same frame through the null renderer, which is the main thread's
// share (update, actions, visit, batching) without the GPU. Each runs on the menu, on the room
// list of the server's twelve rooms, and on a list of five hundred rooms. Draw calls are counted
// for the last frame. Last, what handling one room list costs (rows built, the old ones gone).
//
// Build with -DREEFA_BENCH=ON; run build/<dir>/bench/reefa_bench --benchmark_filter=Lobby
// (pin LP_NUM_THREADS when comparing runs).

#include "OffscreenDrawing.h"

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/LobbyScreen.h"
#include "texts/ConstString.h"

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
enum Screen { MENU, TWELVE_ROOMS, FIVE_HUNDRED_ROOMS };

void queue(const std::string& command, const std::string& json)
{
    rapidjson::Document body;
    body.Parse(json.c_str());
    ParamObject* params = ParamObject::create();
    params->setDocumentNew(body);
    GameTransition::getInstance()->getResponseController()->add(Response::create(command, params));
}

std::string roomList(int rooms)
{
    std::string array = "[";
    for (int i = 1; i <= rooms; ++i) {
        array += (i > 1 ? std::string(",") : std::string()) + R"({"index": )" + std::to_string(i) + R"(, "name": "cl_)"
            + std::to_string(i) + R"(", "table_fee": )" + std::to_string(1000 * (1 + i % 4)) + R"(, "max_player": 4,
               "number_players": )" + std::to_string(i % 5) + "}";
    }
    return R"({"array": )" + array + "]}";
}

// A lobby as a player has it a few seconds in, on the screen asked for.
void openLobby(Screen screen)
{
    static const bool started = [] {
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(REEFA_SOURCE_ROOT);
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "reefa-lobby-bench";
        std::filesystem::create_directories(data);
        files->setWritablePath(data.string() + "/");
        GameTransition::getInstance()->setSceneFactory(gameScenes());
        GameTransition::getInstance()->init();
        ConstString::getInstance()->loadConfig();
        return true;
    }();
    (void)started;
    srand48(5);
    for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    LobbyScreen* lobby = LobbyScreen::create();
    scene->addChild(lobby);
    queue("user_info", R"({"title": "Ngư Thủ Vàng", "money": 36500, "gold": 1250000, "avatar": ""})");
    queue("lobby_info", R"({"banner_text": "Chào mừng đến với Reefa! Bắn cá đổi thưởng, nạp thẻ nhận quà mỗi ngày.",
                            "table_fee": ["1000", "5000", "10000", "50000"]})");
    if (screen != MENU) queue("challenge_list_room", roomList(screen == TWELVE_ROOMS ? 12 : 500));
    // Long enough for the rows to have grown in, and for the water to be busy.
    for (int i = 0; i < 180; ++i) director->stepFrame(kFrame);
}

void setScreenLabel(benchmark::State& state)
{
    static const char* names[] = {"menu", "12 rooms", "500 rooms"};
    state.SetLabel(names[state.range(0)]);
}

void LobbyFrameOffscreen(benchmark::State& state)
{
    OffscreenDrawing drawing(405, 720);
    if (!drawing.window) {
        state.SkipWithError("no GL ES context");
        return;
    }
    openLobby(static_cast<Screen>(state.range(0)));
    for (auto _ : state) {
        Director::getInstance()->stepFrame(kFrame);
        benchmark::DoNotOptimize(drawing.renderer->readPixels());
        drawing.window->swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawing.renderer->getDrawCallsLastFrame();
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["LP_NUM_THREADS"] = threads ? std::atoi(threads) : 0;
    setScreenLabel(state);
    GameTransition::getInstance()->getResponseController()->clear();
    SpriteFrameCache::destroyInstance();
}
BENCHMARK(LobbyFrameOffscreen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void LobbyFrameMainThread(benchmark::State& state)
{
    Director::resetInstance();
    openLobby(static_cast<Screen>(state.range(0)));
    Director* director = Director::getInstance();
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["draw_calls"] = director->getRenderer().getDrawCallsLastFrame();
    setScreenLabel(state);
    GameTransition::getInstance()->getResponseController()->clear();
    Director::resetInstance();
    SpriteFrameCache::destroyInstance();
}
BENCHMARK(LobbyFrameMainThread)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

void LobbyRoomListHandling(benchmark::State& state)
{
    Director::resetInstance();
    openLobby(MENU);
    LobbyScreen* lobby = static_cast<LobbyScreen*>(Director::getInstance()->getRunningScene()->getChildren().front());
    const std::string list = roomList(static_cast<int>(state.range(0)));
    rapidjson::Document body;
    body.Parse(list.c_str());
    for (auto _ : state) {
        ParamObject* params = ParamObject::create();
        params->setDocumentNew(body);
        lobby->onUpdateResponseQueue("challenge_list_room", params);
        Director::getInstance()->stepFrame(kFrame);
    }
    state.counters["rooms"] = static_cast<double>(state.range(0));
    GameTransition::getInstance()->getResponseController()->clear();
    Director::resetInstance();
    SpriteFrameCache::destroyInstance();
}
BENCHMARK(LobbyRoomListHandling)->Arg(12)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
