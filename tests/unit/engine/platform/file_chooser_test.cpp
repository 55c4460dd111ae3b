#include "PlatformTestSupport.h"

#include "engine/platform/FileChooser.h"

using engine::FileChooser;
using engine::testing::LogCapture;

TEST(FileChooserTest, WithoutAWindowNothingIsChosenAndNoDialogStarts)
{
    LogCapture log;
    EXPECT_EQ(FileChooser::choosePicture("Ảnh đại diện"), "");
    EXPECT_EQ(LogCapture::countContaining("no window to show a file dialog over"), 1u);
}

TEST(FileChooserTest, AReplacedDialogAnswersInsteadOfTheDesktops)
{
    std::vector<std::string> titles;
    FileChooser::setDialog([&](const std::string& title) {
        titles.push_back(title);
        return std::string("/tmp/picked.png");
    });
    EXPECT_EQ(FileChooser::choosePicture("first"), "/tmp/picked.png");
    FileChooser::setDialog(nullptr);
    LogCapture log;
    EXPECT_EQ(FileChooser::choosePicture("second"), "");
    EXPECT_EQ(titles, std::vector<std::string>{"first"});
}
