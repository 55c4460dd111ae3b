/*
 * Feeds configuration answers to `RemoteConfig::apply` and checks which static values change, and
 * whether, and with which version, the orbit download callback runs. Keys that are absent, or
 * texts that are empty or of another type, leave the value as it was, and an answer that is no
 * JSON object changes nothing. There is no fixture here, so each test saves the statics it works
 * on, gives them known values first and puts them back at the end.
 */
#include "scenes/loading/RemoteConfig.h"

#include "net/ConnectorConstant.h"
#include "state/Config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// Filled by position in `current()` and in the test tables, so the order of the fields matters:
// five neighbours are strings, and swapping two of them would still compile.
struct RemoteValues {
    bool verifyAppstore, paymentPermission;
    std::string gateHost, uploadHost, orbitVersion, orbitUrl, fanPage;
};

RemoteValues current()
{
    return {Config::VERIFY_APPSTORE, Config::PAYMENT_PERMISION_CONFIG, ConnectorConstant::GATE_HOST,
            Config::UPLOAD_HOST, Config::ORBIT_VERSION, Config::ORBIT_URL, Config::FAN_PAGE};
}

// Serves two ends: it loads the starting values before a case and puts the saved ones back after a
// test. It has to cover the same fields as `current()`, or a changed value would leak into later
// tests.
void restore(const RemoteValues& v)
{
    Config::VERIFY_APPSTORE = v.verifyAppstore;
    Config::PAYMENT_PERMISION_CONFIG = v.paymentPermission;
    ConnectorConstant::GATE_HOST = v.gateHost;
    Config::UPLOAD_HOST = v.uploadHost;
    Config::ORBIT_VERSION = v.orbitVersion;
    Config::ORBIT_URL = v.orbitUrl;
    Config::FAN_PAGE = v.fanPage;
}

} // namespace

TEST(RemoteConfig, AppliesEachKeyAsItsKindSays)
{
    // Both flags start as true so that clearing one is visible: in the first row the number 1 and
    // the text "true" turn them to false, while in the second the absent `payment_permission`
    // stays true.
    const RemoteValues before{true, true, "gate.local", "http://up/", "1", "http://orbit/", "http://fan/"};
    const struct {
        const char* answer;
        RemoteValues after;
    } cases[] = {
        // Flags: only the literal true sets them; any other value present clears them.
        {R"({"verify_appstore": 1, "payment_permission": "true"})", {false, false, "gate.local", "http://up/", "1", "http://orbit/", "http://fan/"}},
        {R"({"verify_appstore": true})", {true, true, "gate.local", "http://up/", "1", "http://orbit/", "http://fan/"}},
        // Texts: empty or not a text never overwrites.
        {R"({"server_primary_host": "", "upload_avatar": 5, "fan_page": null})", before},
        {R"({"server_primary_host": "10.0.0.7", "upload_avatar": "http://u2/", "orbit_version": "4", "fan_page": "http://f2/"})",
         {true, true, "10.0.0.7", "http://u2/", "4", "http://orbit/", "http://f2/"}},
        // Keys the client does not act on change nothing.
        {R"({"server_primary_port": 1, "special_waves_url": "x"})", before},
        // Not an object: nothing changes.
        {"not json", before},
        {"[true]", before},
    };
    const RemoteValues saved = current();
    for (const auto& c : cases) {
        // Undoes the previous case, so a row that expects `before` really shows that its answer
        // changed nothing.
        restore(before);
        RemoteConfig::apply(c.answer);
        const RemoteValues got = current();
        EXPECT_EQ(got.verifyAppstore, c.after.verifyAppstore) << c.answer;
        EXPECT_EQ(got.paymentPermission, c.after.paymentPermission) << c.answer;
        EXPECT_EQ(got.gateHost, c.after.gateHost) << c.answer;
        EXPECT_EQ(got.uploadHost, c.after.uploadHost) << c.answer;
        EXPECT_EQ(got.orbitVersion, c.after.orbitVersion) << c.answer;
        EXPECT_EQ(got.fanPage, c.after.fanPage) << c.answer;
    }
    // An object that breaks off is reported as false, which lets a caller tell it from an answer
    // that merely changes nothing.
    EXPECT_FALSE(RemoteConfig::apply("{\"verify_appstore\":"));
    // Reached even when a check above fails, since `EXPECT_` lets the test run on; an `ASSERT_`
    // would return first and leave the changed values to later tests.
    restore(saved);
}

