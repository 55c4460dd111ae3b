/*
 * Checks the upload body, the text helpers and the picture loader, the loader against an HTTP
 * server run by the test itself. Loader callbacks append to a vector of answers while the test
 * steps frames until enough have arrived, so order, count and path can all be compared afterwards.
 * The fixture points the writable folder, which is shared by the whole process, at a temporary one
 * and puts the old path back. The last test runs the loader in a child process to observe what
 * happens while that process exits.
 */
#include "web/CrossPromotion.h"

#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/HttpPeer.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include "engine/base/MainThreadInbox.h"
#include "engine/network/HttpClient.h"

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using engine::testing::EngineTest;
using engine::testing::HttpPeer;
using engine::testing::TempFolder;

TEST(CrossPromotion, MultipartBodyByteForByte)
{
    auto part = [](const char* name, const char* value) {
        return std::make_shared<crosspromotion::upload_file_part>(crosspromotion::upload_file_part{name, value});
    };
    // The delimiter lines in the body are this text with two more dashes in front; the closing
    // line also has two behind it.
    const std::string boundary = "---------------------------1a2b";
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal, so the zero byte inside the file's content
    // survives. A plain C string would end after "P", and the test would no longer show that
    // binary data passes through whole.
    EXPECT_EQ(crosspromotion::multipartBody(boundary, "ava.png", "P\0NG"s, "image/png",
                                            {part("game", "reefa"), part("access_key", "k")}),
              "\r\n-----------------------------1a2b\r\n"
                          "Content-Disposition: form-data; name=\"file\"; filename=\"ava.png\"\r\n"
                          "Content-Type: image/png\r\n\r\n"
                          "P\0NG"
                          "\r\n-----------------------------1a2b\r\n"
                          "Content-Disposition : form-data; name=\"game\"\r\n\r\n"
                          "reefa\r\n-----------------------------1a2b\r\n"
                          "Content-Disposition : form-data; name=\"access_key\"\r\n\r\n"
                          "k\r\n-----------------------------1a2b--\r\n"s);
    EXPECT_TRUE(crosspromotion::multipartBody(boundary, "a", "x", "image/jpeg", {}).ends_with("x\r\n-----------------------------1a2b\r\n"))
        << "without parts the body ends with the open boundary line";
}

TEST(CrossPromotion, TextHelpers)
{
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"http://h/a b c.png", " ", "%20", "http://h/a%20b%20c.png"},
        {"aaa", "a", "aa", "aaaaaa"}, // replaced text is not scanned again
        {"abc", "", "x", "abc"},
    };
    // In "aaa" each of the three letters becomes "aa", giving six; scanning the inserted text
    // again would never end. An empty pattern is found at every position by a plain string search,
    // so it has to leave the text alone.
    for (const auto& c : cases) {
        std::string text = c.text;
        crosspromotion::replaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.result);
    }
    // The result is the MD5 digest of the address in hexadecimal, here the well-known one for
    // "abc".
    EXPECT_EQ(crosspromotion::convertUrl("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const int count = crosspromotion::getMilliCount();
    EXPECT_GE(count, 0);
    // The bound is 1,048,576,000, which still fits in a 32-bit int.
    EXPECT_LT(count, (1 << 20) * 1000);
}

namespace {

// One call of a loader callback, labelled with the caller it was made for, so that the order of
// the calls can be checked.
struct Answer {
    std::string caller;
    bool success;
    std::string path;
};

} // namespace

class ImageLoaderTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Saved before it is replaced, since TearDown has nothing else to restore it from.
        _previous = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(_folder.path());
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance()->setWritablePath(_previous);
        EngineTest::TearDown();
    }

    // Steps frames until `count` answers arrived or five seconds passed.
    void waitFor(const std::vector<Answer>& answers, std::size_t count)
    {
        // Running out of time is not reported here. Tests therefore assert the number of answers
        // before they index into the vector.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answers.size() < count && std::chrono::steady_clock::now() < deadline) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The callback holds a reference to the vector, which must outlive every answer still to come.
    // The label is kept as a bare pointer, so it should be a string literal.
    crosspromotion::ResultCallback record(std::vector<Answer>& answers, const char* caller)
    {
        return [&answers, caller](bool success, const std::string& path) { answers.push_back({caller, success, path}); };
    }

    TempFolder _folder;
    std::string _previous;
};

