#include "NetworkTestSupport.h"
#include "NodePeer.h"
#include "support/DevServer.h"
#include "support/LoopbackPort.h"
#include "support/TestCertificates.h"
#include "unit/engine/network/Latin1Text.h"
#include "unit/engine/platform/PlatformTestSupport.h"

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

class SocketIOClientTest : public EngineTest {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<NodePeer>("network_peer.js"); }
    static void TearDownTestSuite() { peer.reset(); }

    // Every server here is on 127.0.0.1: what one test found of its generation is not the next's.
    void SetUp() override
    {
        EngineTest::SetUp();
        SocketIOClient::forgetFoundGenerations();
    }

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
        // Found refusing the Engine.IO upgrade, a server is asked for the Socket.IO 0.9 handshake.
        {"offers 0.9 without the WebSocket", scripted + "legacynows", nullptr, "does not offer the WebSocket"},
        {"refuses the 0.9 session on its WebSocket", scripted + "legacyrefuse", nullptr, "client not handshaken"},
        {"never answers the 0.9 handshake", scripted + "legacyhang", nullptr, "timed out"},
        {"answers neither generation", scripted + "legacynone", nullptr, "no Socket.IO generation we know"},
    };
    SocketIOOptions quick;
    quick.connectTimeout = std::chrono::milliseconds(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketIOClient::forgetFoundGenerations();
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

// Engine.IO 4 servers before Socket.IO 4.4 announce no largest message, as Engine.IO 3 ones
// never do; such a server does not join us unasked, and names our socket when asked.
TEST_F(SocketIOClientTest, AnEngineIO4ServerThatAnnouncesNoLargestMessageIsFoundByItsAnswerToOurJoin)
{
    connectAndWait(address("scripted", "/?mode=eio4old"));
    EXPECT_EQ(client->getGeneration(), SocketIOGeneration::V4);
    client->send("after the wait");
    ASSERT_TRUE(stepUntil(director, [&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages[0], "after the wait");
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

namespace engine::testing {
namespace {

// Real servers of every generation (peers/generations_peer.js).
class SocketIOGenerationsTest : public EngineTest {
protected:
    struct Server {
        const char* port; // the member of the peer's ready line
        SocketIOGeneration generation;
    };
    static constexpr Server kServers[] = {
        {"v0_9", SocketIOGeneration::V0_9}, {"v2", SocketIOGeneration::V2}, {"v4", SocketIOGeneration::V4}};

    static void SetUpTestSuite() { peer = std::make_unique<NodePeer>("generations_peer.js"); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        EngineTest::SetUp();
        SocketIOClient::forgetFoundGenerations();
    }

    static std::string address(const NodePeer& on, const Server& server, const char* host = "127.0.0.1")
    {
        return std::string("ws://") + host + ":" + std::to_string(on.port(server.port));
    }

    static bool connected(Director* director, Recorder& recorder)
    {
        return stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); })
            && recorder.events == std::vector<std::string>{"connect"};
    }

    static inline std::unique_ptr<NodePeer> peer;
};

TEST_F(SocketIOGenerationsTest, EveryGenerationCarriesTextsIntactBothWaysPinnedOrFound)
{
    const std::vector<std::string> texts = {
        "Bắn trúng cá vàng rồi! Chúc mừng bạn đã thắng 1.000.000 xu",
        latin1CodePoints() + "room.gameHandler.gameRequest{\"_cmd_\":\"fire\",\"q\":\"\\\"\"}",
        std::string("\x00\x00\x00\x01\x1c", 5) + "connector.entryHandler.login{\"a\":\"b:c::d\"}",
    };
    for (const Server& server : kServers) {
        for (const SocketIOGeneration asked : {server.generation, SocketIOGeneration::Auto}) {
            SCOPED_TRACE(std::string(server.port) + " asked " + socketIOGenerationName(asked));
            SocketIOClient::forgetFoundGenerations();
            Recorder recorder;
            SocketIOOptions options;
            options.generation = asked;
            RefPtr<SocketIOClient> client = SocketIOClient::connect(address(*peer, server), recorder, options);
            for (const std::string& text : texts) client->send(text);
            // The server's event named "message" is its message too, as its own clients take it.
            client->send("cmd:emit as an event");
            ASSERT_TRUE(stepUntil(director, [&] { return recorder.messages.size() == texts.size() + 1 || recorder.closed(); }));
            EXPECT_EQ(recorder.events.front(), "connect") << recorder.error;
            EXPECT_EQ(client->getGeneration(), server.generation);
            for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(recorder.messages[i], texts[i]) << "text " << i;
            EXPECT_EQ(recorder.messages.back(), "as an event");
            client->disconnect();
        }
    }
}

// Each generation has its own way of proving the link alive: Engine.IO 4 servers ping, Engine.IO
// 3 servers wait for our pings, 0.9 servers send heartbeats and wait for the answers. A quiet
// link outlives every server's time-out, and ours.
TEST_F(SocketIOGenerationsTest, AQuietLinkOfEveryGenerationOutlivesTheServersTimeOut)
{
    // Margins wide enough for a loaded machine running the sanitizer build: Engine.IO gives up
    // after 800 ms without a ping or a pong, 0.9 after a heartbeat second and two of waiting.
    NodePeer fast("generations_peer.js", {"--ping-interval", "200", "--ping-timeout", "600", "--heartbeat-interval",
                                          "1", "--heartbeat-timeout", "2"});
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<RefPtr<SocketIOClient>> clients;
    for (const Server& server : kServers) {
        SocketIOClient::forgetFoundGenerations(); // the three are on one host
        recorders.push_back(std::make_unique<Recorder>());
        clients.emplace_back(SocketIOClient::connect(address(fast, server), *recorders.back()));
        ASSERT_TRUE(connected(director, *recorders.back())) << server.port << ": " << recorders.back()->error;
    }
    stepFor(director, 4.5);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(kServers[i].port);
        EXPECT_EQ(recorders[i]->events, std::vector<std::string>{"connect"}) << recorders[i]->error;
        clients[i]->send("still here");
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(kServers[i].port);
        ASSERT_TRUE(stepUntil(director, [&] { return !recorders[i]->messages.empty(); }));
        EXPECT_EQ(recorders[i]->messages[0], "still here");
        clients[i]->disconnect();
    }
}

TEST_F(SocketIOGenerationsTest, APinnedGenerationTheServerDoesNotSpeakEndsInOneErrorWithinTheConnectTimeOut)
{
    SocketIOOptions options;
    options.connectTimeout = std::chrono::seconds(3);
    for (const Server& server : kServers) {
        for (const SocketIOGeneration wrong : {SocketIOGeneration::V0_9, SocketIOGeneration::V2, SocketIOGeneration::V4}) {
            if (wrong == server.generation) continue;
            SCOPED_TRACE(std::string(server.port) + " pinned to " + socketIOGenerationName(wrong));
            Recorder recorder;
            options.generation = wrong;
            const auto started = std::chrono::steady_clock::now();
            RefPtr<SocketIOClient> client = SocketIOClient::connect(address(*peer, server), recorder, options);
            ASSERT_TRUE(stepUntil(director, [&] { return recorder.closed(); }, 6));
            EXPECT_LT(std::chrono::steady_clock::now() - started, options.connectTimeout + std::chrono::seconds(1));
            EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"})) << recorder.error;
        }
    }
}

// Found once, the generation is spoken to the same host at once: no second attempt at Engine.IO
// to a 0.9 server.
TEST_F(SocketIOGenerationsTest, AutoSpeaksWhatItFoundToTheSameHostForTheRestOfTheRun)
{
    const Server& legacy = kServers[0];
    const auto upgradesSeen = [&](SocketIOClient& client, Recorder& recorder) {
        recorder.messages.clear();
        client.send("cmd:upgrades");
        return stepUntil(director, [&] { return !recorder.messages.empty(); }) ? recorder.messages[0] : "none";
    };
    Recorder first;
    RefPtr<SocketIOClient> client = SocketIOClient::connect(address(*peer, legacy), first);
    ASSERT_TRUE(connected(director, first)) << first.error;
    EXPECT_EQ(client->getGeneration(), SocketIOGeneration::V0_9);
    const int before = std::stoi(upgradesSeen(*client, first));
    client->disconnect();

    Recorder second;
    client = SocketIOClient::connect(address(*peer, legacy), second);
    ASSERT_TRUE(connected(director, second)) << second.error;
    EXPECT_EQ(client->getGeneration(), SocketIOGeneration::V0_9);
    EXPECT_EQ(std::stoi(upgradesSeen(*client, second)), before + 1) << "the 0.9 WebSocket alone";
    client->disconnect();

    // Another host is found afresh.
    Recorder other;
    client = SocketIOClient::connect(address(*peer, kServers[2], "localhost"), other);
    ASSERT_TRUE(connected(director, other)) << other.error;
    EXPECT_EQ(client->getGeneration(), SocketIOGeneration::V4);
}

// A server that stops speaking what it was found speaking (upgraded while the client ran) fails
// one connection, and the next finds its generation afresh.
TEST_F(SocketIOGenerationsTest, AFailureWithTheRememberedGenerationLetsTheNextConnectionFindItAfresh)
{
    Recorder legacy;
    RefPtr<SocketIOClient> client = SocketIOClient::connect(address(*peer, kServers[0]), legacy);
    ASSERT_TRUE(connected(director, legacy)) << legacy.error;
    client->disconnect();

    // The same host, now a Socket.IO 4 server: spoken to as 0.9, it refuses.
    Recorder refused;
    client = SocketIOClient::connect(address(*peer, kServers[2]), refused);
    ASSERT_TRUE(stepUntil(director, [&] { return refused.closed(); }));
    EXPECT_EQ(refused.events, (std::vector<std::string>{"error", "close"}));

    Recorder found;
    client = SocketIOClient::connect(address(*peer, kServers[2]), found);
    ASSERT_TRUE(connected(director, found)) << found.error;
    EXPECT_EQ(client->getGeneration(), SocketIOGeneration::V4);
}

// wss:// on every generation: the server's certificate is checked before a word is said, in the
// 0.9 handshake's HTTPS as in the WebSocket, and a refusal is not tried again another way.
class SocketIOSecureGenerationsTest : public SocketIOGenerationsTest {
protected:
    static void SetUpTestSuite()
    {
        certificates = std::make_unique<TestCertificates>();
        ::setenv("SSL_CERT_FILE", certificates->authority().c_str(), 1);
    }
    static void TearDownTestSuite() { certificates.reset(); }

    static inline std::unique_ptr<TestCertificates> certificates;
};

TEST_F(SocketIOSecureGenerationsTest, EveryGenerationTravelsOverTlsToATrustedServerAndNeverToAStranger)
{
    for (const Server& generation : kServers) {
        for (const bool trusted : {true, false}) {
            const std::string name = socketIOGenerationName(generation.generation);
            SCOPED_TRACE(name + (trusted ? " trusted" : " stranger"));
            const TestCertificates::Pair pair = trusted ? certificates->trusted() : certificates->stranger();
            DevServer server({"--socketio", name, "--tls-cert", pair.certificate, "--tls-key", pair.key});
            SocketIOClient::forgetFoundGenerations();
            LogCapture log;
            Recorder recorder;
            RefPtr<SocketIOClient> client =
                SocketIOClient::connect("wss://127.0.0.1:" + std::to_string(server.gatePort), recorder);
            ASSERT_TRUE(stepUntil(director, [&] { return recorder.count("connect") > 0 || recorder.closed(); }));
            if (trusted) {
                EXPECT_EQ(recorder.events, std::vector<std::string>{"connect"}) << recorder.error;
                EXPECT_EQ(client->getGeneration(), generation.generation);
                client->disconnect();
            } else {
                EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
                EXPECT_EQ(log.countContaining("TLS: refused"), 1u);
            }
        }
    }
}

} // namespace
} // namespace engine::testing
