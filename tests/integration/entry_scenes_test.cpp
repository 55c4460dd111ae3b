// The client itself, from start to the lobby, against the development server: it is started as
// a player starts it (headless), driven by a script of taps and typing, and judged by its trace
// and by what it leaves in its data folder. The loading scene's configuration and fish paths
// (downloaded, cached, built in, refused), the no-network dialog, and every way through the
// login scene: account, refusal, registration, quick play, the remembered login and a server
// that goes away.

#include "support/NodeProcess.h"
#include "support/ScriptedClient.h"

#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace engine::testing {
namespace {

constexpr const char* kAccount = "ngocanh";
// Long and unusual enough that finding it in a stored file means it was written there, not a
// chance match.
constexpr const char* kPassword = "bien-xanh-9";

// Each play() is a fresh run of the client on the same data folder and against the same server, so
// what one run stores or registers is there for the next. The events, sent messages and toasts a
// test reads afterwards are those of the latest run, so anything needed from an earlier run is
// copied out before the next play().
class EntryScenesTest : public ScriptedClientTest {
protected:
    // What the client stored, read as the next run reads it.
    std::string stored(const char* key) const { return UserDefault(data.path()).getStringForKey(key); }

    // True when no file of the data folder holds `secret` as it is.
    bool nowhereInTheClear(const std::string& secret) const
    {
        // Looks for the exact bytes in each file and stops at the first match. An empty folder
        // passes, so callers also check that the secret can be read back.
        for (const std::string& file : data.files()) {
            if (readAll(data / file).find(secret) != std::string::npos) return false;
        }
        return true;
    }
};

TEST_F(EntryScenesTest, AFreshInstallDownloadsAndCachesThePathsAndTheNextStartReadsTheCache)
{
    ASSERT_EQ(play(script({waitFor(R"({"event": "orbit", "source": "download"})")})), 0);
    const auto http = events("http");
    ASSERT_GE(http.size(), 2u);
    // Matches part of the address, as the host and port differ from run to run.
    EXPECT_NE(member(*http[0], "url").find("/client_config/get?build_id="), std::string::npos);
    EXPECT_NE(member(*http[1], "url").find("/orbit.json"), std::string::npos);
    // The script ends only after an "orbit" event, so back() has an entry to read.
    const std::string version = member(*events("orbit").back(), "version");
    const int paths = (*events("orbit").back())["paths"].GetInt();
    EXPECT_GT(paths, 0);

    // The backslash is part of the file's name, not a folder separator: version 1 is cached as
    // "\orbit1.json".
    const std::string cache = data / ("\\orbit" + version + ".json");
    const std::string cached = readAll(cache);
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(cached.rfind("{\"CONTENT\": [", 0), 0u) << "the array as the server sent it, wrapped";
    EXPECT_EQ(stored("orbit_version"), version);
    struct stat before {};
    ASSERT_EQ(stat(cache.c_str(), &before), 0);

    // The second start finds the cached file and the stored version from the first.
    ASSERT_EQ(play(script({waitFor(R"({"event": "orbit", "source": "cache"})"), waitScene("loginscene")})), 0);
    for (const auto* orbit : events("orbit")) EXPECT_NE(member(*orbit, "source"), "download");
    EXPECT_EQ((*events("orbit")[0])["paths"].GetInt(), paths);
    struct stat after {};
    ASSERT_EQ(stat(cache.c_str(), &after), 0);
    EXPECT_EQ(readAll(cache), cached);
    // Rewriting the same bytes would pass the content check above but move the modification time,
    // so seconds and nanoseconds are both compared.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "read, not written";
}

TEST_F(EntryScenesTest, WithoutAConfigurationAnswerTheBuiltInPathsAreRead)
{
    ASSERT_EQ(play(script({waitFor(R"({"event": "orbit", "source": "built-in"})"), waitScene("loginscene")}), {},
                   "http://127.0.0.1:9"),
              0);
    // One event means the client went straight to the built-in paths, with no attempt at a
    // download or cache traced before it.
    EXPECT_EQ(events("orbit").size(), 1u);
    // Built-in paths must not be cached: no file with "orbit" in its name may appear.
    for (const std::string& file : data.files()) EXPECT_EQ(file.find("orbit"), std::string::npos) << file;
}

TEST_F(EntryScenesTest, AnswersThatDoNotParseAreLivedWith)
{
    // firstSource and cacheFile together give the expected course. In the second case the first
    // event is "download", the text doesn't parse, no file is written and the last event is
    // "built-in". In the third the download is good, so first and last are both "download", but
    // the file takes version 1 instead of the one in the answer.
    const struct {
        const char* note;
        std::string config, orbit;
        const char* firstSource; // of the first "orbit" event
        const char* cacheFile;   // written, or null
    } cases[] = {
        {"a configuration that is not JSON: the login scene reads the built-in paths", "<html>502</html>", "",
         "built-in", nullptr},
        {"paths that do not parse: no cache, the built-in paths",
         R"({"orbit_version": "7", "orbit_url": "{orbit}"})", "[{\"id\": 1,", "download", nullptr},
        {"a version that would name a file elsewhere is ignored: the paths are cached under the previous one",
         R"({"orbit_version": "../../escaped", "orbit_url": "{orbit}"})", R"([{"id": 1, "name": "a", "points": []}])",
         "download", "\\orbit1.json"},
    };
    for (const auto& c : cases) {
        NodeProcess peer(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/config_peer.js",
                         {"--config", c.config, "--orbit", c.orbit});
        // Each case starts as a fresh install; a version or cache left by the one before could
        // change which source is read.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        // The short wait after the login scene appears lets it read the built-in paths and trace
        // that before the client ends.
        ASSERT_EQ(play(script({waitScene("loginscene"), {R"({"wait": 200})"}}), {},
                       "http://127.0.0.1:" + std::to_string(peer.port("http"))),
                  0)
            << c.note;
        const auto orbit = events("orbit");
        // Fatal, because the first and last events are read below.
        ASSERT_FALSE(orbit.empty()) << c.note;
        EXPECT_EQ(member(*orbit[0], "source"), c.firstSource) << c.note;
        EXPECT_EQ(member(*orbit.back(), "source"), c.cacheFile ? "download" : "built-in") << c.note;
        const std::vector<std::string> files = data.files();
        // Without an expected cache file, the name looked for is the one version 7 of the second
        // case would have produced, and it must be absent.
        EXPECT_EQ(std::count(files.begin(), files.end(), c.cacheFile ? c.cacheFile : "\\orbit7.json"),
                  c.cacheFile ? 1 : 0) << c.note;
        for (const std::string& file : files) EXPECT_EQ(file.find("escaped"), std::string::npos) << c.note;
        if (c.cacheFile) {
            // The refused version must not be stored either, or the next start would look for a
            // cache under that name.
            EXPECT_EQ(stored("orbit_version"), "1") << c.note;
        }
    }
}

// Closing the dialog has to start loading again, and since the client is still offline the dialog
// must come back. The script therefore waits for it twice, with the loading scene between.
TEST_F(EntryScenesTest, OfflineTheLoadingSceneEndsOnTheNoNetworkDialogWhichLoadsAgain)
{
    ASSERT_EQ(play(script({waitDialog(text("NetworkError")), tapDialogClose(),
                           waitFor(R"({"event": "dialog_closed", "content": )" + quoted(text("NetworkError")) + "}"),
                           waitScene("loadingscene"),
                           waitDialog(text("NetworkError"))}),
                   {"--offline"}),
              0);
    // Nothing was sent to the server, and the scene check below shows the login scene was never
    // reached.
    EXPECT_TRUE(events("send").empty());
    for (const auto* scene : events("scene")) EXPECT_EQ(member(*scene, "name"), "loadingscene");
}

// The steps follow the order of the form's checks: name missing, name too short, password missing,
// confirmation missing, password too short, the two differing. Five characters are refused for the
// name and seven pass. The password is refused at five while both boxes agree, so length is what
// fails; at eleven it passes, and the shorter confirmation is refused instead.
TEST_F(EntryScenesTest, RegistrationRefusesLocallyUntilEveryFieldIsRightThenTheAccountLogsInAndIsRemembered)
{
    // Each box only grows as the player types, so each refusal follows from the one before.
    ASSERT_EQ(play(script({
                  waitScene("loginscene"),
                  tapNode("menu_register"),
                  tapNode("register_submit"), waitToast(text("NoRegisterName")),
                  into("register_name", "ngoca"), tapNode("register_submit"), waitToast(text("ValidateNameLenght")),
                  into("register_name", "nh"), tapNode("register_submit"), waitToast(text("NoPassword")),
                  into("register_password", "bien-"), tapNode("register_submit"), waitToast(text("NoConfirmPassword")),
                  into("register_confirm", "bien-"), tapNode("register_submit"),
                  waitToast(text("ValidatePasswordLenght")),
                  into("register_password", "xanh-9"), tapNode("register_submit"),
                  waitToast(text("ConfirmPasswordError")),
                  // One character apart.
                  into("register_confirm", "xanh-8"), tapNode("register_submit"),
                  waitToast(text("ConfirmPasswordError")),
              })),
              0);
    EXPECT_TRUE(events("send").empty()) << "every refusal is the client's own";

    // A new run, so the boxes are empty again and each is filled in one go.
    ASSERT_EQ(play(script({
                  waitScene("loginscene"),
                  tapNode("menu_register"),
                  into("register_name", kAccount), into("register_password", kPassword),
                  into("register_confirm", kPassword), tapNode("register_submit"),
                  waitToast(text("RegisterSuccess")),
                  // The login form opens filled with the new account.
                  tapNode("login_remember"), tapNode("login_submit"),
                  waitScene("lobbyscene"),
              })),
              0);
    const auto registrations = sent("connector.entryHandler.register");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_STREQ((*registrations[0])["name"].GetString(), kAccount);
    EXPECT_STREQ((*registrations[0])["password"].GetString(), "***") << "the trace never shows a password";
    const auto logins = sent("connector.entryHandler.login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_STREQ((*logins[0])["name"].GetString(), kAccount);
    // Type 0 is an account login, where quick play sends 2.
    EXPECT_EQ((*logins[0])["login_type"].GetInt(), 0);
    EXPECT_EQ(sent("gate.gateHandler.queryEntry").size(), 1u) << "the login reuses the registration's connection";
    EXPECT_EQ(stored("username"), kAccount);
    EXPECT_EQ(UserDefault(data.path()).getBoolForKey("save_pass"), true);
    // Reading the password back shows it was stored, so the search of the files below can't pass
    // merely because nothing was saved.
    EXPECT_EQ(UserDefault(data.path()).getSecretForKey("pass"), kPassword);
    EXPECT_TRUE(nowhereInTheClear(kPassword));

    // The next start fills the form from what was remembered: one tap logs in.
    ASSERT_EQ(play(script({waitScene("loginscene"), tapNode("menu_login"), tapNode("login_submit"),
                           waitScene("lobbyscene")})),
              0);
    ASSERT_EQ(sent("connector.entryHandler.login").size(), 1u);
    // This script types nothing, so the name can only have come from what the last run stored.
    EXPECT_STREQ((*sent("connector.entryHandler.login")[0])["name"].GetString(), kAccount);
    EXPECT_TRUE(nowhereInTheClear(kPassword));

    // Unticked, a login forgets both.
    ASSERT_EQ(play(script({waitScene("loginscene"), tapNode("menu_login"), tapNode("login_remember"),
                           tapNode("login_submit"), waitScene("lobbyscene")})),
              0);
    // The tick was remembered, so the same tap that set it in the first login clears it here. The
    // login itself still works; only the stored name and password go.
    EXPECT_EQ(stored("username"), "");
    EXPECT_EQ(UserDefault(data.path()).getSecretForKey("pass"), "");
}

// Each refusal shows two toasts with the same words, so the script waits for the text twice before
// tapping again. One wait would let the second try start while the first was still being reported.
TEST_F(EntryScenesTest, ARefusedLoginShowsTheServersReasonAndThenItsOwnAndTheNextTrySendsAtOnce)
{
    ASSERT_EQ(play(script({
                  waitScene("loginscene"),
                  tapNode("menu_login"),
                  into("login_name", "nobody_here"), into("login_password", "wrong-one"),
                  tapNode("login_submit"),
                  waitToast(text("UsernameOrPasswordError")), waitToast(text("UsernameOrPasswordError")),
                  tapNode("login_submit"),
                  waitToast(text("UsernameOrPasswordError")), waitToast(text("UsernameOrPasswordError")),
              })),
              0);
    const std::vector<std::string> shown = toasts();
    // Two tries with two toasts each; the exact count also catches a third toast.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Sai tên đăng nhập hoặc mật khẩu") << "the server's message first";
    EXPECT_EQ(shown[1], text("UsernameOrPasswordError"));
    EXPECT_EQ(sent("connector.entryHandler.login").size(), 2u);
    EXPECT_EQ(sent("gate.gateHandler.queryEntry").size(), 1u) << "the second try needs no new connection";
    // A refused login is not a lost connection, so the network dialog must stay away.
    EXPECT_TRUE(events("dialog").empty());
}

TEST_F(EntryScenesTest, QuickPlayLogsInAsAGuestWhoseNameTheNextQuickPlayBringsToTheGate)
{
    ASSERT_EQ(play(script({waitScene("loginscene"), tapNode("quick_play"), waitScene("lobbyscene")})), 0);
    const auto gate = sent("gate.gateHandler.queryEntry");
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_STREQ((*gate[0])["uid"].GetString(), "") << "a fresh install has no guest name yet";
    const auto logins = sent("connector.entryHandler.login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ((*logins[0])["login_type"].GetInt(), 2);
    EXPECT_STREQ((*logins[0])["name"].GetString(), "");
    // Copied out now, because the next run must bring this name and leave it unchanged.
    const std::string guest = stored("user_name_quick_play");
    EXPECT_FALSE(guest.empty());

    ASSERT_EQ(play(script({waitScene("loginscene"), tapNode("quick_play"), waitScene("lobbyscene")})), 0);
    // The name from the first run now goes to the gate as the uid, which was empty then.
    EXPECT_EQ(member(*sent("gate.gateHandler.queryEntry")[0], "uid"), guest);
    EXPECT_EQ(stored("user_name_quick_play"), guest) << "the same device is the same guest";
}

// The script is fixed before the client starts, so the test and the client keep in step through
// the trace: the client reaches the dialog step and waits there, while the test watches for the
// second toast and then ends the server.
TEST_F(EntryScenesTest, AServerThatGoesAwayDuringLoginShowsTheNetworkDialogWhichReturnsToLoading)
{
    const std::string steps = script({
        waitScene("loginscene"),
        tapNode("menu_login"),
        into("login_name", "nobody_here"), into("login_password", "wrong-one"),
        tapNode("login_submit"),
        waitToast(text("UsernameOrPasswordError")), waitToast(text("UsernameOrPasswordError")),
        // The test ends the server here.
        waitDialog(text("NetworkError")),
        tapDialogClose(),
        waitScene("loadingscene"),
    });
    // start() returns while the client is still running, where play() waits for its end; the
    // server has to be ended in between.
    const std::unique_ptr<ClientProcess> running = start(steps);
    const std::string refused = text("UsernameOrPasswordError");
    int seen = 0;
    ASSERT_TRUE(running->waitForTrace([&](const rapidjson::Document& line) {
        // The count goes up only for the refusal toast, because && stops at the first part that
        // fails. The second toast marks the login as fully answered, so ending the server can't be
        // mistaken for the cause of the refusal.
        return member(line, "event") == "toast" && member(line, "text") == refused && ++seen == 2;
    })) << readAll(logPath());
    server->kill();
    // Waits for the rest of the script: the dialog, closing it and the return to loading. Exit
    // code 0 means each step was met.
    EXPECT_EQ(finish(*running, std::chrono::seconds(60)), 0);
    // The whole list is compared, so passing through the lobby or showing the login scene twice
    // would fail.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"loadingscene", "loginscene", "loadingscene"}));
}

} // namespace
} // namespace engine::testing
