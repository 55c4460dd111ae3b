/*
 * Checks that build settings read from their file reach the global configuration through apply(),
 * and that incomplete or unreadable settings are refused.
 */
#include "app/BuildSettings.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include <gtest/gtest.h>

TEST(BuildSettingsFile, ComposesTheConfigurationQuery)
{
    BuildSettings settings;
    std::string error;
    ASSERT_TRUE(BuildSettings::load(BuildSettings::kFile, settings, error)) << error;
    // Loading only fills the local object; the static values compared below are checked after this
    // call.
    settings.apply();
    EXPECT_EQ(Config::CONFIG_URL, settings.configService + "/client_config/get?"
              "build_id=reefaandroid-android-com.reefa.zadezo-5&platform=android&partner=reefaandroid"
              "&package_name=com.reefa.zadezo");
    EXPECT_EQ(ConnectorConstant::GATE_HOST, settings.gateHost);
    EXPECT_EQ(ConnectorConstant::GATE_PORT, settings.gatePort);
    EXPECT_EQ(Config::SECRET_KEY.size(), 32u);
}

TEST(BuildSettingsFile, RefusesAnIncompleteFile)
{
    BuildSettings settings;
    std::string error;
    EXPECT_FALSE(BuildSettings::parse(R"({"partner": "p"})", settings, error));
    // The error has to name a missing field, here the platform.
    EXPECT_NE(error.find("platform"), std::string::npos) << error;
    // Valid JSON, but an array and not an object.
    EXPECT_FALSE(BuildSettings::parse("[]", settings, error));
    EXPECT_FALSE(BuildSettings::load("res/config/no-such.json", settings, error));
}