TEST_F(ImageLoaderTest, OneDownloadForTwoCallersThenTheCache)
{
    HttpPeer peer;
    std::vector<Answer> answers;
    engine::RefPtr<engine::Node> target = engine::Node::create();
    // Both requests are made before any frame is stepped, so the second joins a download still
    // under way. The fifth argument is true here and the answers come during a frame; the exit
    // test below passes false and is called on the decoder's thread.
    crosspromotion::loadImage(peer.url("/my avatar.png"), record(answers, "first"), true, "ava/", true, target);
    crosspromotion::loadImage(peer.url("/my avatar.png"), record(answers, "second"), true, "ava/", true, nullptr);
    EXPECT_GT(target->getReferenceCount(), 1u) << "the target is kept while its caller waits";
    waitFor(answers, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].caller, "second") << "the most recent caller is told first";
    EXPECT_EQ(answers[1].caller, "first");
    // The lookup uses the encoded address although the requests had a plain space: both spellings
    // must lead to the same cached file.
    const std::string cached = crosspromotion::getLocalUrl("ava/", peer.url("/my%20avatar.png"));
    for (const Answer& a : answers) {
        EXPECT_TRUE(a.success);
        EXPECT_EQ(a.path, cached) << "cached under the address with its spaces encoded";
    }
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(cached));

    // A cached picture needs no network.
    std::vector<Answer> again;
    const std::string address = peer.url("/my avatar.png");
    crosspromotion::loadImage(address, record(again, "cached"), true, "ava/", true, nullptr);
    EXPECT_TRUE(again.empty()) << "told at the next frame, not during the call";
    step();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].success);
    EXPECT_EQ(again[0].path, cached);

    std::vector<Answer> hits;
    // Asks the server how often the picture was fetched. The count arrives as the body and is
    // stored in the caller field, which lets waitFor serve for this request too.
    crosspromotion::get(peer.url("/hits?/my%20avatar.png"), [&](bool, const std::string& body) {
        hits.push_back({body, true, ""});
    }, true, crosspromotion::kMaxRulesBytes);
    waitFor(hits, 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].caller, "1") << "one download for both callers, none for the cache";
}

TEST_F(ImageLoaderTest, FailuresTellEveryCallerAndLeaveNoFile)
{
    HttpPeer peer;
    // The first address answers with something that is no picture, the second cannot be connected
    // to, and the third succeeds without the cache, where the picture goes to one fixed file name.
    // A failure reports an empty path.
    const struct {
        std::string url;
        bool useCache;
        bool success;
        std::string file;
    } cases[] = {
        {peer.url("/page.txt"), true, false, ""},
        {"http://127.0.0.1:1/closed.png", true, false, ""},
        {peer.url("/a.png"), false, true, _folder / "cpdata/uniquecpimage.png"},
    };
    for (const auto& c : cases) {
        std::vector<Answer> answers;
        crosspromotion::loadImage(c.url, record(answers, "a"), c.useCache, "", true, nullptr);
        crosspromotion::loadImage(c.url, record(answers, "b"), c.useCache, "", true, nullptr);
        waitFor(answers, 2);
        ASSERT_EQ(answers.size(), 2u) << c.url;
        for (const Answer& a : answers) {
            EXPECT_EQ(a.success, c.success) << c.url;
            EXPECT_EQ(a.path, c.file) << c.url;
        }
    }
    // Checked once all the cases have run: the only file left is the one from the successful
    // download, so neither failure left a partial or empty file behind.
    EXPECT_EQ(_folder.files(), std::vector<std::string>{"cpdata/uniquecpimage.png"});
}

// The program may exit while the decoder is on a picture (a download that came late): exit
// waits for that picture's callers to be told before the loader's table goes, instead of
// pulling the table from under the decoder.
TEST_F(ImageLoaderTest, AnExitWhileAPictureIsBeingHandledWaitsForIt)
{
    // The child process runs this test again from its start, with a peer of its own, which it
    // stops before exiting (the peer would hold the child's end of gtest's pipe open), and a
    // folder of its own: it writes into the parent's, which it finds in its environment.
    std::optional<HttpPeer> peer;
    // Held in an optional so that it can be destroyed by hand: std::exit does not run the
    // destructors of local variables.
    peer.emplace();
    ::setenv("REEFA_TEST_TOLD", (_folder / "told").c_str(), 0);
    // The call above does not overwrite an existing value. The child inherits the variable, so it
    // reads the parent's path here even though its own temporary folder is a different one.
    const std::string told = std::getenv("REEFA_TEST_TOLD");
    // This style starts the test program afresh for the child. The default style forks, which
    // would copy a process whose server is already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::atomic<bool> decoding{false};
            static std::atomic<bool> exiting{false};
            crosspromotion::loadImage(peer->url("/late.png"), [told](bool, const std::string&) {
                // From here the callback waits up to five seconds (500 times 10 ms) for the exit
                // to begin, then 200 ms more before it writes the file. The exit handler that ends
                // the wait is registered last and handlers run in reverse order, so it runs ahead
                // of those registered earlier. An exit that did not wait would be over before the
                // file was written.
                decoding = true; // on the decoder's thread, under the loader's lock
                for (int i = 0; i < 500 && !exiting; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                std::ofstream(told) << "told";
            }, false, "", false, nullptr);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!decoding && std::chrono::steady_clock::now() < deadline) {
                // No frames are stepped in the child, so the work posted to the main thread has to
                // be run by hand.
                engine::MainThreadInbox::runPosted(); // the HTTP answer hands the picture to the decoder
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            engine::HttpClient::destroyInstance(); // no answer is on its way any more
            peer.reset();
            // The exit begins; the caller being told sees it and takes a while longer.
            std::atexit([] { exiting = true; });
            std::exit(decoding ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    // Exit code 0 only proves that the callback had started. The file's content proves that it was
    // allowed to finish.
    EXPECT_EQ(engine::testing::readFile(told), "told") << "the exit waited for the picture under way";
    ::unsetenv("REEFA_TEST_TOLD");
}
