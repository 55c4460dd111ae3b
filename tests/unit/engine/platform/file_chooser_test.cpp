/*
 * Checks that choosing a picture gives an empty path when there is no window, and that a dialog
 * set by the test is asked instead until nullptr removes it.
 */
#include "PlatformTestSupport.h"

#include "engine/platform/FileChooser.h"

using engine::FileChooser;
using engine::testing::LogCapture;

TEST(FileChooserTest, WithoutAWindowNothingIsChosenAndNoDialogStarts)
{
    LogCapture log;
    EXPECT_EQ(FileChooser::choosePicture(), "");
    EXPECT_EQ(LogCapture::countContaining("no window to show a file dialog over"), 1u);
}

TEST(FileChooserTest, AReplacedDialogAnswersInsteadOfTheDesktops)
{
    int asked = 0;
    FileChooser::setDialog([&] {
        ++asked;
        return std::string("/tmp/picked.png");
    });
    EXPECT_EQ(FileChooser::choosePicture(), "/tmp/picked.png");
    // The dialog outlasts the call and its lambda refers to a local counter, so it must be removed
    // before this test returns.
    FileChooser::setDialog(nullptr);
    LogCapture log;
    EXPECT_EQ(FileChooser::choosePicture(), "");
    EXPECT_EQ(asked, 1);
}
