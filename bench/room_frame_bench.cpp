// A whole room frame with N fish: every fish's path step and polygon, the bullets' flight, the
// room's message pump and hit pass (hits burst and flash, as in play), the actions and the
// visit. With the null renderer, what a headless client pays; drawn offscreen through the GL
// renderer, the frame time and the draw calls, which grow with the kinds on screen (fish sit at
// z-order 17 - kind) rather than with the fish.

#include "bench/RoomBench.h"

#include "engine/platform/GLWindow.h"
#include "engine/render/GLRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

const bool s_threadsPinned = [] { return setenv("LP_NUM_THREADS", "4", 0) == 0; }();

void RoomFrameHeadless(benchmark::State& state)
{
    bench::prepareProcess();
    engine::Director::resetInstance();
    GameScreen* room = bench::openRoom(static_cast<int>(state.range(0)));
    bench::armAll(room, 1 << 30);
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        bench::rearmBurst(room);
        director->stepFrame(1.0f / 60);
    }
    state.counters["fish"] = static_cast<double>(room->getFishLayer()->getChildrenCount());
    bench::closeRoom();
}

void RoomFrameDrawn(benchmark::State& state)
{
    bench::prepareProcess();
    engine::Director::resetInstance();
    engine::GLWindow::Options options;
    options.offscreen = true;
    options.width = 405;
    options.height = 720;
    std::unique_ptr<engine::GLWindow> window = engine::GLWindow::create(options);
    if (!window) {
        state.SkipWithError("no GL ES context");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    auto owned = std::make_unique<engine::GLRenderer>();
    engine::GLRenderer* renderer = owned.get();
    director->setRenderer(std::move(owned));
    director->setFrameSize(window->getDrawableSize());
    director->setDesignResolutionSize(engine::Size{720, 1280});
    renderer->setViewport(window->getDrawableSize(), director->getVisibleSize());

    GameScreen* room = bench::openRoom(static_cast<int>(state.range(0)));
    bench::armAll(room, 1 << 30);
    director->stepFrame(1.0f / 60); // uploads the textures
    for (auto _ : state) {
        bench::rearmBurst(room);
        director->stepFrame(1.0f / 60);
        renderer->finish();
        window->swap();
    }
    state.counters["fish"] = static_cast<double>(room->getFishLayer()->getChildrenCount());
    state.counters["draw_calls"] = renderer->getDrawCallsLastFrame();
    state.counters["LP_NUM_THREADS"] = s_threadsPinned ? std::atof(std::getenv("LP_NUM_THREADS")) : 0;
    bench::closeRoom(); // frees the GL objects while the context is current
    window.reset();
}

} // namespace

BENCHMARK(RoomFrameHeadless)->ArgName("fish")->Arg(15)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoomFrameDrawn)->ArgName("fish")->Arg(15)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
