#pragma once

#include "state/Config.h"
#include "trace/Trace.h"
#include "net/Connector.h"

#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TouchInjector.h"

#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// Room-object tests: the engine fixture with the room's sheets loaded, a finger, a fixed random
// seed, and the connector writing to nowhere while the trace records what it was asked to send.
class ObjectTest : public EngineTest {
protected:
    // One request handed to the connector.
    struct Sent {
        std::string command; // the game command ("_cmd_") or, for a lobby request, the route
        rapidjson::Document body;
    };

    void SetUp() override
    {
        EngineTest::SetUp();
        srand48(1);
        Config::GET_STATISTIC = false;
        Config::choiceGun = false;
        for (const char* sheet : {"res/hd/sprites.plist", "res/hd/canon.plist", "res/hd/ingame.plist"})
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        Connector::getInstance()->initServer();
        ASSERT_TRUE(Trace::open(_folder / "trace.jsonl"));
    }

    void TearDown() override
    {
        Trace::close();
        EngineTest::TearDown();
    }

    static void loadFishSheet(int kind)
    {
        char sheet[40];
        std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    }

    // Every request sent since the test began, in order.
    std::vector<Sent> sent() const
    {
        std::vector<Sent> out;
        std::ifstream in(_folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            rapidjson::Document event;
            event.Parse(line.c_str());
            if (event.HasParseError() || std::string(event["event"].GetString()) != "send") continue;
            Sent request;
            request.body.CopyFrom(event["body"], request.body.GetAllocator());
            request.command = request.body.HasMember("_cmd_") ? request.body["_cmd_"].GetString()
                                                               : event["route"].GetString();
            out.push_back(std::move(request));
        }
        return out;
    }

    TouchInjector finger;

private:
    TempFolder _folder;
};

} // namespace engine::testing
