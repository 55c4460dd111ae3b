#include "NetworkTestSupport.h"
#include "NodePeer.h"
#include "support/LoopbackPort.h"

#include "engine/base/RefPtr.h"
#include "engine/network/SocketIOClient.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

// Writes down every delegate call, and whether any came off the main thread.
struct Recorder : SocketIOClient::Delegate {
    void onConnect(SocketIOClient*) override { record("connect"); }
    void onMessage(SocketIOClient*, const std::string& data) override
    {
        record("message");
        messages.push_back(data);
    }
    void onClose(SocketIOClient*) override { record("close"); }
    void onError(SocketIOClient*, const std::string& reason) override
    {
        record("error");
        error = reason;
    }

    void record(const std::string& kind)
    {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        events.push_back(kind);
    }
    int count(const std::string& kind) const { return static_cast<int>(std::count(events.begin(), events.end(), kind)); }
    bool closed() const { return count("close") > 0; }

    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = false;
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::string error;
};

// All the code points U+0000..U+00FF, UTF-8 encoded: the connector's header bytes travel so.
std::string latin1CodePoints()
{
    std::string text;
    for (int c = 0; c < 256; ++c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

class SocketIOClientTest : public EngineTest {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<NodePeer>("network_peer.js"); }
    static void TearDownTestSuite() { peer.reset(); }

    void TearDown() override
    {
        client = nullptr;
        EngineTest::TearDown();
    }

    std::string address(const char* server, const std::string& suffix = "") const
    {
        return "ws://127.0.0.1:" + std::to_string(peer->port(server)) + suffix;
    }

    void connectTo(const std::string& uri, const SocketIOOptions& options = {})
    {
        client = SocketIOClient::connect(uri, recorder, options);
    }

    void connectAndWait(const std::string& uri)
    {
        connectTo(uri);
        ASSERT_TRUE(stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); }));
        ASSERT_EQ(recorder.events, std::vector<std::string>{"connect"}) << recorder.error;
    }

    static inline std::unique_ptr<NodePeer> peer;
    Recorder recorder;
    RefPtr<SocketIOClient> client;
};

TEST_F(SocketIOClientTest, TextsArriveIntactBothWays)
{
    connectAndWait(address("web"));
    EXPECT_TRUE(client->isConnected());
    const std::vector<std::string> texts = {
        "hello",
        "Bắn trúng cá vàng rồi! Chúc mừng bạn đã thắng 1.000.000 xu",
        latin1CodePoints() + "room.gameHandler.gameRequest{\"_cmd_\":\"fire\",\"q\":\"\\\"\"}",
        std::string("\x00\x00\x00\x01\x1c", 5) + "connector.entryHandler.login{}",
        "",
    };
    for (const std::string& text : texts) client->send(text);
    // The server reads back exactly the code points we meant, not some escape of them.
    client->send("cmd:codes " + latin1CodePoints());
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.messages.size() == texts.size() + 1; }));

    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(recorder.messages[i], texts[i]) << "text " << i;
    rapidjson::Document reply;
    reply.Parse(recorder.messages.back().c_str());
    ASSERT_TRUE(reply.IsObject()) << recorder.messages.back();
    const auto& codes = reply["codes"];
    ASSERT_EQ(codes.Size(), 256u);
    for (unsigned c = 0; c < 256; ++c) EXPECT_EQ(codes[c].GetInt(), static_cast<int>(c));
    EXPECT_FALSE(recorder.offMainThread);
}

TEST_F(SocketIOClientTest, SendsQueuedBeforeTheConnectionIsUpLeaveFirstAndInOrder)
{
    connectTo(address("web"));
    for (int i = 0; i < 3; ++i) client->send("early " + std::to_string(i));
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.messages.size() == 3; }));
    EXPECT_EQ(recorder.events.front(), "connect");
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"early 0", "early 1", "early 2"}));
}

