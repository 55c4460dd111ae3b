/*
 * Checks how the build's settings file is read and put to use. load() takes a file and parse()
 * takes JSON text; both fill a BuildSettings and return false with a message in `error` when they
 * refuse. apply() then copies the settings into the static members of Config and
 * ConnectorConstant, where they stay for whatever runs later in the process. The "socketio" cases
 * are made by editing the real file, so everything else in them is valid.
 */
#include "app/BuildSettings.h"

#include "engine/platform/FileUtils.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

// The query is spelled out in full, so a change of partner, platform or package in the build's
// file must be made here as well. The service's address is taken from the settings and may change
// freely.
TEST(BuildSettingsFile, ComposesTheConfigurationQuery)
{
    BuildSettings settings;
    std::string error;
    ASSERT_TRUE(BuildSettings::load(BuildSettings::kFile, settings, error)) << error;
    settings.apply();
    EXPECT_EQ(Config::CONFIG_URL, settings.configService + "/client_config/get?"
              "build_id=reefaandroid-android-com.reefa.zadezo-5&platform=android&partner=reefaandroid"
              "&package_name=com.reefa.zadezo");
    EXPECT_EQ(ConnectorConstant::GATE_HOST, settings.gateHost);
    EXPECT_EQ(ConnectorConstant::GATE_PORT, settings.gatePort);
    EXPECT_EQ(Config::SECRET_KEY.size(), 32u);
    EXPECT_EQ(ConnectorConstant::SOCKETIO_GENERATION, engine::SocketIOGeneration::Auto);
}

// The build's file with its "socketio" member set to `value` (JSON), or left out for null.
std::string buildFileWithSocketIO(const char* value)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    rapidjson::Document root;
    root.Parse(files->getStringFromFile(files->fullPathForFilename(BuildSettings::kFile)).c_str());
    // AddMember doesn't look for an existing name, so without this the object could hold
    // "socketio" twice.
    root.RemoveMember("socketio");
    if (value) {
        rapidjson::Document member;
        member.Parse(value);
        // A deep copy into root's allocator, since `member` and its memory end with this block.
        root.AddMember("socketio", rapidjson::Value(member, root.GetAllocator()), root.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    root.Accept(writer);
    return buffer.GetString();
}

TEST(BuildSettingsFile, NamesTheSocketIOGenerationAutoWhenItIsLeftOut)
{
    BuildSettings settings;
    std::string error;
    struct Case {
        const char* value;
        engine::SocketIOGeneration generation;
    };
    for (const Case& c : {Case{"\"0.9\"", engine::SocketIOGeneration::V0_9}, Case{"\"2\"", engine::SocketIOGeneration::V2},
                          Case{"\"4\"", engine::SocketIOGeneration::V4}, Case{"\"auto\"", engine::SocketIOGeneration::Auto},
                          Case{nullptr, engine::SocketIOGeneration::Auto}}) {
        ASSERT_TRUE(BuildSettings::parse(buildFileWithSocketIO(c.value), settings, error)) << error;
        EXPECT_EQ(settings.socketio, c.generation) << (c.value ? c.value : "left out");
    }
    // The value must be a string, spelled exactly: the number 2 is refused where "2" is accepted,
    // and "Auto" where "auto" is.
    for (const char* wrong : {"\"3\"", "2", "\"\"", "\"Auto\""}) {
        EXPECT_FALSE(BuildSettings::parse(buildFileWithSocketIO(wrong), settings, error)) << wrong;
        EXPECT_NE(error.find("socketio"), std::string::npos) << error;
    }
}

// Three ways to fail: a missing member, which the message names, a root that isn't an object, and
// a file that doesn't exist.
TEST(BuildSettingsFile, RefusesAnIncompleteFile)
{
    BuildSettings settings;
    std::string error;
    EXPECT_FALSE(BuildSettings::parse(R"({"partner": "p"})", settings, error));
    EXPECT_NE(error.find("platform"), std::string::npos) << error;
    EXPECT_FALSE(BuildSettings::parse("[]", settings, error));
    EXPECT_FALSE(BuildSettings::load("res/config/no-such.json", settings, error));
}
