#include "app/BuildSettings.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include <gtest/gtest.h>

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
}

TEST(BuildSettingsFile, RefusesAnIncompleteFile)
{
    BuildSettings settings;
    std::string error;
    EXPECT_FALSE(BuildSettings::parse(R"({"partner": "p"})", settings, error));
    EXPECT_NE(error.find("platform"), std::string::npos) << error;
    EXPECT_FALSE(BuildSettings::parse("[]", settings, error));
    EXPECT_FALSE(BuildSettings::load("res/config/no-such.json", settings, error));
}

// A development server on other ports: what the build puts on the configuration service's
// address moves with it, what it puts elsewhere stays.
TEST(BuildSettingsFile, EndpointsOnTheConfigurationServiceMoveWithIt)
{
    BuildSettings settings;
    std::string error;
    ASSERT_TRUE(BuildSettings::parse(R"({"partner": "p", "platform": "android", "build": "5", "package_name": "x.y",
        "config_service": "http://127.0.0.1:8090", "gate_host": "127.0.0.1", "gate_port": 3014,
        "upload_host": "http://127.0.0.1:8080/FileUpload/ProfilePicture",
        "regulation_exchange_url": "http://127.0.0.1:8090/config/rule_doithuong.txt",
        "orbit_url": "http://127.0.0.1:8090?orbit", "fan_page": "http://127.0.0.1:80901/fanpage",
        "privacy_page": "http://127.0.0.1:8090/privacy", "secret_key": "k"})", settings, error)) << error;
    settings.moveConfigService("http://127.0.0.1:41234");
    EXPECT_EQ(settings.configService, "http://127.0.0.1:41234");
    EXPECT_EQ(settings.regulationExchangeUrl, "http://127.0.0.1:41234/config/rule_doithuong.txt");
    EXPECT_EQ(settings.privacyPage, "http://127.0.0.1:41234/privacy");
    EXPECT_EQ(settings.orbitUrl, "http://127.0.0.1:41234?orbit");
    EXPECT_EQ(settings.fanPage, "http://127.0.0.1:80901/fanpage") << "another port that begins alike";
    EXPECT_EQ(settings.uploadHost, "http://127.0.0.1:8080/FileUpload/ProfilePicture") << "another service";
}
