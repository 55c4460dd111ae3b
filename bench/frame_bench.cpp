// One frame over a tree of N nodes, each running one action: the action step, the scheduler
// pass and the visit with the null renderer, which is what every headless frame costs.

#include "engine/Director.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

void FrameOverTree(benchmark::State& state)
{
    using namespace engine;
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // A shallow, wide tree like a game room: groups of 100 siblings under one parent each.
    const int count = static_cast<int>(state.range(0));
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            scene->addChild(group);
        }
        Node* node = Node::create();
        node->setContentSize(Size{64, 64});
        node->setPosition(static_cast<float>(i % 720), static_cast<float>(i % 1280));
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
        group->addChild(node, i % 7);
    }
    director->stepFrame(1.0f / 60);
    for (auto _ : state) director->stepFrame(1.0f / 60);
    state.counters["nodes"] = count;
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::resetInstance();
}

} // namespace

BENCHMARK(FrameOverTree)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