TEST_F(SocketIOClientTest, ThreeHundredMessagesOnOneConnection)
{
    connectAndWait(address("web"));
    // Each starts with U+0000, the code point a careless encoder is most likely to lose.
    std::vector<std::string> sent;
    for (int i = 1; i <= 300; ++i) {
        std::string text(1, '\0');
        text += std::to_string(i);
        sent.push_back(text);
        client->send(text);
    }
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.messages.size() == 300 || recorder.closed(); }));
    EXPECT_EQ(recorder.messages, sent);
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(recorder.count("close"), 0);
}

TEST_F(SocketIOClientTest, ServerSideCloseGivesExactlyOneClose)
{
    connectAndWait(address("web"));
    client->send("cmd:close");
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.closed(); }));
    client->send("into the void"); // dropped
    stepFor(director, 0.3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"connect", "close"})) << recorder.error;
    EXPECT_FALSE(client->isConnected());
}

TEST_F(SocketIOClientTest, NothingIsReportedAfterDisconnectOrRelease)
{
    connectAndWait(address("web"));
    client->send("in flight");
    client->disconnect();
    client->disconnect();
    stepFor(director, 0.3);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect"});

    // A client freed while still connecting says nothing either.
    Recorder second;
    {
        RefPtr<SocketIOClient> early = SocketIOClient::connect(address("web"), second);
    }
    stepFor(director, 0.3);
    EXPECT_TRUE(second.events.empty());
}

TEST_F(SocketIOClientTest, DisconnectFromInsideADelegateCallStopsLaterCalls)
{
    struct Quitter : Recorder {
        void onMessage(SocketIOClient* c, const std::string& data) override
        {
            Recorder::onMessage(c, data);
            c->disconnect();
        }
    } quitter;
    client = SocketIOClient::connect(address("web"), quitter);
    client->send("one");
    client->send("two");
    stepFor(director, 0.5);
    EXPECT_EQ(quitter.events, (std::vector<std::string>{"connect", "message"}));
}

TEST_F(SocketIOClientTest, LargeMessagesArriveWholeOrEndTheConnectionPastTheLimit)
{
    connectAndWait(address("web"));
    client->send("cmd:big 4000000");
    ASSERT_TRUE(stepUntil(director, [&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0], std::string(4000000, 'x'));

    Recorder limited;
    SocketIOOptions options;
    options.maxMessageBytes = 1 << 20;
    RefPtr<SocketIOClient> small = SocketIOClient::connect(address("web"), limited, options);
    small->send("cmd:big 2000000");
    ASSERT_TRUE(stepUntil(director, [&] { return limited.closed(); }));
    EXPECT_EQ(limited.events, (std::vector<std::string>{"connect", "error", "close"}));
}

// Every way a connection can go wrong ends in one error and then one close, in bounded time.
TEST_F(SocketIOClientTest, FailuresEndInOneErrorThenOneClose)
{
    struct Case {
        const char* name;
        std::string uri;
        const char* sendAfterConnect; // nullptr: the failure comes before any connect
        const char* reasonContains;
    };
    const std::string scripted = address("scripted", "/?mode=");
    const std::vector<Case> cases = {
        {"refused", "ws://127.0.0.1:" + std::to_string(unusedLoopbackPort()), nullptr, "connect failed"},
        {"accepts but never answers", address("silent"), nullptr, "timed out"},
        {"hangs up during the upgrade", address("drop"), nullptr, "connect failed"},
        {"first message is not the open packet", scripted + "notopen", nullptr, "open packet"},
        {"closes right after the open packet", scripted + "closeafteropen", nullptr, "connect failed"},
        {"never joins us to the namespace", scripted + "noack", nullptr, "timed out"},
        {"answers the upgrade after the connect time-out", scripted + "slowupgrade", nullptr, "timed out"},
        {"refuses the namespace", scripted + "refuse", nullptr, "Not authorized"},
        {"unknown packet type", scripted + "badtype", "", "Engine.IO"},
        {"absurdly deep JSON", scripted + "deep", "", "malformed event"},
        {"text that is not a packet", address("web"), "cmd:raw hello", "Engine.IO"},
        {"binary frame", address("web"), "cmd:binary", "binary"},
        {"malformed Socket.IO packet", address("web"), "cmd:raw 4x", "Socket.IO"},
        {"malformed address", "ws://:80", nullptr, "invalid address"},
    };
    SocketIOOptions quick;
    quick.connectTimeout = std::chrono::milliseconds(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        RefPtr<SocketIOClient> failing = SocketIOClient::connect(c.uri, r, quick);
        if (c.sendAfterConnect && *c.sendAfterConnect) failing->send(c.sendAfterConnect);
        ASSERT_TRUE(stepUntil(director, [&] { return r.closed(); }, 5));
        stepFor(director, 0.05);
        std::vector<std::string> expected{"error", "close"};
        if (c.sendAfterConnect) expected.insert(expected.begin(), "connect");
        EXPECT_EQ(r.events, expected) << r.error;
        EXPECT_NE(r.error.find(c.reasonContains), std::string::npos) << r.error;
    }
}

// The upgrade may take as long as the connect time-out allows, not just the few seconds a
// close is given.
TEST_F(SocketIOClientTest, AServerSlowToAnswerTheUpgradeHasTheWholeConnectTimeout)
{
    SocketIOOptions options;
    options.connectTimeout = std::chrono::milliseconds(10000);
    connectTo(address("scripted", "/?mode=slowupgrade"), options); // answered after 3.5 s
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); }, 9));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect"}) << recorder.error;
}

