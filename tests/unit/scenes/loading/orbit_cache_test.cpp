/*
 * Checks which of three sources the orbit paths come from (a fresh download, the cached file of
 * the stored version or the built-in file) and what each outcome leaves on disk and in the
 * settings. The tests set the stored version and, where it matters, the announced one in
 * `Config::ORBIT_VERSION`, then pass a call to `pathsAddedBy`, which reports the paths added and
 * the source traced. A good download under a new version replaces the stored one; after a failure,
 * version and cache stay as they were.
 */
#include "scenes/loading/OrbitCache.h"

#include "objects/Form.h"
#include "scenes/loading/LoadingScreen.h"

#include "unit/engine/platform/PlatformTestSupport.h"
#include "support/GameSceneTest.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// A bare array, as the download delivers it; the cache file wraps it in an object under `CONTENT`,
// the key the reader looks for.
const std::string kTwoPaths =
    R"([{"id": 1, "name": "a", "points": [{"x": 0, "y": 0}]}, {"id": 2, "name": "b", "points": [{"x": 1, "y": 1}]}])";

class OrbitCacheTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The announced version is a static that outlasts the test, so it is kept here and put
        // back in `TearDown`.
        _announced = Config::ORBIT_VERSION;
        // Gives the count that the built-in fallback must match. It also adds those paths to
        // `Form::_forms`, which is why the tests compare differences in size and not totals.
        builtInPaths = LoadingScreen::readFile(LoadingScreen::kBuiltInOrbit);
    }
    void TearDown() override
    {
        Config::ORBIT_VERSION = _announced;
        StoredSettings::setOrbitVersion("1");
        SceneTest::TearDown();
    }

    // How many paths `read` added, and where the trace says they came from.
    std::pair<int, std::string> pathsAddedBy(const std::function<void()>& read)
    {
        const std::size_t before = Form::_forms.size();
        const std::size_t events = traced("orbit").size();
        read();
        const auto orbit = traced("orbit");
        // An event counts only if the trace grew during `read`; otherwise a call that reads
        // nothing would report the source of an earlier one. Such a call yields 0 and an empty
        // text.
        const std::string source = orbit.size() > events ? orbit.back()["source"].GetString() : "";
        return {static_cast<int>(Form::_forms.size() - before), source};
    }

    int builtInPaths = 0;

private:
    std::string _announced;
};

TEST_F(OrbitCacheTest, ANewVersionIsCachedAndStoredAndTheNextRunReadsItWithoutWriting)
{
    StoredSettings::setOrbitVersion("1");
    // An empty list under the old version: two added paths cannot have come from it, and there is
    // a file to be deleted.
    writeFile(OrbitCache::path("1"), R"({"CONTENT": []})");
    Config::ORBIT_VERSION = "3";

    EXPECT_EQ(pathsAddedBy([] { OrbitCache::onOrbitDownloaded(true, kTwoPaths); }),
              std::make_pair(2, std::string("download")));
    // The expected name is spelled out, backslash included, so that a change in `OrbitCache::path`
    // shows up instead of being compared with itself.
    const std::string cached = folder / "\\orbit3.json";
    EXPECT_EQ(OrbitCache::path("3"), cached);
    EXPECT_EQ(readFile(cached), "{\"CONTENT\": " + kTwoPaths + "}");
    EXPECT_EQ(StoredSettings::orbitVersion(), "3");
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(OrbitCache::path("1"))) << "the old version is deleted";

    // The same announcement again: the cache is read and left as it is.
    writeFile(cached, "{\"CONTENT\": " + kTwoPaths + "}    ");
    EXPECT_EQ(pathsAddedBy([] { OrbitCache::onOrbitDownloaded(true, "[]"); }), std::make_pair(2, std::string("cache")));
    EXPECT_EQ(readFile(cached), "{\"CONTENT\": " + kTwoPaths + "}    ");
}

