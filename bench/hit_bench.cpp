// The room's hit pass, as the room runs it every frame: 150 live fish of every kind spread over
// the screen against the ring's 40 flying bullets spread over it too, by screen quarter first
// and then circle against polygon; and the same pass without the quarter test, to show the work
// the quarter test saves. Hits are counted, not acted on, so every iteration tests the same
// pairs.

#include "bench/RoomBench.h"

#include "objects/BulletRing.h"

#include <benchmark/benchmark.h>

namespace {

void RoomHitPass(benchmark::State& state)
{
    const bool byQuarter = state.range(0) != 0;
    bench::prepareProcess();
    GameScreen* room = bench::openHeadlessRoom(150);
    // Flying and holding still, their quarters marked (a bullet's own frame does that).
    bench::armAll(room, -1);
    for (const auto& bullet : room->shots().getBulletRing().bullets()) bullet->update(0);
    long hits = 0;
    HitPass pass([&hits](Bullet&, EnemyFishNode&) { ++hits; }, [](EnemyFishNode&) {});
    pass.setByQuarter(byQuarter);
    for (auto _ : state) pass.run(*room->sea().getFishLayer(), room->shots().getBulletRing(), nullptr, "");
    state.counters["fish"] = static_cast<double>(room->sea().getFishLayer()->getChildrenCount());
    state.counters["hits_per_pass"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    bench::closeRoom();
}

} // namespace

BENCHMARK(RoomHitPass)->ArgName("by_quarter")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
