/*
 * Sends real HTTP requests to a local Node peer process and checks what the client hands to its
 * response callbacks. One peer serves the whole suite, while the client singleton is destroyed
 * after each test. A test builds its requests with request(), passes them to send or
 * sendImmediate, then steps the director until the callback has filled the matching Answer.
 * Callbacks write into locals of the test, so a test waits for them or destroys the client before
 * it returns normally.
 */
#include "NetworkTestSupport.h"
#include "NodePeer.h"

#include "engine/network/HttpClient.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

// What a callback saw, copied out of the response.
struct Answer {
    bool arrived = false;
    bool succeed = false;
    // Starts at -1 because 0 is a real outcome: a refused or timed-out exchange reports code 0.
    long code = -1;
    std::string data;
    std::string error;
    std::string tag;
    // Compares the callback's thread with the one that called request(), which is the test's own.
    bool onMainThread = false;
};

class HttpClientTest : public EngineTest {
protected:
    // The peer has to run before a test calls url(), which asks it for its port.
    static void SetUpTestSuite() { peer = std::make_unique<NodePeer>("network_peer.js"); }
    static void TearDownTestSuite() { peer.reset(); }

    void TearDown() override
    {
        // Tests change the singleton's settings and leave transfers hanging, so it goes before the
        // engine fixture does; the next getInstance() makes a new one.
        HttpClient::destroyInstance();
        EngineTest::TearDown();
    }

    static std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(peer->port("web")) + path; }

    // A request whose callback fills `answer`, and appends its tag to `order`.
    HttpRequest* request(HttpRequest::Type type, const std::string& path, Answer& answer, const std::string& tag = "")
    {
        HttpRequest* r = HttpRequest::create();
        r->setRequestType(type);
        r->setUrl(path.rfind("http", 0) == 0 ? path : url(path));
        r->setTag(tag);
        const auto mainThread = std::this_thread::get_id();
        // The callback holds references to the answer and the fixture, so both must live until the
        // response arrives or the client is destroyed.
        r->setResponseCallback([&answer, this, mainThread](HttpResponse* response) {
            answer.arrived = true;
            answer.succeed = response->isSucceed();
            answer.code = response->getResponseCode();
            answer.data = response->getResponseData();
            answer.error = response->getErrorBuffer();
            answer.tag = response->getHttpRequest()->getTag();
            answer.onMainThread = std::this_thread::get_id() == mainThread;
            order.push_back(answer.tag);
        });
        return r;
    }

    static inline std::unique_ptr<NodePeer> peer;
    // Tags in the order the callbacks ran, which may differ from the order of sending.
    std::vector<std::string> order;
};

