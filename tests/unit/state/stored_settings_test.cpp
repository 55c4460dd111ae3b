// The desktop window's place kept across runs: what a run leaves is what the next one reads,
// and what was never kept, or cannot be a window, gives way to the defaults.

#include "state/StoredSettings.h"

#include "support/GameSceneTest.h"

#include "engine/platform/UserDefault.h"

namespace engine::testing {
namespace {

using StoredSettingsTest = SceneTest;

TEST_F(StoredSettingsTest, TheWindowsPlaceSizeAndFullscreenComeBackAsTheyWereLeft)
{
    const WindowPlacement defaults{405, 720, false, 0, 0, false};
    const WindowPlacement nothing = StoredSettings::windowPlacement(defaults);
    EXPECT_EQ(nothing.width, 405);
    EXPECT_EQ(nothing.height, 720);
    EXPECT_FALSE(nothing.positioned) << "never kept: centred";
    EXPECT_FALSE(nothing.fullscreen);

    StoredSettings::setWindowPlacement(WindowPlacement{960, 600, true, -20, 35, true});
    const WindowPlacement kept = StoredSettings::windowPlacement(defaults);
    EXPECT_EQ(kept.width, 960);
    EXPECT_EQ(kept.height, 600);
    EXPECT_TRUE(kept.positioned);
    EXPECT_EQ(kept.x, -20);
    EXPECT_EQ(kept.y, 35);
    EXPECT_TRUE(kept.fullscreen);

    // A size no window can have (an edited or damaged file) is not used.
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(StoredSettings::WINDOW_WIDTH, 0);
    store->setIntegerForKey(StoredSettings::WINDOW_HEIGHT, 99999);
    const WindowPlacement damaged = StoredSettings::windowPlacement(defaults);
    EXPECT_EQ(damaged.width, 405);
    EXPECT_EQ(damaged.height, 720);
    EXPECT_TRUE(damaged.positioned);
}

} // namespace
} // namespace engine::testing