// The server's ping interval plus ping time-out sets how long silence means a dead link, but
// never longer than the client allows: a server announcing a day between pings and then freezing
// is found out all the same.
TEST_F(SocketIOClientTest, ASilentLinkIsDeadAfterTheClientsLimitWhateverTheServerAnnounced)
{
    SocketIOOptions options;
    options.maxLinkSilence = std::chrono::milliseconds(600);
    connectTo(address("scripted", "/?mode=frozen"), options);
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); }));
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.closed(); }, 5));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"connect", "error", "close"}));
    EXPECT_EQ(recorder.error, "connection lost: timed out");
    EXPECT_EQ(SocketIOOptions{}.maxLinkSilence, std::chrono::seconds(60));
}

// Messages wait for the main thread's next frame; a main thread that stalls while the server
// floods it must not take all the memory (1 MB events over a 3 s stall took 646 MB). Past the
// bound the connection is dropped, with its reason, after what was already waiting.
TEST_F(SocketIOClientTest, MessagesPilingUpPastTheBoundWhileTheMainThreadStallsDropTheConnection)
{
    SocketIOOptions options;
    options.maxMessageBytes = 2u << 20;
    options.maxWaitingBytes = 4u << 20;
    connectTo(address("web"), options);
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); }));
    // Far more than the bound, so even a slow machine passes it while no frame runs.
    client->send("cmd:flood 100 1000000");
    std::this_thread::sleep_for(std::chrono::milliseconds(2000)); // no frames: the main thread is busy
    ASSERT_TRUE(stepUntil(director, [&] { return recorder.closed(); }, 5));
    ASSERT_GE(recorder.events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(recorder.events.end() - 2, recorder.events.end()),
              (std::vector<std::string>{"error", "close"}));
    EXPECT_LE(recorder.messages.size(), 4u) << "no more than the bound held";
    EXPECT_NE(recorder.error.find("the main thread fell behind"), std::string::npos) << recorder.error;
}

TEST_F(SocketIOClientTest, PongsKeepTheConnectionPastThePingTimeout)
{
    // Margins wide enough for a loaded machine running the sanitizer build.
    NodePeer fast("network_peer.js", {"--ping-interval", "200", "--ping-timeout", "600"});
    connectAndWait("ws://127.0.0.1:" + std::to_string(fast.port("web")));
    stepFor(director, 2.4); // twelve ping rounds; a missed pong would drop us after 800 ms
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect"}) << recorder.error;
    client->send("still here");
    ASSERT_TRUE(stepUntil(director, [&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0], "still here");
    client->disconnect();
}

} // namespace
} // namespace engine::testing
