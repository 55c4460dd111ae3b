#include "PlatformTestSupport.h"

#include "engine/platform/Process.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using engine::Process;
using engine::testing::LogCapture;
using engine::testing::TempFolder;

// Texts that a shell would act on reach the program untouched, one argument each.
TEST(ProcessTest, EveryArgumentReachesTheProgramWholeAndNoShellReadsIt)
{
    TempFolder folder;
    const std::string planted = folder / "planted";
    // printf repeats its format for each argument left, so each one shows up in its own brackets.
    // The closing [] proves that the empty argument was passed on too.
    const Process::Result result =
        Process::run({"printf", "[%s]", "two words", "$(touch " + planted + ")", "; touch " + planted, "*", ""});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "[two words][$(touch " + planted + ")][; touch " + planted + "][*][]");
    // The file would exist only if a shell had run one of the two touch texts.
    EXPECT_FALSE(std::filesystem::exists(planted));
}

TEST(ProcessTest, RunGivesTheExitStatusAndReadsNothingFromTheGame)
{
    // The last case kills its own shell: a program ended by a signal has no exit status, and -1
    // stands for that.
    const struct {
        std::vector<std::string> argv;
        int exitCode;
        std::string output;
    } cases[] = {
        {{"sh", "-c", "exit 3"}, 3, ""},
        {{"sh", "-c", "printf 'line\\n'; exit 1"}, 1, "line\n"},
        {{"cat"}, 0, ""}, // standard input is empty: it ends at once
        {{"sh", "-c", "kill -9 $$"}, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const Process::Result result = Process::run(c.argv);
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.output, c.output);
    }
}

TEST(ProcessTest, AProgramThatCannotBeFoundIsNotStartedAndSaysWhy)
{
    LogCapture log;
    EXPECT_FALSE(Process::run({"reefa-no-such-program"}).started);
    EXPECT_FALSE(Process::start({"reefa-no-such-program"}));
    EXPECT_FALSE(Process::start({}));
    // Two lines for three refusals: the empty argument list has no program to name.
    EXPECT_EQ(LogCapture::countContaining("cannot start reefa-no-such-program"), 2u);
}

TEST(ProcessTest, StartReturnsAtOnceAndTheProgramRunsOnItsOwn)
{
    TempFolder folder;
    const std::string made = folder / "a b; touch c";
    const auto before = std::chrono::steady_clock::now();
    // After -c and its script, sh takes the next argument as $0, and the quotes keep its space and
    // semicolon in one file name.
    ASSERT_TRUE(Process::start({"sh", "-c", "sleep 0.2; touch \"$0\"", made}));
    // The limit is below the program's 200 ms sleep, so a start that waited for the end would fail
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
    // Looks every 50 ms, for about 5 s at most, so a slow machine does not fail the test.
    for (int i = 0; i < 100 && !std::filesystem::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(made));
    EXPECT_EQ(folder.files(), std::vector<std::string>{"a b; touch c"});
}

// The game holds files open for writing, sockets and pipes; a program it starts (a browser that
// may outlive it) sees none of them, however they were opened.
TEST(ProcessTest, TheChildGetsStandardInputOutputAndErrorOnly)
{
    TempFolder folder;
    const int inherited = ::open((folder / "held").c_str(), O_WRONLY | O_CREAT, 0600); // no O_CLOEXEC
    ASSERT_GE(inherited, 0);
    const int high = ::dup2(inherited, 200);
    ASSERT_EQ(high, 200);
    // The shell lists its own descriptors; the command after ls keeps it from replacing itself,
    // and exec moves its output for good (a redirection of one command keeps a copy aside).
    const std::string listing = "exec > \"$0\"; ls /proc/$$/fd; :";

    const Process::Result result = Process::run({"sh", "-c", "ls /proc/$$/fd; :"});
    EXPECT_EQ(result.output, "0\n1\n2\n");

    const std::string started = folder / "started";
    ASSERT_TRUE(Process::start({"sh", "-c", listing, started}));
    for (int i = 0; i < 100 && engine::testing::readFile(started).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(engine::testing::readFile(started), "0\n1\n2\n");
    ::close(high);
    ::close(inherited);
}

TEST(ProcessTest, ProgramsAreFoundByNameInThePath)
{
    EXPECT_TRUE(Process::isInPath("sh"));
    EXPECT_FALSE(Process::isInPath("reefa-no-such-program"));
    EXPECT_FALSE(Process::isInPath("/bin/sh")) << "a name, not a path";
    EXPECT_FALSE(Process::isInPath(""));
}
