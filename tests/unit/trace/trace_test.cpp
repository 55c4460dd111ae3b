/*
 * Runs the trace writer through its two outlets, a file with one JSON object per line and a set of
 * observers, and checks what reaches each. The file tests open a trace in a temporary folder,
 * write, close it, and only then read the lines back and parse them. The open file and the
 * observers belong to the whole process, not to a test, so each test leaves the file closed or its
 * observers removed. The checks that isOpen() is false depend on that.
 */
#include "trace/Trace.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using engine::testing::TempFolder;

namespace {

// A file that cannot be opened gives no lines instead of an error, so callers check the count
// before they index.
std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(Trace, OneObjectPerLineWithSecretsMasked)
{
    TempFolder folder;
    const std::string path = folder / "trace.jsonl";
    ASSERT_TRUE(Trace::open(path));

    rapidjson::Document fields;
    // "card_pin" sits in an object inside an array, so masking has to descend through both. "pass"
    // is masked and "passport" kept: the start of a name is not enough for a match.
    fields.Parse(R"({"route": "connector.entryHandler.login",
                     "body": {"username": "an", "password": "hunter2", "extras": [{"card_pin": "1234"}],
                              "secret_key": "k", "access_key": "a", "pass": "p", "device_id": "d",
                              "passport": "kept"}})");
    Trace::write("send", fields);
    Trace::write("toast", rapidjson::Value(rapidjson::kObjectType));
    Trace::close();
    // Written after close(): the count of two lines below shows that it is dropped.
    Trace::write("lost", rapidjson::Value(rapidjson::kObjectType));

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Searched in the raw line, so a secret would be found under whatever member it had ended up.
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos);
    EXPECT_EQ(lines[0].find("1234"), std::string::npos);

    rapidjson::Document first;
    first.Parse(lines[0].c_str());
    ASSERT_TRUE(first.IsObject());
    auto member = first.MemberBegin();
    // The first three members come from the writer, and the caller's own fields follow in the
    // order they were given.
    for (const char* name : {"frame", "ms", "event", "route", "body"}) {
        ASSERT_NE(member, first.MemberEnd());
        EXPECT_STREQ(member->name.GetString(), name) << "members in their fixed order";
        ++member;
    }
    EXPECT_STREQ(first["event"].GetString(), "send");
    const auto& body = first["body"];
    EXPECT_STREQ(body["username"].GetString(), "an");
    EXPECT_STREQ(body["passport"].GetString(), "kept");
    for (const char* secret : {"password", "secret_key", "access_key", "pass", "device_id"}) {
        EXPECT_STREQ(body[secret].GetString(), "***") << secret;
    }
    EXPECT_STREQ(body["extras"][0]["card_pin"].GetString(), "***");
}

// An address traced whole (an HTTP request's "url", any text of a body) keeps its query's
// secrets out of the file as well.
TEST(Trace, SecretsInTheQueryOfAnAddressAreMaskedToo)
{
    TempFolder folder;
    const std::string path = folder / "trace.jsonl";
    ASSERT_TRUE(Trace::open(path));
    // A masked value ends at the next '&' or '#', and a repeated key is masked each time.
    // "secret_key=" gets its mask even with an empty value, while the last text has no '?' and
    // stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/upload?access_key=abc123&game=reefa", "http://h/upload?access_key=***&game=reefa"},
        {"https://h/a?user=an&pass=hunter2#top", "https://h/a?user=an&pass=***#top"},
        {"/login?password=p%40ss&card_pin=1234&password=again", "/login?password=***&card_pin=***&password=***"},
        {"http://h/?passport=kept&secret_key=", "http://h/?passport=kept&secret_key=***"},
        {"http://h/path?pass", "http://h/path?pass"}, // a key with no value hides nothing
        {"no query, pass=word", "no query, pass=word"},
    };
    for (const auto& [url, masked] : cases) {
        rapidjson::Document fields;
        fields.SetObject();
        // StringRef keeps the pointer without copying; the literals in `cases` outlive the
        // document.
        fields.AddMember("url", rapidjson::StringRef(url), fields.GetAllocator());
        Trace::write("http", fields);
    }
    Trace::close();

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document line;
        line.Parse(lines[i].c_str());
        ASSERT_TRUE(line.IsObject()) << lines[i];
        EXPECT_STREQ(line["url"].GetString(), cases[i].second);
    }
}

TEST(Trace, WritingWithoutAFileDoesNothing)
{
    Trace::close();
    EXPECT_FALSE(Trace::isOpen());
    Trace::write("scene", rapidjson::Value(rapidjson::kObjectType));
    // The folder does not exist, so the failure has to come back as the return value.
    EXPECT_FALSE(Trace::open("/no/such/folder/trace.jsonl"));
}

TEST(Trace, EveryObserverHearsEveryLineUntilRemoved)
{
    std::vector<std::string> first, second;
    // The observers hold references to local vectors, so both must be removed before the test
    // returns.
    const int a = Trace::addObserver([&first](const std::string& line) { first.push_back(line); });
    const int b = Trace::addObserver([&second](const std::string& line) { second.push_back(line); });
    EXPECT_TRUE(Trace::isOpen()) << "an observer alone listens";
    Trace::write("one", rapidjson::Value(rapidjson::kObjectType));
    Trace::removeObserver(a);
    Trace::write("two", rapidjson::Value(rapidjson::kObjectType));
    Trace::removeObserver(b);
    EXPECT_FALSE(Trace::isOpen());
    Trace::write("three", rapidjson::Value(rapidjson::kObjectType));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[1].find(R"("event":"two")"), std::string::npos) << second[1];
}

TEST(Trace, TheObserverSetThroughSetObserverIsReplacedAloneAndTheAddedOnesStay)
{
    std::vector<std::string> added, first, second;
    // "one" reaches `added` and `first`, "two" `added` and `second`, "three" `added` alone, which
    // gives 3, 1 and 1.
    const int kept = Trace::addObserver([&added](const std::string& line) { added.push_back(line); });
    Trace::setObserver([&first](const std::string& line) { first.push_back(line); });
    Trace::write("one", rapidjson::Value(rapidjson::kObjectType));
    Trace::setObserver([&second](const std::string& line) { second.push_back(line); });
    Trace::write("two", rapidjson::Value(rapidjson::kObjectType));
    // An empty function clears the single place that setObserver() fills.
    Trace::setObserver({});
    Trace::write("three", rapidjson::Value(rapidjson::kObjectType));
    Trace::removeObserver(kept);
    EXPECT_EQ(added.size(), 3u);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}
