/*
 * Runs the settings store and the sealed-secret store against real files in temporary folders, and
 * checks the bytes, modes and names left on disk as well as what the getters return. The
 * UserDefault tests usually write through one store in an inner scope, let it close, then open
 * another on the same folder, so that the value read back has come from the file. The SecretStore
 * tests work one level lower, on a key file whose path they choose. Log lines are counted too,
 * because a damaged or unreadable file must be reported and must not be reported twice.
 */
#include "engine/platform/UserDefault.h"

#include "engine/platform/PropertyList.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::parsePropertyList;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;
using namespace engine::testing;

namespace {

// Reads the file without going through a store, so a test compares what is on disk and not what a
// store remembers.
ValueMap storedMap(const std::string& path)
{
    std::optional<ValueMap> map = parsePropertyList(readFile(path));
    // Unparsable text and an empty dictionary both return an empty map; this recorded failure is
    // what tells them apart. ASSERT cannot stand here, since it needs a function that returns
    // void.
    EXPECT_TRUE(map) << "settings file does not parse: " << readFile(path);
    return map.value_or(ValueMap{});
}

} // namespace

TEST(UserDefault, TypedValuesPersistAcrossInstancesAndDefaultsFillTheGaps)
{
    TempFolder data;
    {
        UserDefault settings(data / "nested/folder"); // created at the first flush
        // Nothing is stored yet, so each getter gives back the default of its call, or false for a
        // flag asked for without one.
        EXPECT_FLOAT_EQ(settings.getFloatForKey("music_volume", 0.5f), 0.5f);
        EXPECT_EQ(settings.getStringForKey("orbit_version", "1"), "1");
        EXPECT_FALSE(settings.getBoolForKey("save_pass"));

        settings.setBoolForKey("save_pass", true);
        settings.setIntegerForKey("level", -7);
        settings.setFloatForKey("music_volume", 0.25f);
        // 0.1 has no exact binary form, so the text on disk must carry enough digits to give the
        // same double back; 0.25 above would survive much coarser rounding.
        settings.setDoubleForKey("ratio", 0.1);
        // Text outside ASCII together with < > &, which must be escaped in XML and come back
        // unescaped.
        settings.setStringForKey("username", "Ngư dân <số 1> & co");
        ASSERT_TRUE(settings.flush());
    }
    // The same folder with a slash at the end; the path checked below must not gain a second one.
    UserDefault reopened(data / "nested/folder/");
    EXPECT_TRUE(reopened.getBoolForKey("save_pass"));
    EXPECT_EQ(reopened.getIntegerForKey("level"), -7);
    // The default differs from the stored 0.25, so falling back to it would show.
    EXPECT_FLOAT_EQ(reopened.getFloatForKey("music_volume", 0.5f), 0.25f);
    EXPECT_DOUBLE_EQ(reopened.getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(reopened.getStringForKey("username"), "Ngư dân <số 1> & co");
    EXPECT_EQ(reopened.getIntegerForKey("absent", 42), 42);
    EXPECT_EQ(reopened.getFilePath(), data / "nested/folder/UserDefault.xml");
}

// No flush is called here: the end of the inner scope alone has to write the change.
TEST(UserDefault, PendingChangesAreWrittenWhenTheStoreCloses)
{
    TempFolder data;
    {
        UserDefault settings(data.path());
        settings.setStringForKey("orbit_version", "3");
    }
    EXPECT_EQ(UserDefault(data.path()).getStringForKey("orbit_version"), "3");
}

// A phone ends the program without warning: a change must not wait for a flush or an exit. A
// slider dragged across (a hundred changes in a fifth of a second) is a few writes.
TEST(UserDefault, EveryChangeReachesTheDiskPromptlyAndADragIsAFewWrites)
{
    TempFolder data;
    // The watch exists before the store does, so no write is missed. Non-blocking, so that the
    // counting loop below ends when the queue is empty instead of waiting for another event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, data.path().c_str(), IN_MOVED_TO), 0); // each atomic write ends in a rename
    UserDefault settings(data.path());
    for (int percent = 1; percent <= 100; ++percent) {
        // The last step stores 100 / 100, exactly 1.0f, which is why the wait below may compare
        // floats with !=.
        settings.setFloatForKey("music_volume", static_cast<float>(percent) / 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Gives -1 while the file is absent, does not parse or lacks the key. The drag stores 0.01 to
    // 1, so -1 cannot be mistaken for one of its values.
    auto storedVolume = [&] {
        const std::optional<ValueMap> stored = parsePropertyList(readFile(data / "UserDefault.xml"));
        const auto found = stored ? stored->find("music_volume") : ValueMap::const_iterator{};
        return stored && found != stored->end() ? found->second.asFloat() : -1.0f;
    };
    // The store stays open during the wait, so a write made at close cannot satisfy it. The ten
    // seconds bound a failing run; a passing one stops as soon as the value is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (storedVolume() != 1.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FLOAT_EQ(storedVolume(), 1.0f) << "the drag's last value, written without a flush";

    std::size_t writes = 0;
    // One read can return several events of different lengths, and the headers are read in place,
    // hence the alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // The name is padded with zero bytes up to len, so it is compared as a C string.
            // Renames to other names in the folder do not count.
            if (event->len && std::string(event->name) == "UserDefault.xml") ++writes;
            // The next event starts after the header and the padded name; len covers the padding
            // as well.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_GE(writes, 1u);
    EXPECT_LE(writes, 10u) << "the changes of a drag gather into a few writes";
}

TEST(UserDefault, CorruptSettingsFileIsKeptAsideAndTheStoreStartsAfreshFromDefaults)
{
    ValueMap valid{{"music_volume", Value(0.3)}, {"username", Value("an")}};
    std::string validText = engine::formatPropertyList(valid);
    struct Case {
        const char* what;
        std::string content;
    };
    // Garbage is given with its length because its first byte is zero and would end a C string at
    // once. The array root is well-formed, yet settings need a dictionary at the root.
    const Case cases[] = {
        {"truncated", validText.substr(0, validText.size() - 20)},
        {"garbage", std::string("\x00\xff\x13garbage\x01", 11)},
        {"empty", ""},
        {"binary plist", "bplist00\x10\x20"},
        {"array root", "<plist><array><string>a</string></array></plist>"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file set aside by one case cannot pass for that of the
        // next.
        TempFolder data;
        writeFile(data / "UserDefault.xml", c.content);

        // Outlives both stores below, so the final count covers both openings and both closings.
        LogCapture log;
        {
            UserDefault settings(data.path());
            EXPECT_FLOAT_EQ(settings.getFloatForKey("music_volume", 0.5f), 0.5f) << c.what;
            EXPECT_EQ(settings.getStringForKey("username"), "") << c.what;
            EXPECT_EQ(log.countContaining(data / "UserDefault.xml.corrupt"), 1u) << c.what;
            // Nothing has been set, yet the flush must still write: the file checked below holds
            // an empty dictionary.
            ASSERT_TRUE(settings.flush()) << c.what;
        }
        EXPECT_EQ(storedMap(data / "UserDefault.xml"), ValueMap{}) << c.what << ": flush writes a new file";
        EXPECT_EQ(readFile(data / "UserDefault.xml.corrupt"), c.content) << c.what << ": the old one is kept beside it";

        {
            // The second opening finds a sound file, stores one value at close and must leave the
            // set-aside file alone.
            UserDefault settings(data.path());
            settings.setIntegerForKey("level", 2);
        }
        EXPECT_EQ(storedMap(data / "UserDefault.xml"), (ValueMap{{"level", Value(2)}})) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what << ": reported once, then healthy";
    }
}

TEST(UserDefault, SettingsFileThatCannotBeReadIsLeftAsItWas)
{
    TempFolder data;
    const std::string path = data / "UserDefault.xml";
    const std::string saved = engine::formatPropertyList({{"username", Value("an")}, {"save_pass", Value(true)}});
    writeFile(path, saved);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    {
        // Root is not held back by mode bits, so mode 0 would mean nothing to it. Declared before
        // the store and therefore destroyed after it, which keeps the store's closing under the
        // same limits.
        WithoutFileAccessOverride heldToPermissions;
        LogCapture log;
        UserDefault settings(data.path());
        EXPECT_EQ(settings.getStringForKey("username"), "");
        EXPECT_FALSE(settings.getBoolForKey("save_pass"));
        EXPECT_EQ(log.countContaining("cannot be read"), 1u);
        // Leaves a change pending, so that both the flush and the close have something they must
        // refuse to write.
        settings.setFloatForKey("music_volume", 0.2f);
        EXPECT_FALSE(settings.flush()) << "a file that could not be read is not overwritten";
    } // nor at close
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), saved);
    // Neither a set-aside copy nor a temporary file: unreadable is not treated as corrupt.
    EXPECT_EQ(data.files(), std::vector<std::string>{"UserDefault.xml"});
    EXPECT_EQ(UserDefault(data.path()).getStringForKey("username"), "an") << "readable again, nothing lost";
}

TEST(UserDefault, PasswordIsNeverOnDiskInTheClear)
{
    TempFolder data;
    // The plain ASCII tail is searched for on its own below, since escaping of the other
    // characters could hide the whole password from a search.
    const std::string password = "Mật-khẩu#42 hunter2";
    {
        UserDefault settings(data.path());
        settings.setBoolForKey("save_pass", true);
        ASSERT_TRUE(settings.setSecretForKey("pass", password));
        EXPECT_EQ(settings.getSecretForKey("pass"), password);
        EXPECT_EQ(settings.getStringForKey("pass", "none"), "none") << "a secret is not readable as a plain text";
        ASSERT_TRUE(settings.flush());
    }
    UserDefault reopened(data.path());
    EXPECT_EQ(reopened.getSecretForKey("pass"), password);
    EXPECT_EQ(reopened.getSecretForKey("unset", "fallback"), "fallback");

    std::vector<std::string> files = data.files();
    EXPECT_EQ(files, (std::vector<std::string>{"UserDefault.key", "UserDefault.xml"}));
    for (const std::string& name : files) {
        std::string content = readFile(data / name);
        EXPECT_EQ(content.find(password), std::string::npos) << name;
        EXPECT_EQ(content.find("hunter2"), std::string::npos) << name;
    }

    // The key is 32 raw bytes, which its owner alone may read or write.
    struct stat key {};
    ASSERT_EQ(::stat((data / "UserDefault.key").c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    EXPECT_EQ(key.st_size, 32);
}

TEST(UserDefault, SecretSealedUnderAnotherInstallsKeyIsNotRevealed)
{
    TempFolder first, second;
    {
        UserDefault settings(first.path());
        ASSERT_TRUE(settings.setSecretForKey("pass", "s3cret"));
    }
    // The settings file copied to another install, whose key differs.
    writeFile(second / "UserDefault.xml", readFile(first / "UserDefault.xml"));
    {
        UserDefault other(second.path());
        // Without a key of its own the second folder would fail for want of any key, and the test
        // would not show that a different key is refused.
        ASSERT_TRUE(other.setSecretForKey("unrelated", "x")); // makes this install's key
    }
    // Starts after the setup, so the one line counted comes from the failed read of the secret.
    LogCapture log;
    UserDefault other(second.path());
    EXPECT_EQ(other.getSecretForKey("pass", "default"), "default");
    EXPECT_EQ(log.countContaining("pass"), 1u);
}

TEST(UserDefault, PasswordKeptInTheClearByAnEarlierVersionIsReadThenSealed)
{
    TempFolder data;
    writeFile(data / "UserDefault.xml",
              engine::formatPropertyList({{"pass", Value("old-plain-pw")}, {"username", Value("an")}}));
    {
        UserDefault settings(data.path());
        // An entry that was stored as plain text is returned as it is; sealing it under the same
        // name then replaces it.
        EXPECT_EQ(settings.getSecretForKey("pass"), "old-plain-pw");
        ASSERT_TRUE(settings.setSecretForKey("pass", "old-plain-pw"));
    }
    EXPECT_EQ(readFile(data / "UserDefault.xml").find("old-plain-pw"), std::string::npos);
    UserDefault reopened(data.path());
    EXPECT_EQ(reopened.getSecretForKey("pass"), "old-plain-pw");
    EXPECT_EQ(reopened.getStringForKey("username"), "an");
}

TEST(UserDefault, SettingsFileIsReadableByItsOwnerOnlyWhateverTheUmask)
{
    TempFolder data;
    // With a umask of 0 nothing is masked off, so the files have just the mode the store asks for.
    // The umask belongs to the whole process and is put back before the checks.
    const mode_t previous = ::umask(0);
    {
        UserDefault settings(data.path());
        settings.setStringForKey("username", "an");
        ASSERT_TRUE(settings.setSecretForKey("pass", "pw"));
        EXPECT_TRUE(settings.flush());
    }
    ::umask(previous);
    for (const char* name : {"UserDefault.xml", "UserDefault.key"}) {
        struct stat info {};
        ASSERT_EQ(::stat((data / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST(SecretStore, KeyFileOthersCouldReadOrThatIsNotOursIsRefusedAndReplaced)
{
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner; // 0: ours
    };
    // GTEST_SKIP leaves the whole test, so a case placed after the one that may skip would not
    // run.
    const Case cases[] = {
        {"readable by everyone", 0644, 0},
        {"readable by the group", 0640, 0},
        {"owned by another user", 0600, 4242}, // last: it needs root
    };
    for (const Case& c : cases) {
        TempFolder data;
        const std::string key = data / "key";
        // Sealed under this very key while the file was still acceptable, so a later refusal can
        // come only from the changed mode or owner.
        std::optional<std::string> sealed = engine::SecretStore(key).seal("hunter2");
        ASSERT_TRUE(sealed) << c.what;
        ASSERT_EQ(::chmod(key.c_str(), c.mode), 0) << c.what;
        // A group of -1 leaves the group as it is.
        if (c.owner != 0 && ::chown(key.c_str(), c.owner, static_cast<gid_t>(-1)) != 0)
            GTEST_SKIP() << c.what << ": only root can give a file away (CI runs as root)";
        const std::string planted = readFile(key);

        LogCapture log;
        // A second store on the path, which meets the key file as it now stands.
        engine::SecretStore store(key);
        EXPECT_FALSE(store.open(*sealed)) << c.what << ": what that key sealed is treated as absent";
        EXPECT_GE(log.countContaining(key), 1u) << c.what;
        std::optional<std::string> fresh = store.seal("new");
        ASSERT_TRUE(fresh) << c.what;
        EXPECT_EQ(store.open(*fresh), "new") << c.what;
        struct stat info {};
        ASSERT_EQ(::stat(key.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;
        EXPECT_EQ(info.st_uid, ::geteuid()) << c.what;
        EXPECT_NE(readFile(key), planted) << c.what << ": a new key replaces the refused one";
    }
}

TEST(SecretStore, SealsDifferentlyEachTimeAndRefusesAlteredText)
{
    TempFolder data;
    engine::SecretStore store(data / "key");
    EXPECT_FALSE(store.open("anything")) << "no key yet, nothing to open";

    std::optional<std::string> once = store.seal("pw");
    std::optional<std::string> twice = store.seal("pw");
    ASSERT_TRUE(once && twice);
    EXPECT_NE(*once, *twice) << "a fresh nonce per seal";
    EXPECT_EQ(store.open(*once), "pw");
    EXPECT_EQ(store.open(*store.seal("")), "");

    std::string altered = *once;
    // Swaps one character for another of the base64 alphabet, never for itself. The length and
    // alphabet stay valid, so the refusal must come from checking the content.
    altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(store.open(altered));
    EXPECT_FALSE(store.open("not base64 !!"));
    EXPECT_FALSE(store.open(""));

    engine::SecretStore sameInstall(data / "key");
    EXPECT_EQ(sameInstall.open(*twice), "pw") << "the key file is reused, not replaced";
}

TEST(SecretStore, DamagedKeyFileIsReplacedWhenSealing)
{
    TempFolder data;
    // Five bytes where a key has 32. Sealing must make a full key in its place and leave no other
    // file behind.
    writeFile(data / "key", "short");
    LogCapture log;
    engine::SecretStore store(data / "key");
    std::optional<std::string> sealed = store.seal("pw");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(store.open(*sealed), "pw");
    EXPECT_EQ(std::filesystem::file_size(data / "key"), 32u);
    EXPECT_EQ(data.files(), std::vector<std::string>{"key"});
}
