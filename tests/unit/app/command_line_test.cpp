#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryFlag)
{
    const CommandLine line =
        CommandLine::parse({"--headless", "--frames", "120", "--fixed-dt", "--data-dir", "/tmp/reefa"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    EXPECT_TRUE(line.fixedDelta);
    EXPECT_EQ(line.dataDir, "/tmp/reefa");
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frobnicate"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "12x"},
             {"--data-dir"}, {"--data-dir", ""}, {"headless"}}) {
        EXPECT_FALSE(CommandLine::parse(args).error.empty()) << args[0];
    }
}