// The peer's /echo returns the method, headers and body it received as JSON, so the checks see
// what really crossed the wire. The GET takes the queue and the POST goes out immediately.
TEST_F(HttpClientTest, GetAndPostCarryHeadersAndBodyAndAnswerOnTheMainThread)
{
    Answer get, post;
    HttpRequest* g = request(HttpRequest::Type::GET, "/echo", get, "get");
    // One header has no space after its colon and the other has one; both values must come back
    // without a leading space.
    g->setHeaders({"Content-Type:application/x-www-form-urlencoded; charset=utf-8", "X-Reefa: fish"});
    HttpClient::getInstance()->send(g);

    // The length 8 is six characters of "a=1&b=" plus the bytes 0 and 1. Without it the string
    // would end at the zero byte.
    const std::string body = std::string("a=1&b=\x00\x01", 8) + "&c=Chúc mừng";
    HttpRequest* p = request(HttpRequest::Type::POST, "/echo", post, "post");
    p->setHeaders({"Content-Type: text/plain"});
    p->setRequestData(body.data(), body.size());
    HttpClient::getInstance()->sendImmediate(p);

    ASSERT_TRUE(stepUntil(director, [&] { return get.arrived && post.arrived; }));
    for (const Answer* a : {&get, &post}) {
        EXPECT_TRUE(a->succeed) << a->error;
        EXPECT_EQ(a->code, 200);
        EXPECT_TRUE(a->onMainThread);
        EXPECT_TRUE(a->error.empty());
    }
    EXPECT_EQ(get.tag, "get");
    rapidjson::Document echoed;
    echoed.Parse(get.data.c_str());
    ASSERT_TRUE(echoed.IsObject()) << get.data;
    EXPECT_STREQ(echoed["method"].GetString(), "GET");
    EXPECT_STREQ(echoed["headers"]["content-type"].GetString(), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_STREQ(echoed["headers"]["x-reefa"].GetString(), "fish");

    echoed.Parse(post.data.c_str());
    ASSERT_TRUE(echoed.IsObject()) << post.data;
    EXPECT_STREQ(echoed["method"].GetString(), "POST");
    // The echoed length is used because a C string comparison would stop at the zero byte and miss
    // the rest of the body.
    EXPECT_EQ(std::string(echoed["body"].GetString(), echoed["body"].GetStringLength()), body);
}

// Success needs a good status as well as a finished exchange: a 404 arrives complete, with its
// code and body, and still counts as a failure.
TEST_F(HttpClientTest, OutcomesOfTheExchange)
{
    struct Case {
        const char* name;
        std::string path;
        bool succeed;
        long code;
        const char* dataContains;
    };
    // The refused row relies on nothing listening on local port 1.
    const std::vector<Case> cases = {
        {"redirect followed", "/redirect", true, 200, "\"method\":\"GET\""},
        {"error status keeps its body", "/status/404", false, 404, "status 404"},
        {"server error", "/status/500", false, 500, "status 500"},
        {"refused", "http://127.0.0.1:1/", false, 0, ""},
        {"not http", "ftp://127.0.0.1/", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a;
        HttpClient::getInstance()->send(request(HttpRequest::Type::GET, c.path, a));
        ASSERT_TRUE(stepUntil(director, [&] { return a.arrived; }));
        EXPECT_EQ(a.succeed, c.succeed);
        EXPECT_EQ(a.code, c.code);
        EXPECT_NE(a.data.find(c.dataContains), std::string::npos) << a.data;
        // Error text is present exactly when the request failed, error statuses such as 404
        // included.
        EXPECT_EQ(a.error.empty(), c.succeed) << a.error;
    }
}

// A body is counted as it is decoded: a small gzip body that inflates past the cap fails just as
// a large plain one does, and the transfer stops there instead of holding it all in memory.
TEST_F(HttpClientTest, BodiesPastTheirCapFailCountingTheDecodedBytes)
{
    // This is 1048576, the number the error text must quote below; change both together.
    const std::size_t cap = 1 << 20;
    struct Case {
        const char* name;
        std::string path;
        bool succeed;
    };
    // The cap is inclusive: 1048576 decoded bytes pass and 1048577 fail, whether the body came
    // plain or as gzip.
    const std::vector<Case> cases = {
        {"plain, at the cap", "/bytes/" + std::to_string(cap), true},
        {"plain, one byte more", "/bytes/" + std::to_string(cap + 1), false},
        {"gzip inflating to the cap", "/gzip/" + std::to_string(cap), true},
        {"gzip inflating one byte more", "/gzip/" + std::to_string(cap + 1), false},
        {"gzip inflating to 2 GB", "/gzip/2147483648", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a;
        HttpRequest* r = request(HttpRequest::Type::GET, c.path, a);
        r->setMaxResponseBytes(cap);
        HttpClient::getInstance()->sendImmediate(r);
        ASSERT_TRUE(stepUntil(director, [&] { return a.arrived; }, 20));
        EXPECT_EQ(a.succeed, c.succeed) << a.error;
        // The status comes ahead of the body, so even an oversized answer reports 200; only
        // succeed and the error text tell it apart.
        EXPECT_EQ(a.code, 200);
        if (c.succeed) {
            EXPECT_EQ(a.data.size(), cap);
        } else {
            EXPECT_TRUE(a.data.empty()) << "nothing of an oversized body is handed over";
            EXPECT_NE(a.error.find("larger than 1048576 bytes"), std::string::npos) << a.error;
        }
    }
}

// Queued requests run one at a time, so the second waits until the hung one times out after 600
// ms, while the immediate one overtakes both.
TEST_F(HttpClientTest, AHungServerTimesOutAndDoesNotHoldUpImmediateRequests)
{
    HttpClient* http = HttpClient::getInstance();
    http->setTotalTimeout(std::chrono::milliseconds(600));
    Answer hung, behindIt, immediate;
    http->send(request(HttpRequest::Type::GET, "/hang", hung, "hung"));
    http->send(request(HttpRequest::Type::GET, "/echo", behindIt, "queued after the hung one"));
    http->sendImmediate(request(HttpRequest::Type::GET, "/echo", immediate, "immediate"));

    const auto start = std::chrono::steady_clock::now();
    // Waiting for the last of the three is enough; the order check then proves the other two
    // answered before it.
    ASSERT_TRUE(stepUntil(director, [&] { return behindIt.arrived; }, 5));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(order, (std::vector<std::string>{"immediate", "hung", "queued after the hung one"}));
    EXPECT_FALSE(hung.succeed);
    EXPECT_EQ(hung.code, 0);
    EXPECT_FALSE(hung.error.empty());
    EXPECT_TRUE(behindIt.succeed);
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTransfersWithoutCallbacks)
{
    Answer hung;
    HttpClient::getInstance()->sendImmediate(request(HttpRequest::Type::GET, "/hang", hung));
    // A few frames give the transfer a chance to get under way, so that destruction meets a live
    // one.
    step(3);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // The server never answers /hang here, so a destructor that waited for the transfer would
    // overrun this limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    // Stepping on gives a late callback the chance to show itself while its Answer is still alive.
    stepFor(director, 0.2);
    EXPECT_FALSE(hung.arrived);
    // A fresh client works after it.
    Answer again;
    HttpClient::getInstance()->send(request(HttpRequest::Type::GET, "/echo", again));
    ASSERT_TRUE(stepUntil(director, [&] { return again.arrived; }));
    EXPECT_TRUE(again.succeed);
}

} // namespace
} // namespace engine::testing
