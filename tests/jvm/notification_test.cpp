// GameApplication asks the native side whether the player wants push notifications.

#include "JavaSide.h"

#include "platform/GameNotificationCenter.h"
#include "platform/android/JavaClasses.h"
#include "utils/Preferences.h"

#include "engine/java/JavaStaticMethod.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::testing::FileUtilsSettingsGuard;
using engine::testing::TempFolder;

namespace {

// Points the writable path at an empty temporary folder and drops the notification centre around
// each test, so no instance left from an earlier test can answer with that test's setting.
class AndroidNotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        GameNotificationCenter::destroyInstance();
    }
    void TearDown() override { GameNotificationCenter::destroyInstance(); }

    // The application's own question, on the main thread and on a Java thread of its own.
    static std::optional<bool> shows(const char* text)
    {
        return engine::java::StaticMethod(JavaClasses::application("GameApplication"), "showNotification",
                                          "(Ljava/lang/String;)Z")
            .callBoolean({text});
    }
    static std::string askedFromJava() { return jvmtest::callText(jvmtest::kJavaThread, "isPushNotificationEnable", "()Ljava/lang/String;"); }

    // Members are built before SetUp changes the path and destroyed after TearDown, in reverse
    // order: the folder goes first, then the guard.
    FileUtilsSettingsGuard guard;
    TempFolder folder;
};

} // namespace

TEST_F(AndroidNotificationTest, AFreshInstallWantsNotifications)
{
    EXPECT_EQ(askedFromJava(), "true");
    EXPECT_EQ(shows("Cá vàng đang chờ bạn"), true);
    // Checked after both questions, so neither may store the default it answered with.
    EXPECT_TRUE(folder.files().empty()) << "asking writes nothing";
}

TEST_F(AndroidNotificationTest, APlayerWhoTurnedThemOffGetsNone)
{
    // The choice is written straight to the preferences file, before anything in this test asks
    // for it. A fresh install answers true, so "false" below can only come from the stored key.
    Preferences* preferences = Preferences::create(GameNotificationCenter::kFileName, false, false);
    preferences->putBool(GameNotificationCenter::kEnableKey, false);
    // Stops the test here if the file was not written, since the answers below would then say
    // nothing about the stored choice.
    ASSERT_TRUE(preferences->flush());
    preferences->release();
    EXPECT_EQ(askedFromJava(), "false");
    EXPECT_EQ(shows("Cá vàng đang chờ bạn"), false);
}
