#pragma once

#include "audio/AudioManager.h"
#include "state/Config.h"
#include "trace/Trace.h"

#include "support/ConnectorFixture.h"
#include "support/TouchInjector.h"

#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// Room-object tests: the connector fixture with the room's sheets loaded, a finger, a fixed
// random seed, and the trace recording what was sent and played. The audio manager's clock
// jumps a second at every effect, so no effect holds back the next.
class ObjectTest : public ConnectorFixture {
protected:
    // One request handed to the connector.
    struct Sent {
        std::string command; // the game command ("_cmd_") or, for a lobby request, the route
        rapidjson::Document body;
    };

    void SetUp() override
    {
        ConnectorFixture::SetUp();
        srand48(1);
        Config::GET_STATISTIC = false;
        Config::choiceGun = false;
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
    std::vector<rapidjson::Document> traced(const std::string& kind) const
    {
        std::vector<rapidjson::Document> out;
        std::ifstream in(traceFile());
        for (std::string line; std::getline(in, line);) {
            rapidjson::Document event;
            event.Parse(line.c_str());
            if (!event.HasParseError() && event["event"].GetString() == kind) out.push_back(std::move(event));
        }
        return out;
    }

    // Every request sent since the test began, in order.
    std::vector<Sent> sent() const
    {
        std::vector<Sent> out;
        for (const rapidjson::Document& event : traced("send")) {
            Sent request;
            request.body.CopyFrom(event["body"], request.body.GetAllocator());
            request.command = request.body.HasMember("_cmd_") ? request.body["_cmd_"].GetString()
                                                               : event["route"].GetString();
            out.push_back(std::move(request));
        }
        return out;
    }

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
