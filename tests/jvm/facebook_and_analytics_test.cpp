// FacebookBridge and GoogleAnalyticsManager on the Android side, through the application's Java
// classes; and the Facebook logout when the application ends.

#include "JavaSide.h"

#include "app/AppDelegate.h"
#include "platform/FacebookBridge.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"
#include "platform/android/JavaClasses.h"
#include "state/Config.h"
#include "state/Info.h"

#include "engine/java/JavaStaticMethod.h"
#include "integration/NetworkTestSupport.h"
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using engine::java::StaticMethod;
using engine::testing::LogCapture;
using jvmtest::Texts;

namespace {

using Answer = std::map<std::string, std::string>;

// Keys and values are matched by position: the first key "result" goes with the first value
// "success", and so on. The answer is only stored here; it is given when a login is asked for.
void answerLoginWith(const jvmtest::TextArray& keys, const jvmtest::TextArray& values)
{
    JNIEnv* env = jvmtest::env();
    jvmtest::Local<jobjectArray> javaKeys(env, jvmtest::newStrings(env, keys));
    jvmtest::Local<jobjectArray> javaValues(env, jvmtest::newStrings(env, values));
    jvmtest::callVoid(JavaClasses::application("FacebookBridge"), "answerLoginWith",
                      "([Ljava/lang/String;[Ljava/lang/String;)V", javaKeys.get(), javaValues.get());
}

// JavaSide.h has no helper for a method that returns an int, so the count crosses as text. It
// keeps growing from test to test, so compare it with an earlier reading, not with a fixed number.
int logoutCount()
{
    return std::stoi(jvmtest::callText(JavaClasses::application("FacebookBridge"), "logoutCountText", "()Ljava/lang/String;"));
}

class AndroidFacebookBridgeTest : public engine::testing::EngineTest {
protected:
    // Puts the cancel answer back, which ACancelledLoginIsAnsweredCancel relies on without setting
    // it. It runs before the base class takes the engine down.
    void TearDown() override
    {
        answerLoginWith(Texts{"result"}, Texts{"cancel"});
        EngineTest::TearDown();
    }

    // Logs in and steps frames until the answer (5 s at most); every answer heard.
    std::vector<Answer> login()
    {
        std::vector<Answer> answers;
        FacebookBridge::loginFacebook([&](const engine::ValueMap& values) {
            Answer answer;
            for (const auto& [key, value] : values) answer[key] = value.asString();
            answers.push_back(answer);
        });
        // The result of the wait is not looked at: after a time-out the vector is empty, and the
        // size check in each calling test reports it.
        engine::testing::stepUntil(director, [&] { return !answers.empty(); }, 5);
        // Three more frames give a repeated answer the chance to arrive, so a size of 1 means
        // answered exactly once.
        step(3);
        return answers;
    }
};

} // namespace

TEST_F(AndroidFacebookBridgeTest, ALoginIsAnsweredWithWhatFacebookSaid)
{
    // The fish emoji lies outside the range that JNI's modified UTF-8 writes like ordinary UTF-8:
    // it becomes a surrogate pair of six bytes instead of four. The name comes back intact only if
    // both directions convert it.
    answerLoginWith(Texts{"result", "id", "name", "first_name", "last_name", "avatar", "access_token"},
                    Texts{"success", "100004", "Trần Cá 🐟", "Cá", "Trần", "http://127.0.0.1/a.png", "EAAB"});
    const std::vector<Answer> answers = login();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (Answer{{"result", "success"}, {"id", "100004"}, {"name", "Trần Cá 🐟"}, {"first_name", "Cá"},
                                  {"last_name", "Trần"}, {"avatar", "http://127.0.0.1/a.png"}, {"access_token", "EAAB"}}));
}

TEST_F(AndroidFacebookBridgeTest, ACancelledLoginIsAnsweredCancel)
{
    const std::vector<Answer> answers = login();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (Answer{{"result", "cancel"}}));
}

// Without the Java side no answer comes (the login screen's time-out speaks), and nothing of
// the request stays behind: what the callback held is let go at once.
TEST_F(AndroidFacebookBridgeTest, WithoutItsJavaClassALoginIsNeverAnsweredAndNotKept)
{
    LogCapture log;
    const std::string package = Config::PACKAGE_NAME;
    Config::PACKAGE_NAME = "com.reefa.absent";
    // The pointer is moved into the callback below, which leaves the callback as its only owner.
    // The weak pointer then tells when the last copy of the callback has been destroyed.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int answers = 0;
    FacebookBridge::loginFacebook([held = std::move(held), &answers](const engine::ValueMap&) { ++answers; });
    // A logout without the class must also pass quietly; it has no callback to answer.
    FacebookBridge::logoutFacebook();
    Config::PACKAGE_NAME = package;
    // This is checked before any frame is stepped, so the callback has to be released inside
    // loginFacebook itself, not by later clean-up.
    EXPECT_TRUE(watch.expired());
    step(10);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(LogCapture::countContaining("com/reefa/absent/FacebookBridge.loginJNI(J)V not found"), 1u);
}

// Leaving the application logs a Facebook player out on the Java side, once.
TEST_F(AndroidFacebookBridgeTest, LeavingTheApplicationLogsAFacebookPlayerOut)
{
    const int before = logoutCount();
    // Type 1 is a Facebook login, so of the three departures only the last may add to the count.
    // With it last, the check for 0 below also shows that leaving clears the type.
    for (const int loginType : {0, 2, 1}) {
        Info::LOGIN_TYPE = loginType;
        // This reset() belongs to the unique_ptr: it destroys the delegate at once, and the logout
        // happens in that destruction.
        std::make_unique<AppDelegate>().reset();
    }
    EXPECT_EQ(logoutCount(), before + 1);
    EXPECT_EQ(Info::LOGIN_TYPE, 0);
    // A direct logout does not look at the login type, which is 0 by now, so the count rises again
    // to before + 2.
    FacebookBridge::logoutFacebook();
    EXPECT_EQ(logoutCount(), before + 2);
}

TEST(AndroidGoogleAnalyticsManagerTest, ScreenNamesReachTheJavaSide)
{
    const std::string bridge = JavaClasses::application("GoogleAnalyticsBridge");
    // Taking the names also empties the Java list. This first call discards what earlier tests may
    // have sent, so the second returns just the two names sent here, in order.
    jvmtest::callTexts(bridge, "takeScreenNames", "()[Ljava/lang/String;");
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_LOBBY);
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_PLAY);
    EXPECT_EQ(jvmtest::callTexts(bridge, "takeScreenNames", "()[Ljava/lang/String;"),
              (std::vector<std::string>{"TRACKING_SCREEN_LOGIN", "TRACKING_SCREEN_PLAY"}))
        << "the lobby reports the login screen's name";
}
