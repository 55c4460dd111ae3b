/*
 * Checks how the notification setting is read: its default, its stored value and how long it is
 * kept. The fixture writes the preferences file into a temporary folder, and the center is a
 * singleton that outlives a test, so it is destroyed after each one to make the next read its own
 * folder.
 */
#include "platform/GameNotificationCenter.h"

#include "utils/Preferences.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::testing::FileUtilsSettingsGuard;
using engine::testing::TempFolder;

namespace {

class GameNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(folder.path()); }
    void TearDown() override { GameNotificationCenter::destroyInstance(); }

    void store(bool enable)
    {
        Preferences* preferences = Preferences::create(GameNotificationCenter::kFileName, false, false);
        preferences->putBool(GameNotificationCenter::kEnableKey, enable);
        // Flushed so that the value is in the file before the center looks for it.
        ASSERT_TRUE(preferences->flush());
        preferences->release();
    }

    FileUtilsSettingsGuard guard;
    TempFolder folder;
};

} // namespace

TEST_F(GameNotificationCenterTest, AFreshInstallWantsNotifications)
{
    EXPECT_TRUE(GameNotificationCenter::getInstance()->isEnable());
    EXPECT_TRUE(folder.files().empty()) << "asking writes nothing";
}

TEST_F(GameNotificationCenterTest, TheStoredChoiceIsReadFromItsPreferencesFile)
{
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable);
        store(enable);
        EXPECT_EQ(GameNotificationCenter::getInstance()->isEnable(), enable);
        EXPECT_EQ(folder.files(), std::vector<std::string>{"notificationcenter"});
        // Without this the second round would still get the false kept from the first.
        GameNotificationCenter::destroyInstance();
    }
}

TEST_F(GameNotificationCenterTest, TheFileIsReadOnceAndKeptForTheRun)
{
    store(false);
    GameNotificationCenter* center = GameNotificationCenter::getInstance();
    EXPECT_FALSE(center->isEnable());
    // The file now says true, but the living center goes on answering false; a change on disk
    // counts from the next instance.
    store(true);
    EXPECT_EQ(GameNotificationCenter::getInstance(), center);
    EXPECT_FALSE(center->isEnable());
}
