// Server messages from wire text to a Response in the queue, against RapidJSON parsing the same
// text alone (the floor); and the cost of sending one "fire".

#include "engine/base/AutoreleasePool.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/Listeners.h"
#include "net/ParamsKey.h"
#include "net/ResponseController.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

namespace {

std::string newFishEnter()
{
    std::string text = R"({"route":"new_fish_enter","body":{"fish_list":[)";
    for (int i = 0; i < 10; ++i) {
        if (i > 0) text += ",";
        text += R"({"uid":"r3f)" + std::to_string(1200 + i) + R"(","type":)" + std::to_string(i % 16 + 1)
              + R"(,"orbit":{"id":)" + std::to_string(40 + i) + R"(,"point_index":0},"speed":1,"offset_x":)"
              + std::to_string(i * 7 - 30) + R"(,"offset_y":-12,"offset_time":)" + std::to_string(i * 0.4).substr(0, 3)
              + R"(,"start_direct":1})";
    }
    return text + "]}}";
}

const std::string kFire = R"({"route":"fire","body":{"bullet_id":"3b1042","seat":2,"money":98760,"gold":1200,)"
                          R"("speed":{"vx":0.4472,"vy":0.8944},"coin":4,"player":"guest_1042","gun_id":2,)"
                          R"("cl_money":0,"cl_amount_bullet":500}})";

const std::string& message(int which)
{
    static const std::string fish = newFishEnter();
    return which == 0 ? fish : kFire;
}

void setLabel(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "new_fish_enter, 10 fish" : "fire");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message(static_cast<int>(state.range(0))).size()));
}

void BM_RapidJsonParseOnly(benchmark::State& state)
{
    const std::string& text = message(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str());
        benchmark::DoNotOptimize(document.IsObject());
    }
    setLabel(state);
}
BENCHMARK(BM_RapidJsonParseOnly)->Arg(0)->Arg(1);

// onMessage: decode, wrap in a Response, take the queue's lock, append; then the frame's end
// frees it (the autorelease pool) and the scene takes it off the queue.
void BM_DecodeAndQueue(benchmark::State& state)
{
    const std::string& text = message(static_cast<int>(state.range(0)));
    ResponseController queue;
    ResponseDispatchListener listener(queue);
    Connector* connector = Connector::getInstance();
    connector->initServer();
    connector->registerResponseDispatchListener(&listener);
    for (auto _ : state) {
        connector->onMessage(nullptr, text);
        queue.remove();
        engine::AutoreleasePool::instance().clear();
    }
    connector->registerResponseDispatchListener(nullptr);
    setLabel(state);
}
BENCHMARK(BM_DecodeAndQueue)->Arg(0)->Arg(1);

// A scene's "fire": build the body, route it, stamp it, number and encode it, hand it to the
// writer (which has no socket here and drops it).
void BM_SendFire(benchmark::State& state)
{
    Connector* connector = Connector::getInstance();
    connector->initServer();
    for (auto _ : state) {
        ParamObject* fire = ParamObject::create();
        fire->PutDouble(ParamsKey::VX, 0.4472);
        fire->PutDouble(ParamsKey::VY, 0.8944);
        fire->PutParamObject(ParamsKey::EXTRAS, "r3f1204");
        connector->send(Command::GAME + Command::FIRE, fire);
        engine::AutoreleasePool::instance().clear();
    }
}
BENCHMARK(BM_SendFire);

// Encoding alone: the header and the body's compact JSON.
void BM_EncodeFire(benchmark::State& state)
{
    ParamObject* fire = ParamObject::create();
    fire->retain();
    fire->PutDouble(ParamsKey::VX, 0.4472);
    fire->PutDouble(ParamsKey::VY, 0.8944);
    fire->PutParamObject(ParamsKey::EXTRAS, "r3f1204");
    fire->PutUtfString("_cmd_", Command::FIRE);
    fire->PutLong(ParamsKey::TIMESTAMP, 1766470000123LL);
    Connector* connector = Connector::getInstance();
    int32_t id = 0;
    for (auto _ : state) benchmark::DoNotOptimize(connector->encodeMessage(++id, "room.gameHandler.gameRequest", fire));
    fire->release();
}
BENCHMARK(BM_EncodeFire);

} // namespace