// The answer comes over plain HTTP: it may name another gate host, but a gate reached over TLS
// stays on TLS.
TEST(RemoteConfig, AGateOverTlsStaysOnTlsWhateverHostTheAnswerNames)
{
    const std::string saved = ConnectorConstant::GATE_HOST;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"server_primary_host": "10.0.0.7"})", "wss://10.0.0.7"},
        {R"({"server_primary_host": "ws://10.0.0.7"})", "wss://10.0.0.7"},
    };
    for (const auto& [answer, gate] : cases) {
        // Set again in each round because the scheme of the present value decides the result, and
        // the last `apply` has overwritten it.
        ConnectorConstant::GATE_HOST = "wss://127.0.0.1";
        RemoteConfig::apply(answer);
        EXPECT_EQ(ConnectorConstant::GATE_HOST, gate) << answer;
    }
    ConnectorConstant::GATE_HOST = saved;
}

// 200,000 nested arrays fit well under the answer's cap; a recursive parse dies of them on every
// start, before anything is cached.
TEST(RemoteConfig, AnAnswerNestedTooDeepDoesNotParseAndChangesNothing)
{
    const std::string saved = ConnectorConstant::GATE_HOST;
    ConnectorConstant::GATE_HOST = "gate.local";
    // The host stands before the brackets, so a parser that applied each key as it read it would
    // already have changed the gate. The unchanged value shows that nothing is applied until the
    // whole answer parses.
    EXPECT_FALSE(RemoteConfig::apply(R"({"server_primary_host": "10.0.0.7", "x": )" + std::string(200000, '[')));
    EXPECT_EQ(ConnectorConstant::GATE_HOST, "gate.local");
    ConnectorConstant::GATE_HOST = saved;
}

TEST(RemoteConfig, OrbitDownloadStartsWithTheVersionKnownSoFar)
{
    const RemoteValues saved = current();
    const struct {
        const char* answer;
        std::optional<std::string> downloadedVersion; // nothing: no download
    } cases[] = {
        {R"({"orbit_url": "http://o/orbit.json"})", "1"},                     // previous version
        {R"({"orbit_url": "http://o/orbit.json", "orbit_version": "3"})", "3"}, // read first, whatever the order
        {R"({"orbit_url": "", "orbit_version": "3"})", std::nullopt},
        {R"({"orbit_version": "3"})", std::nullopt},
    };
    for (const auto& c : cases) {
        // The previous round may have left version 3, which would hide whether 1 is kept when the
        // answer names no version.
        Config::ORBIT_VERSION = std::string("1");
        Config::ORBIT_URL = std::string("http://built-in/");
        std::optional<std::string> downloaded;
        // Copies the version at the moment of the call: if `apply` set it only afterwards, the
        // second case would record 1 instead of 3. Without a call `downloaded` stays empty, which
        // is what the last two cases expect.
        RemoteConfig::apply(c.answer, [&](const std::string& url) {
            EXPECT_EQ(url, Config::ORBIT_URL);
            downloaded = Config::ORBIT_VERSION;
        });
        EXPECT_EQ(downloaded, c.downloadedVersion) << c.answer;
    }
    restore(saved);
}

TEST(RemoteConfig, AnOrbitVersionThatIsNoPlainNameIsIgnored)
{
    const RemoteValues saved = current();
    // The limit is 32 characters: 32 nines are taken, 33 are not. Dots, hyphens and underscores
    // pass inside a name, while `..` alone, separators, a space and a non-ASCII letter are
    // refused.
    const struct {
        std::string announced;
        bool taken;
    } cases[] = {
        {"3", true},
        {"2024.06-b_1", true},
        {std::string(32, '9'), true},
        {std::string(33, '9'), false},
        {"../../x", false},
        {"..", false},
        {"a/b", false},
        {"a\\\\b", false},
        {"v 2", false},
        {"phiên", false},
    };
    for (const auto& c : cases) {
        Config::ORBIT_VERSION = std::string("1");
        std::optional<std::string> downloaded;
        // The version goes into the JSON unescaped, so the entry written with four backslashes has
        // two in the answer and, once parsed, a single one between the letters.
        const std::string answer = R"({"orbit_url": "http://o/orbit.json", "orbit_version": ")" + c.announced + "\"}";
        // True in the refused cases too: a version that is not taken is no parse failure and does
        // not hold back the download.
        EXPECT_TRUE(RemoteConfig::apply(answer, [&](const std::string&) { downloaded = Config::ORBIT_VERSION; }));
        EXPECT_EQ(Config::ORBIT_VERSION, c.taken ? c.announced : "1") << c.announced;
        EXPECT_EQ(downloaded, Config::ORBIT_VERSION) << "the download goes on with the version kept";
    }
    restore(saved);
}
