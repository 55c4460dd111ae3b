// A whole room frame with N fish: every fish's path step and polygon, the bullets' flight, the
// room's message pump and hit pass (hits burst and flash, as in play), the actions and the
// visit. With the null renderer, what a headless client pays; drawn offscreen through the GL
// renderer at 720 x 1280, the frame time and the draw calls, which grow with the kinds on screen
// (fish sit at z-order 17 - kind) rather than with the fish.

#include "bench/RoomBench.h"
#include "Offscreen.h"

#include <benchmark/benchmark.h>

namespace {

void RoomFrameHeadless(benchmark::State& state)
{
    bench::prepareProcess();
    GameScreen* room = bench::openHeadlessRoom(static_cast<int>(state.range(0)));
    bench::armAll(room, 1 << 30);
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        bench::rearmBurst(room);
        director->stepFrame(1.0f / 60);
    }
    state.counters["fish"] = static_cast<double>(room->sea().getFishLayer()->getChildrenCount());
    bench::closeRoom();
}

void RoomFrameDrawn(benchmark::State& state)
{
    bench::prepareProcess();
    bench::EngineOffscreen offscreen;
    if (!offscreen.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    GameScreen* room = bench::openRoom(offscreen.scene(), static_cast<int>(state.range(0)));
    bench::armAll(room, 1 << 30);
    offscreen.frame(); // uploads the textures
    for (auto _ : state) {
        bench::rearmBurst(room);
        offscreen.frame();
    }
    state.counters["fish"] = static_cast<double>(room->sea().getFishLayer()->getChildrenCount());
    state.counters["draw_calls"] = offscreen.renderer().getDrawCallsLastFrame();
    state.counters["LP_NUM_THREADS"] = bench::pinnedThreads();
    bench::closeRoom(); // frees the GL objects while the context is current
}

} // namespace

BENCHMARK(RoomFrameHeadless)->ArgName("fish")->Arg(15)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoomFrameDrawn)->ArgName("fish")->Arg(15)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
