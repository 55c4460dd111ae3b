/*
 * Drives the FileUtils singleton against a temporary folder: how names resolve to paths, how the
 * resource root is chosen, how property lists and whole files are read and written, and where the
 * writable folder lies. The singleton's settings outlast a test, so the fixture saves and restores
 * them around each one. Log captures check how failures are reported, and listings of the
 * temporary folder show that writes leave nothing extra behind.
 */
#include "engine/platform/FileUtils.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using namespace engine::testing;

namespace {

// The guard is built before the test body changes any setting, so it saves the earlier ones.
// Members are destroyed in reverse order, so the temporary folder goes first and the old settings
// come back last.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtils* files = FileUtils::getInstance();
    FileUtilsSettingsGuard guard;
    TempFolder root;
};

} // namespace

TEST_F(FileUtilsTest, ResolvesNamesThroughTheSearchPathsInOrder)
{
    writeFile(root / "res/hd/canon.plist", "hd canon");
    writeFile(root / "res/cross/particle_sys_blister.plist", "cross particle");
    writeFile(root / "res/hd/both.png", "from hd");
    writeFile(root / "res/cross/both.png", "from cross");
    writeFile(root / "\\orbit3.json", "backslash names are plain names");
    files->setResourceRoot(root.path().substr(0, root.path().size() - 1)); // the missing "/" is added

    struct Case {
        std::string name;
        std::string expected;
    };
    // A relative name found nowhere gives "", but an absolute one comes back unchanged even when
    // no such file exists. "both.png" lies in two folders, and the hd copy wins because its search
    // path comes first.
    const Case cases[] = {
        {"res/hd/canon.plist", root / "res/hd/canon.plist"},
        {"canon.plist", root / "res/hd/canon.plist"},
        {"particle_sys_blister.plist", root / "res/cross/particle_sys_blister.plist"},
        {"both.png", root / "res/hd/both.png"},
        {"\\orbit3.json", root / "\\orbit3.json"},
        {"missing.png", ""},
        {"", ""},
        {"/no/such/absolute/file", "/no/such/absolute/file"},
    };
    for (const Case& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;

    EXPECT_TRUE(files->isFileExist("canon.plist"));
    EXPECT_TRUE(files->isFileExist(root / "res/cross/both.png"));
    EXPECT_FALSE(files->isFileExist("missing.png"));
    EXPECT_FALSE(files->isFileExist("res/hd")) << "a folder is not a file";
    EXPECT_TRUE(files->isDirectoryExist("res/hd"));
    EXPECT_TRUE(files->isDirectoryExist(root.path()));
    EXPECT_FALSE(files->isDirectoryExist("canon.plist"));
    EXPECT_EQ(files->getStringFromFile("both.png"), "from hd");
    EXPECT_EQ(files->getDataFromFile("particle_sys_blister.plist"),
              engine::Bytes({'c', 'r', 'o', 's', 's', ' ', 'p', 'a', 'r', 't', 'i', 'c', 'l', 'e'}));
    EXPECT_EQ(files->getStringFromFile("missing.png"), "");

    // One path is relative to the root and the other absolute. With cross now in front, "both.png"
    // must switch to the cross copy, so the answer found earlier may not be reused.
    files->setSearchPaths({"res/cross", root.path() + "res/hd/"});
    EXPECT_EQ(files->fullPathForFilename("both.png"), root / "res/cross/both.png");
    EXPECT_EQ(files->fullPathForFilename("canon.plist"), root / "res/hd/canon.plist") << "absolute search path";
}

TEST_F(FileUtilsTest, TheFirstCandidateHoldingTheMarkerBecomesTheResourceRoot)
{
    writeFile(root / "second/res/config/build.json", "{}");
    writeFile(root / "second/res/hd/canon.plist", "second canon");
    writeFile(root / "third/res/config/build.json", "{}");
    writeFile(root / "folder-marker/res/config/build.json/inside", "a folder is not the marker file");
    writeFile(root / "bare/res/hd/canon.plist", "resources without the marker");
    const std::string marker = "res/config/build.json";

    files->setResourceRoot(root / "before");
    // The first four are passed over: an empty string, a missing folder, one where the marker's
    // name belongs to a folder, and one with no marker. "second" then wins, and "third", which
    // would also qualify, loses by its place in the list.
    const std::vector<std::string> candidates = {"", root / "missing", root / "folder-marker", root / "bare",
                                                 root.path() + "second", root / "third"};
    EXPECT_EQ(files->chooseResourceRoot(candidates, marker), root / "second/") << "the \"/\" is added";
    EXPECT_EQ(files->getResourceRoot(), root / "second/");
    EXPECT_EQ(files->getStringFromFile("canon.plist"), "second canon");

    files->setResourceRoot(root / "before");
    EXPECT_EQ(files->chooseResourceRoot({root / "missing", root / "bare"}, marker), "");
    EXPECT_EQ(files->chooseResourceRoot({}, marker), "");
    EXPECT_EQ(files->getResourceRoot(), root / "before/") << "no candidate leaves the root alone";
}

TEST_F(FileUtilsTest, MissingOrMalformedPropertyListGivesEmptyMapAndOneLogLine)
{
    files->setResourceRoot(root.path());
    writeFile(root / "res/hd/broken.plist", "<plist><dict><key>a</key><integer>1</intg");
    writeFile(root / "res/hd/good.plist", "<plist><dict><key>a</key><integer>1</integer></dict></plist>");

    for (const char* name : {"absent.plist", "broken.plist"}) {
        // A new capture empties the shared list of lines, so each count covers the reading of one
        // file only.
        LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(name).empty()) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.countContaining(name), 1u) << "the log line names the file: " << name;
    }
    LogCapture log;
    EXPECT_EQ(files->getValueMapFromFile("good.plist"), (ValueMap{{"a", Value(1)}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndLeaveNoTemporaryFile)
{
    std::string path = root / "\\orbit3.json";
    ASSERT_TRUE(files->writeStringToFile("first version, rather long", path));
    ASSERT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(readFile(path), "second");
    // The bytes include 0 and 255, so a write or read that treated the data as text ending at NUL
    // would be noticed.
    ASSERT_TRUE(files->writeDataToFile(engine::Bytes{0, 1, 2, 255}, root / "blob"));
    EXPECT_EQ(files->getDataFromFile(root / "blob"), (engine::Bytes{0, 1, 2, 255}));

    ValueMap map{{"level", Value(3)}, {"name", Value("Cá mập")}};
    ASSERT_TRUE(files->writeValueMapToFile(map, root / "saved.plist"));
    EXPECT_EQ(files->getValueMapFromFile(root / "saved.plist"), map);

    // The listing is compared as a whole, so a leftover temporary file fails the test whatever its
    // name.
    EXPECT_EQ(root.files(), (std::vector<std::string>{"\\orbit3.json", "blob", "saved.plist"}));
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    std::string path = root / "settings.xml";
    writeFile(path, "old contents");

    // A file-size limit makes write() fail part-way, as a full disk would; it holds even for root.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 1000 bytes
    // written below exceed 16, so the write cannot complete.
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Kept for checking after the limit is lifted, because the limit holds for the whole process
    // and could also cut off test output that goes to a file.
    bool written;
    {
        LogCapture log;
        written = files->writeStringToFile(std::string(1000, 'x'), path);
        EXPECT_EQ(log.countContaining(path), 1u);
    }
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    // The handler returns only after the limit is back, since the default action of SIGXFSZ ends
    // the process. While it is ignored, an oversized write fails with an error that the caller can
    // handle.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(root.files(), std::vector<std::string>{"settings.xml"});

    LogCapture log;
    EXPECT_FALSE(files->writeStringToFile("x", root / "no-such-folder/file")) << "missing folder";
    EXPECT_FALSE(files->writeStringToFile("x", root.path())) << "target is a folder";
    EXPECT_EQ(root.files(), std::vector<std::string>{"settings.xml"});
}

TEST_F(FileUtilsTest, CreatesFoldersRecursivelyAndRemovesFiles)
{
    std::string folder = root / "a/b/c";
    EXPECT_TRUE(files->createDirectory(folder));
    EXPECT_TRUE(files->createDirectory(folder + "/")) << "an existing folder is fine";
    EXPECT_TRUE(files->isDirectoryExist(folder));

    writeFile(root / "a/file", "x");
    EXPECT_TRUE(files->removeFile(root / "a/file"));
    EXPECT_FALSE(files->isFileExist(root / "a/file"));
    EXPECT_TRUE(files->removeFile(root / "a/file")) << "removing what is gone succeeds";

    // Keeps log lines from the failure expected below out of the test output.
    LogCapture log;
    writeFile(root / "plain", "x");
    EXPECT_FALSE(files->createDirectory(root / "plain/sub")) << "a file is in the way";
}

TEST_F(FileUtilsTest, WritablePathComesFromTheFlagThenXdgDataHomeThenHome)
{
    struct Case {
        const char* what;
        const char* flag;
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // A null entry unsets the variable, while an empty string sets it to nothing; both fall back
    // to HOME, and so does a relative XDG_DATA_HOME. The flag is used without the application's
    // folder name, but the other sources get it appended: "/xdg/share" becomes
    // "/xdg/share/somegame/".
    const Case cases[] = {
        {"flag wins", "/data/dir", "/xdg", "/home/u", "/data/dir/"},
        {"flag with slash", "/data/dir/", nullptr, "/home/u", "/data/dir/"},
        {"XDG_DATA_HOME", "", "/xdg/share", "/home/u", "/xdg/share/somegame/"},
        {"XDG_DATA_HOME with slash", "", "/xdg/share/", "/home/u", "/xdg/share/somegame/"},
        {"relative XDG_DATA_HOME is ignored", "", "relative/share", "/home/u", "/home/u/.local/share/somegame/"},
        {"empty XDG_DATA_HOME", "", "", "/home/u", "/home/u/.local/share/somegame/"},
        {"HOME only", "", nullptr, "/home/u", "/home/u/.local/share/somegame/"},
    };
    // The folder is named after the application.
    files->setDataFolderName("somegame");
    for (const Case& c : cases) {
        // Both variables stay set until the path has been read at the end of the pass, and are
        // restored before the next case.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        files->setWritablePath(c.flag);
        EXPECT_EQ(files->getWritablePath(), c.expected) << c.what;
    }

    std::filesystem::path previousFolder = std::filesystem::current_path();
    // The current folder is changed only around setWritablePath and is back before the path is
    // read. The check therefore passes only if a relative flag is made absolute when it is set.
    std::filesystem::current_path(root.path());
    files->setWritablePath("relative-data");
    std::filesystem::current_path(previousFolder);
    EXPECT_EQ(files->getWritablePath(), root / "relative-data/") << "a relative flag is taken from the current folder";
    // The guard covers the root, the search paths and the writable folder but not this name, so it
    // is set by hand.
    files->setDataFolderName("engine");
}

TEST_F(FileUtilsTest, CheckWritableCreatesTheFolderOrExplainsWhyNot)
{
    files->setWritablePath(root / "new/data");
    std::string reason;
    EXPECT_TRUE(files->checkWritable(&reason)) << reason;
    EXPECT_TRUE(files->isDirectoryExist(root / "new/data"));
    // The listing is empty although new/data now exists, so it counts files and not folders.
    EXPECT_TRUE(root.files().empty()) << "the probe file is removed";

    // A plain file in the parent's place stops folder creation even for root, which permission
    // bits would not.
    writeFile(root / "blocker", "a file where a folder should be");
    files->setWritablePath(root / "blocker/data");
    EXPECT_FALSE(files->checkWritable(&reason));
    // The reason must name the full folder, so that whoever reads it can tell which location
    // failed.
    EXPECT_NE(reason.find(root / "blocker/data/"), std::string::npos) << reason;
}
