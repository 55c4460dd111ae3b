/*
 * Checks that a Facebook login gets an answer without a real login taking place, that a logout
 * leaves a log line, and that analytics screen names end up in the trace. The login test has to
 * step frames, because its callback does not run inside the call. The analytics test opens a trace
 * file, sends two names, closes it and then parses it line by line as JSON.
 */
#include "platform/FacebookBridge.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"

#include "trace/Trace.h"

#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

using engine::testing::EngineTest;
using engine::testing::LogCapture;
using engine::testing::readFile;
using engine::testing::TempFolder;

using FacebookBridgeTest = EngineTest;

// The login screen hears "unavailable" on the next frame, instead of waiting for its time-out.
TEST_F(FacebookBridgeTest, ALoginIsAnsweredUnavailableAtTheNextFrame)
{
    LogCapture log;
    std::vector<engine::ValueMap> answers;
    FacebookBridge::loginFacebook([&](const engine::ValueMap& answer) { answers.push_back(answer); });
    EXPECT_TRUE(answers.empty());
    // Stepping three frames, more than the answer needs, would also expose a callback that runs
    // twice.
    step(3);
    ASSERT_EQ(answers.size(), 1u);
    const engine::ValueMap& answer = answers[0];
    EXPECT_EQ(answer.at("result").asString(), "unavailable");
    // The profile keys are present with empty text, so a listener can read these six without first
    // looking at the result.
    for (const char* key : {"id", "name", "first_name", "last_name", "avatar", "access_token"})
        EXPECT_EQ(answer.at(key).asString(), "") << key;
    EXPECT_EQ(LogCapture::countContaining("Facebook login is not available"), 1u);
}

TEST_F(FacebookBridgeTest, LogoutIsOnlyLogged)
{
    LogCapture log;
    FacebookBridge::logoutFacebook();
    EXPECT_EQ(LogCapture::countContaining("Facebook logout"), 1u);
}

TEST(GoogleAnalyticsManagerTest, ScreenNamesReachTheTrace)
{
    TempFolder folder;
    ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_LOBBY);
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_PLAY);
    // Closed before the file is read back, so that both events are on disk.
    Trace::close();

    std::vector<std::string> screens;
    std::istringstream lines(readFile(folder / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        // A line that does not parse is no object, and looking up a member of it below would trip
        // rapidjson's own assertion.
        ASSERT_TRUE(event.IsObject()) << line;
        EXPECT_STREQ(event["event"].GetString(), "analytics");
        screens.push_back(event["screen"].GetString());
    }
    // The lobby reports the login screen's name.
    EXPECT_EQ(screens, (std::vector<std::string>{"TRACKING_SCREEN_LOGIN", "TRACKING_SCREEN_PLAY"}));
}
