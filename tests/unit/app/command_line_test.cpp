/*
 * Checks how the program's arguments become a CommandLine. parse() takes them without the
 * program's name and returns a value in every case: `error` is empty when all was understood and
 * holds a message otherwise, so each test looks at `error` before it trusts the fields. Flags that
 * aren't given leave their defaults, and several tests pin those down too. The refusal tests run
 * through lists of argument sets that must each leave a message.
 */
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
    // No --window was given, so these are the default size.
    EXPECT_EQ(line.windowWidth, 405);
    EXPECT_EQ(line.windowHeight, 720);
    EXPECT_TRUE(line.screenshotPath.empty());
    EXPECT_FALSE(line.showcase);
    EXPECT_FALSE(line.offline);
    EXPECT_FALSE(line.stats);
    EXPECT_TRUE(CommandLine::parse({"--showcase"}).showcase);
    EXPECT_TRUE(CommandLine::parse({"--stats"}).stats);
    EXPECT_TRUE(CommandLine::parse({"--offline"}).offline);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
}

// Covers unknown flags, missing or empty values, a word without dashes, and numbers that are
// negative, zero or followed by other characters: "12x" isn't read as 12, nor "405x" as a width
// alone.
TEST(CommandLine, RefusesWhatItCannotRead)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frobnicate"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "12x"},
             {"--data-dir"}, {"--data-dir", ""}, {"headless"}, {"--window", "405"}, {"--window", "0x720"},
             {"--window", "405x"}, {"--window", "-5x10"}, {"--screenshot"}, {"--screenshot", ""}}) {
        EXPECT_FALSE(CommandLine::parse(args).error.empty()) << args[0];
    }
}

TEST(CommandLine, PointsTheClientAtAnotherServer)
{
    const CommandLine line = CommandLine::parse(
        {"--config-url", "http://127.0.0.1:8090", "--gate", "127.0.0.1:3014", "--trace", "/tmp/trace.jsonl"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.configUrl, "http://127.0.0.1:8090");
    EXPECT_EQ(line.gateHost, "127.0.0.1");
    EXPECT_EQ(line.gatePort, 3014);
    EXPECT_EQ(line.tracePath, "/tmp/trace.jsonl");
    // --gate needs both a host and a port, and the port must fit TCP's range: 0 and 70000 (above
    // 65535) are refused, as is "30x".
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--gate", "127.0.0.1"}, {"--gate", ":3014"}, {"--gate", "host:0"}, {"--gate", "host:70000"},
             {"--gate", "host:30x"}, {"--config-url", ""}, {"--trace"}, {"--socketio", "3"}, {"--socketio", "Auto"},
             {"--socketio"}}) {
        EXPECT_FALSE(CommandLine::parse(args).error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

TEST(CommandLine, NamesTheServersSocketIOGeneration)
{
    // Not given is different from "auto": an empty `socketio` leaves the build's setting in force,
    // while "auto" is a value that replaces it.
    EXPECT_FALSE(CommandLine::parse({}).socketio) << "the build's setting holds";
    struct Case {
        const char* name;
        engine::SocketIOGeneration generation;
    };
    for (const Case& c : {Case{"auto", engine::SocketIOGeneration::Auto}, Case{"0.9", engine::SocketIOGeneration::V0_9},
                          Case{"2", engine::SocketIOGeneration::V2}, Case{"4", engine::SocketIOGeneration::V4}}) {
        const CommandLine line = CommandLine::parse({"--socketio", c.name});
        EXPECT_TRUE(line.error.empty()) << line.error;
        EXPECT_EQ(line.socketio, c.generation) << c.name;
        // The name function must give back the very word the flag accepts, so the two stay in step
        // when a generation is added.
        EXPECT_STREQ(engine::socketIOGenerationName(c.generation), c.name);
    }
}

TEST(CommandLine, WindowSizeAndScreenshot)
{
    const CommandLine line = CommandLine::parse({"--window", "720x1280", "--headless", "--screenshot", "/tmp/a.png"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.windowWidth, 720);
    EXPECT_EQ(line.windowHeight, 1280);
    EXPECT_EQ(line.screenshotPath, "/tmp/a.png");
    // --screenshot sets a frame count of its own, without which the run would have no end. A
    // --frames on the same line wins over it, as the next check shows with 5.
    EXPECT_EQ(line.frames, CommandLine::kScreenshotFrames) << "a screenshot run ends by itself";
    EXPECT_EQ(CommandLine::parse({"--screenshot", "a.png", "--frames", "5"}).frames, 5);
    // Only what the command line says wins over the window the last run left.
    EXPECT_TRUE(line.windowGiven);
    EXPECT_FALSE(line.fullscreen);
    // `windowGiven` tells a size that was asked for from the default, which has the same fields
    // filled in.
    EXPECT_FALSE(CommandLine::parse({}).windowGiven);
    EXPECT_TRUE(CommandLine::parse({"--fullscreen"}).fullscreen);
}

// The stay is optional and must be joined by "=": --autoplay alone means 20 s, --autoplay=45 means
// 45. The mode is a separate argument, 0 when left out; 2 is accepted and 3 refused.
TEST(CommandLine, AutoplayWithItsStayAndMode)
{
    const CommandLine plain = CommandLine::parse({"--autoplay"});
    EXPECT_TRUE(plain.error.empty()) << plain.error;
    EXPECT_TRUE(plain.autoplay);
    EXPECT_DOUBLE_EQ(plain.autoplaySeconds, 20);
    EXPECT_EQ(plain.autoplayMode, 0);
    EXPECT_FALSE(CommandLine::parse({}).autoplay);

    const CommandLine line = CommandLine::parse({"--autoplay=45", "--mode", "2"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_DOUBLE_EQ(line.autoplaySeconds, 45);
    EXPECT_EQ(line.autoplayMode, 2);

    // Besides bad values, this holds the rule that autoplay, a script and a tour exclude one
    // another: each of the three pairs is refused, in whichever order the flags are given here.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--autoplay="}, {"--autoplay=x"}, {"--autoplay=-1"}, {"--autoplay30"}, {"--mode", "3"}, {"--mode"},
             {"--autoplay", "--script", "steps.json"}, {"--tour", "screens", "--autoplay"},
             {"--tour", "screens", "--script", "steps.json"}, {"--tour"}, {"--picture"}}) {
        EXPECT_FALSE(CommandLine::parse(args).error.empty()) << args[0];
    }
}

// A tour goes together with --headless, and both paths are kept as typed, relative ones included.
TEST(CommandLine, TourAndPicture)
{
    const CommandLine line = CommandLine::parse({"--headless", "--tour", "/tmp/screens", "--picture", "me.jpg"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.tourDir, "/tmp/screens");
    EXPECT_EQ(line.picturePath, "me.jpg");
}
