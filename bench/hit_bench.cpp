// The room's per-frame object work: 30 fish of every kind swimming and 40 bullets bouncing
// (their updates, polygons and quarter flags), then every bullet tested against every fish the
// way the room's hit pass does: by screen quarter first, then circle against polygon. The
// second benchmark skips the quarter test, to show what it saves.

#include "objects/Bullet.h"
#include "objects/BulletRing.h"
#include "objects/EnemyFishNode.h"

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

constexpr int kFish = 30;

struct Room {
    Node* fishLayer = nullptr;
    std::unique_ptr<BulletRing> ring;
};

Room buildRoom()
{
    Director::resetInstance();
    FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
    srand48(1);
    for (const char* sheet : {"res/hd/canon.plist", "res/hd/ingame.plist"})
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    for (int kind = 1; kind <= 16; ++kind) {
        char sheet[40];
        std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Room room;
    room.fishLayer = Node::create();
    scene->addChild(room.fishLayer);
    for (int i = 0; i < kFish; ++i) {
        // Long straight paths across the screen at different heights and slants, so no fish
        // reaches its end while the benchmark runs.
        EnemyFishNode::Spec spec;
        spec.kind = static_cast<EnemyFishNode::EnemyFishType>(i % 16 + 1);
        spec.direction = i % 4;
        const float slant = static_cast<float>(i % 7 - 3) * 8;
        for (int p = 0; p < 200000; ++p) {
            const float t = static_cast<float>(p % 2000) / 2000;
            spec.path.push_back({-200 + t * 1120, 100 + static_cast<float>(i) * 36 - slant * t * 10, slant});
        }
        room.fishLayer->addChild(EnemyFishNode::create(spec));
    }
    Node* bulletLayer = Node::create();
    scene->addChild(bulletLayer);
    room.ring = std::make_unique<BulletRing>(bulletLayer);
    for (std::size_t i = 0; i < room.ring->size(); ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        // Bounces without end: the bullets stay on the screen.
        room.ring->bullets()[i]->setBullet(Vec2{360, 640}, static_cast<int>(i % 6) + 1, false, 0,
                                           Vec2{std::cos(a), std::sin(a)}, 0, 1 << 30, false, "");
    }
    Director::getInstance()->stepFrame(1.0f / 60);
    return room;
}

// Every pair of a live fish and a flying bullet that touch; the quarter test first when asked.
int hitPass(const Room& room, bool byQuarter)
{
    int hits = 0;
    for (Node* child : room.fishLayer->getChildren()) {
        auto* fish = static_cast<EnemyFishNode*>(child);
        if (fish->getFDead()) continue;
        for (const auto& bullet : room.ring->bullets()) {
            if (!bullet->getBShoot()) continue;
            if (byQuarter && !fish->getQuarters().sharesQuarterWith(bullet->getQuarters())) continue;
            hits += fish->getPolyFish()->detectColliwithCircle(bullet->getPosition(), bullet->getBRadius());
        }
    }
    return hits;
}

void RoomFrameWithHitPass(benchmark::State& state)
{
    const bool byQuarter = state.range(0) != 0;
    Room room = buildRoom();
    long hits = 0;
    for (auto _ : state) {
        Director::getInstance()->stepFrame(1.0f / 60);
        hits += hitPass(room, byQuarter);
    }
    state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    room.ring.reset();
    Director::resetInstance();
    SpriteFrameCache::destroyInstance();
}

void HitPassOnly(benchmark::State& state)
{
    const bool byQuarter = state.range(0) != 0;
    Room room = buildRoom();
    for (auto _ : state) benchmark::DoNotOptimize(hitPass(room, byQuarter));
    room.ring.reset();
    Director::resetInstance();
    SpriteFrameCache::destroyInstance();
}

} // namespace

BENCHMARK(RoomFrameWithHitPass)->ArgName("by_quarter")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(HitPassOnly)->ArgName("by_quarter")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
