#pragma once

#include "audio/AudioManager.h"
#include "state/Config.h"
#include "trace/Trace.h"

#include "support/ConnectorFixture.h"
#include "support/TouchInjector.h"
#include "support/TraceReader.h"

#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine::testing {

// Room-object tests: the connector fixture with the room's sheets loaded, a finger, a fixed
// random seed, and the trace recording what was sent and played. The audio manager's clock
// jumps a second at every effect, so no effect holds back the next.
class ObjectTest : public ConnectorFixture {
protected:
    using Sent = SentRequest;

    void SetUp() override
    {
        ConnectorFixture::SetUp();
        srand48(1);
        Config::GET_STATISTIC = false;
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/canon.plist", "res/hd/ingame.plist"})
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        AudioManager::getInstance()->setClock([] {
            static std::int64_t now = 0;
            return now += 1000;
        });
        ASSERT_TRUE(Trace::open(traceFile()));
    }

    void TearDown() override
    {
        AudioManager::getInstance()->setClock([] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        });
        ConnectorFixture::TearDown();
    }

    static void loadFishSheet(int kind)
    {
        char sheet[40];
        std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    }

    // Every trace line of the event `kind` since the test began, in order.
    std::vector<rapidjson::Document> traced(const std::string& kind) const { return tracedEvents(traceFile(), kind); }

    // Every request sent since the test began, in order.
    std::vector<Sent> sent() const { return sentRequests(traceFile()); }

    // The effects started since the test began, by file.
    std::vector<std::string> soundsPlayed() const
    {
        std::vector<std::string> paths;
        for (const rapidjson::Document& event : traced("sound")) paths.push_back(event["path"].GetString());
        return paths;
    }

    TouchInjector finger;
};

} // namespace engine::testing