TEST_F(OrbitCacheTest, FailuresFallBackToTheStoredCacheThenToTheBuiltInFile)
{
    // Differs from the stored version 4 in every case, so each is a failed move to a new version
    // and no file for 5 may remain.
    Config::ORBIT_VERSION = "5";
    // A `paths` of -1 stands for the built-in count, known only once the fixture has read that
    // file. The nested arrays in the last case are closed correctly, so it is their depth and not
    // their syntax that has to be refused.
    const struct {
        const char* note;
        bool cached;
        bool success;
        std::string body;
        int paths;
        const char* source;
    } cases[] = {
        {"failed download, cache present", true, false, "", 2, "cache"},
        {"failed download, no cache", false, false, "", -1, "built-in"},
        {"a body that is not JSON keeps the cache", true, true, "<html>502</html>", 2, "cache"},
        {"an empty list keeps the cache", true, true, "[]", 2, "cache"},
        {"a body that is not JSON, no cache", false, true, "{{{", -1, "built-in"},
        {"a million nested arrays keep the cache", true, true, std::string(1000000, '[') + std::string(1000000, ']'), 2,
         "cache"},
    };
    for (const auto& c : cases) {
        StoredSettings::setOrbitVersion("4");
        const std::string stored = OrbitCache::path("4");
        // The previous case may have left a cache, and the cases without one must start without
        // it.
        FileUtils::getInstance()->removeFile(stored);
        if (c.cached) writeFile(stored, "{\"CONTENT\": " + kTwoPaths + "}");
        const auto [paths, source] = pathsAddedBy([&] { OrbitCache::onOrbitDownloaded(c.success, c.body); });
        EXPECT_EQ(paths, c.paths < 0 ? builtInPaths : c.paths) << c.note;
        EXPECT_EQ(source, c.source) << c.note;
        EXPECT_EQ(StoredSettings::orbitVersion(), "4") << c.note;
        EXPECT_EQ(FileUtils::getInstance()->isFileExist(stored), c.cached) << c.note;
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(OrbitCache::path("5"))) << c.note;
    }
}

TEST_F(OrbitCacheTest, AStoredVersionThatIsNoPlainNameNamesNoFile)
{
    // The version becomes part of a file name, so one with a separator, or of dots alone, gives an
    // empty path instead of one that leads out of the folder.
    for (const char* version : {"../../x", "..", "a/b", ""}) EXPECT_EQ(OrbitCache::path(version), "") << version;
    StoredSettings::setOrbitVersion("../../outside");
    EXPECT_EQ(pathsAddedBy([] { OrbitCache::readStoredOrBuiltIn(); }),
              std::make_pair(builtInPaths, std::string("built-in")));
    Config::ORBIT_VERSION = "6";
    // An unusable stored version does not block an update: the download is taken and its version
    // replaces the stored one.
    EXPECT_EQ(pathsAddedBy([] { OrbitCache::onOrbitDownloaded(true, kTwoPaths); }),
              std::make_pair(2, std::string("download")));
    EXPECT_EQ(StoredSettings::orbitVersion(), "6");
}

TEST_F(OrbitCacheTest, TheConfigurationAnswerChoosesTheSource)
{
    StoredSettings::setOrbitVersion("4");
    writeFile(OrbitCache::path("4"), "{\"CONTENT\": " + kTwoPaths + "}");
    // No answer: the cache of the stored version.
    EXPECT_EQ(pathsAddedBy([] { LoadingScreen::on_get_config(false, ""); }), std::make_pair(2, std::string("cache")));
    // An answer that does not parse, or names no orbit address: nothing is read now (the login
    // scene reads the built-in file if no path has been read by then).
    for (const char* answer : {"not json", "{\"orbit_version\": \"9\"}", "{\"orbit_url\": \"\"}"}) {
        EXPECT_EQ(pathsAddedBy([&] { LoadingScreen::on_get_config(true, answer); }), std::make_pair(0, std::string()))
            << answer;
    }
    // An address: the download starts; refused, it ends on the cache.
    expectHttp(1);
    // Taken after the loop and just before the download, so the two new paths belong to the
    // refused request.
    const std::size_t before = Form::_forms.size();
    LoadingScreen::on_get_config(true, std::string(R"({"orbit_url": ")") + kRefusingUrl + "/orbit.json\"}");
    // The refusal arrives in a later frame, so frames are stepped until the request shows in the
    // trace.
    ASSERT_TRUE(stepUntil([&] { return !traced("http").empty(); }));
    EXPECT_EQ(Form::_forms.size(), before + 2);
    EXPECT_STREQ(traced("orbit").back()["source"].GetString(), "cache");
}

} // namespace
} // namespace engine::testing
