// The lobby's whole frame: the scene with its sheets and texts, filled with the messages the
// development server sends (user_info, lobby_info), the water rippling by itself, drawn through
// the GL ES renderer into an offscreen 720 x 1280 framebuffer (Offscreen.h: each frame finished
// and swapped); and the same frame through the null renderer, which is the main thread's
// share (update, actions, visit, batching) without the GPU. Each runs on the menu, on the room
// list of the server's twelve rooms, and on a list of five hundred rooms. Draw calls are counted
// for the last frame.
//
// Last, what building the challenge room list costs (LobbyRoomListBuilt): the time the lobby
// takes to handle one "challenge_list_room" of 12 or 500 rooms (the rows built, the old ones
// gone), and, counted on the frame after it, the draw calls and the nodes in the scene. A list
// built only for the rows on screen takes less time, and its draw calls and nodes stay as
// they are for 12 rooms.
//
// The lobby is reached only as the server reaches it, by its messages through the response
// queue or the scene's handler (openLobby and queue below), so these survive a rebuild of its
// panels.
//
// Build with -DREEFA_BENCH=ON; run build/<dir>/bench/reefa_bench --benchmark_filter=Lobby
// (pin LP_NUM_THREADS when comparing runs).

#include "Offscreen.h"

#include "app/GameScenes.h"
#include "flow/GameTransition.h"
#include "net/ParamObject.h"
#include "net/Response.h"
#include "scenes/lobby/LobbyScreen.h"
#include "texts/ConstString.h"

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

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

// A lobby on `scene` with the server's messages queued for it, and the room list asked for.
LobbyScreen* openLobby(Scene* scene, Screen screen)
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
    LobbyScreen* lobby = LobbyScreen::create();
    scene->addChild(lobby);
    queue("user_info", R"({"title": "Ngư Thủ Vàng", "money": 36500, "gold": 1250000, "avatar": ""})");
    queue("lobby_info", R"({"banner_text": "Chào mừng đến với Reefa! Bắn cá đổi thưởng, nạp thẻ nhận quà mỗi ngày.",
                            "table_fee": ["1000", "5000", "10000", "50000"]})");
    if (screen != MENU) queue("challenge_list_room", roomList(screen == TWELVE_ROOMS ? 12 : 500));
    return lobby;
}

// Frames enough for the rows to have grown in and the water to be busy, before timing starts.
constexpr int kWarmUpFrames = 180;

// Lets the textures go with the scene, while their GL context (if any) is still there.
void closeLobby()
{
    GameTransition::getInstance()->getResponseController()->clear();
    SpriteFrameCache::destroyInstance();
    TextureCache::getInstance()->removeAllTextures();
}

// A running scene of a fresh director drawing through the null renderer.
Scene* headlessScene()
{
    Director::resetInstance();
    Director* director = Director::getInstance(); // before the first node
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

void setScreenLabel(benchmark::State& state)
{
    static const char* names[] = {"menu", "12 rooms", "500 rooms"};
    state.SetLabel(names[state.range(0)]);
}

void LobbyFrameOffscreen(benchmark::State& state)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    openLobby(gl.scene(), static_cast<Screen>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) gl.frame();
    const bench::FrameCounters counters;
    for (auto _ : state) gl.frame();
    counters.report(state);
    state.counters["draw_calls"] = gl.renderer().getDrawCallsLastFrame();
    setScreenLabel(state);
    closeLobby();
}
BENCHMARK(LobbyFrameOffscreen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void LobbyFrameMainThread(benchmark::State& state)
{
    openLobby(headlessScene(), static_cast<Screen>(state.range(0)));
    Director* director = Director::getInstance();
    for (int i = 0; i < kWarmUpFrames; ++i) director->stepFrame(kFrame);
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["draw_calls"] = director->getRenderer().getDrawCallsLastFrame();
    setScreenLabel(state);
    closeLobby();
    Director::resetInstance();
}
BENCHMARK(LobbyFrameMainThread)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

long nodesUnder(const Node& node)
{
    long count = 1;
    for (const Node* child : node.getChildren()) count += nodesUnder(*child);
    return count;
}

void LobbyRoomListBuilt(benchmark::State& state)
{
    LobbyScreen* lobby = openLobby(headlessScene(), MENU);
    Director* director = Director::getInstance();
    for (int i = 0; i < kWarmUpFrames; ++i) director->stepFrame(kFrame);
    const std::string list = roomList(static_cast<int>(state.range(0)));
    rapidjson::Document body;
    body.Parse(list.c_str());
    for (auto _ : state) {
        ParamObject* params = ParamObject::create();
        params->setDocumentNew(body);
        lobby->onUpdateResponseQueue("challenge_list_room", params);
        state.PauseTiming();
        director->stepFrame(kFrame); // the old rows go
        state.ResumeTiming();
    }
    state.counters["rooms"] = static_cast<double>(state.range(0));
    state.counters["draw_calls"] = director->getRenderer().getDrawCallsLastFrame();
    state.counters["nodes"] = static_cast<double>(nodesUnder(*director->getRunningScene()));
    closeLobby();
    Director::resetInstance();
}
BENCHMARK(LobbyRoomListBuilt)->Arg(12)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
