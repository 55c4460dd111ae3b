// What the engine learns from the application's options: the program's name for its data
// folder and log lines, the size of the view the design area is fitted to and how it is fitted.

#include "engine/Director.h"
#include "engine/HeadlessApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Notes the view the director has when the application starts, then lets one frame run.
class ViewDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(Size{720, 1280});
        visible = director->getVisibleSize();
        viewport = director->getViewportRect();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    Size visible;
    Rect viewport;
};

TEST(ApplicationOptions, NameTheDataFolderAndTheLogLinesAndSizeTheView)
{
    FileUtilsSettingsGuard guard;
    ScopedEnv dataHome("XDG_DATA_HOME", "/xdg/share");

    ApplicationOptions options;
    options.name = "somegame";
    options.width = 360;
    options.height = 800;
    options.frames = 1;
    options.fixedDelta = true;
    HeadlessApplication app(options);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), "/xdg/share/somegame/");
    ::testing::internal::CaptureStderr();
    logWarning("a line");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[somegame warning] a line\n");

    ViewDelegate delegate;
    EXPECT_EQ(app.run(delegate), 0);
    EXPECT_EQ(delegate.visible, (Size{720, 1280})) << "the whole design area shows";
    EXPECT_EQ(delegate.viewport, (Rect{0, 80, 360, 640})) << "fitted by the width, centred in the height";

    options.resolutionPolicy = Director::ResolutionPolicy::FIXED_WIDTH;
    ViewDelegate phone;
    EXPECT_EQ(HeadlessApplication(options).run(phone), 0);
    EXPECT_EQ(phone.visible, (Size{720, 1600})) << "the phone's rule: the design width fills the 360 x 800 view";
    EXPECT_EQ(phone.viewport, (Rect{0, 0, 360, 800}));

    setLogName("engine");
    FileUtils::getInstance()->setDataFolderName("engine");
}

} // namespace
} // namespace engine::testing
