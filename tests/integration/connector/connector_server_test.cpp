// The connector against the development game server on loopback, driven frame by frame.

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "flow/ConnectorReports.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "net/ParamsKey.h"
#include "scenes/loading/RemoteConfig.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"
#include "web/CrossPromotion.h"

#include "support/ConnectorFixture.h"
#include "support/DevServer.h"
#include "support/LoopbackPort.h"
#include "support/TestCertificates.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Counts calls instead of setting flags, so a test can tell one outcome from two. Instances live
// on the test's stack and go to the connector by pointer, so a test waits for the outcome before
// the listener leaves scope.
struct RecordingListener : IResponseCommonListener {
    void success() override { ++successes; }
    void error() override { ++errors; }
    int successes = 0;
    int errors = 0;
};

// A client and a server for each test: the connector runs in this process and moves on when a test
// steps frames, while the server is a process of its own. Tests act through the connector or the
// server's admin calls, step frames until something shows, then judge by the response queue, the
// trace file and the static settings. The order matters: a check that something is absent means
// nothing until frames have been stepped long enough for it to arrive.
class ConnectorServerTest : public engine::testing::ConnectorFixture {
protected:
    // Set in the constructor, so the pointer is in place before SetUp() runs the base fixture's
    // part.
    ConnectorServerTest() { reports = &_reports; }

    // The settings below are static and outlive a test, so each one is put back here: the
    // background filter test turns DISPATCH_ROUTER off, and the TLS tests leave a wss address in
    // GATE_HOST. A failed ASSERT returns at once and the test body is skipped, but TearDown()
    // still runs, and resetting a null server is harmless.
    void SetUp() override
    {
        ConnectorFixture::SetUp();
        ASSERT_TRUE(Trace::open(traceFile()));
        server = std::make_unique<engine::testing::DevServer>();
        // Starts false so that finding it true after connecting shows the gate exchange set it.
        Config::GET_GATE_INFOR = false;
        Config::LOAD_DISCONNECT = true;
        Config::DISPATCH_ROUTER = true;
        Info::USER_NAME.clear();
        ConnectorConstant::GATE_HOST = "127.0.0.1";
        // The port is known once the server has started, so this has to follow its creation.
        ConnectorConstant::GATE_PORT = server->gatePort;
    }

    // Undoes SetUp() in reverse: the client lets go of its connection while the server is still
    // there, then the server ends, then the base fixture cleans up.
    void TearDown() override
    {
        connector->disconnect();
        server.reset();
        ConnectorFixture::TearDown();
    }

    // Steps frames until `done` holds; false after ten seconds.
    bool stepUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit at ten seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds returns true
        // without stepping. A stale count in the queue can therefore end a wait too early.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            // Gives the server process time to answer between frames; with 2 ms a round, a wait
            // that fails takes at most about 5000 frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Runs the whole time with no early end, for checks that nothing more arrives. Sleeping alone
    // would prove nothing, since the connector works during frames.
    void stepFor(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // How many queued responses carry `command`.
    int queued(const std::string& command)
    {
        // The queue offers only its front, so counting means draining it into a copy and refilling
        // it. With A, B, A queued, queued("A") returns 2 and leaves A, B, A. Nothing is consumed,
        // so counts add up over a test until it removes or clears responses itself.
        int count = 0;
        ResponseController copy;
        while (responses.hasNext()) {
            if (responses.obtain()->getCommand() == command) ++count;
            copy.add(responses.obtain());
            responses.remove();
        }
        // Refilling from the front of the copy restores arrival order, which the checks on the
        // first queued response depend on.
        while (copy.hasNext()) {
            responses.add(copy.obtain());
            copy.remove();
        }
        return count;
    }

    // The server again, its gate and connector speaking wss with `pair`; the client goes to
    // "wss://127.0.0.1", the address the gate's local connector host is reached through.
    void serveOverTls(const engine::testing::TestCertificates::Pair& pair)
    {
        // The new server starts before the assignment ends the old one, so both run for a moment
        // and the port must be read again afterwards.
        server = std::make_unique<engine::testing::DevServer>(
            std::vector<std::string>{"--tls-cert", pair.certificate, "--tls-key", pair.key});
        ConnectorConstant::GATE_HOST = "wss://127.0.0.1";
        ConnectorConstant::GATE_PORT = server->gatePort;
    }

    // Gate, connector, then a quick-play login; the player's name as the server gave it.
    std::string connectAndLogIn()
    {
        // This method returns a value, so it can't use ASSERT: a failed step is recorded and the
        // rest still runs. Callers that need the name should expect further failures after the
        // first.
        RecordingListener connected;
        connector->connect(ConnectorConstant::GATE_HOST, ConnectorConstant::GATE_PORT, &connected);
        // One success() stands for both hops, the gate and then the connector, so waiting for the
        // first is enough.
        EXPECT_TRUE(stepUntil([&] { return connected.successes == 1; })) << "the connector connection never came up";
        EXPECT_EQ(connector->getState(), Connector::STATE_CONNECTED);

        RecordingListener loggedIn;
        ParamObject* login = ParamObject::create();
        // Type 2 is quick play: name and password stay empty and the device id says who is
        // playing. An account login uses type 0.
        login->PutInt(ParamsKey::LOGIN_TYPE, 2);
        login->PutUtfString(ParamsKey::NAME, "");
        login->PutUtfString(ParamsKey::PASSWORD, "");
        login->PutUtfString(ParamsKey::DEVICE_ID, "connector-test-device");
        connector->login("", "", login, "", &loggedIn);
        // Either outcome ends the wait, so a refused login fails at once on the next line instead
        // of after ten seconds.
        EXPECT_TRUE(stepUntil([&] { return loggedIn.successes + loggedIn.errors > 0; }));
        EXPECT_EQ(loggedIn.successes, 1);
        return engine::UserDefault::getInstance()->getStringForKey("user_name_quick_play");
    }

    // Every trace line of one event kind, parsed.
    std::vector<rapidjson::Document> traced(const std::string& event)
    {
        // Reads the file from its start on each call, so the result covers the whole test, login
        // included. Lines that don't parse are skipped, such as one still being written; a line
        // that parses must be an object with an "event" member.
        std::vector<rapidjson::Document> lines;
        std::ifstream file(traceFile());
        for (std::string line; std::getline(file, line);) {
            rapidjson::Document document;
            document.Parse(line.c_str());
            if (!document.HasParseError() && document["event"] == event.c_str()) lines.push_back(std::move(document));
        }
        return lines;
    }

    // Held by pointer so that a test can swap in a TLS server and TearDown() can end it before the
    // base fixture cleans up.
    std::unique_ptr<engine::testing::DevServer> server;

private:
    ConnectorReports _reports;
};

// Names in the order they stand in the JSON, so comparing the result with a list also checks the
// order of the members. The value must be an object.
std::vector<std::string> memberNames(const rapidjson::Value& object)
{
    std::vector<std::string> names;
    for (const auto& member : object.GetObject()) names.emplace_back(member.name.GetString());
    return names;
}

TEST_F(ConnectorServerTest, WalksFromTheGateToALoggedInLobbyAndGameRequests)
{
    const std::string player = connectAndLogIn();
    EXPECT_FALSE(player.empty()) << "the quick-play name is stored from the login reply";
    EXPECT_EQ(queued(Command::CONNET_LOST), 0) << "closing the gate connection is not a lost connection";
    EXPECT_TRUE(Config::GET_GATE_INFOR);
    // SetUp() sets just the gate's port; this one has to come from the gate's answer.
    EXPECT_EQ(ConnectorConstant::CONNECTOR_PORT, server->connectorPort);
    EXPECT_EQ(Config::LIST_MODE_PLAY, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Config::SHOW_USER_DIAMON, 1);

    // The gate query and the login were requests 1 and 2; their replies came back under the
    // ids the server read: 48, 48, 48, n.
    const auto received = traced("recv");
    // Fatal, because the lines below index the first two entries.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0]["id"].GetUint(), Connector::convertToResponseId(1));
    EXPECT_EQ(received[1]["id"].GetUint(), Connector::convertToResponseId(2));
    EXPECT_TRUE(received[0]["body"].HasMember("host"));

    // A lobby request is answered by pushes of the same name.
    connector->send(Command::LOBBY + Command::USER_INFO, ParamObject::create());
    // One request brings two pushes. Waiting for exactly one of each also fails if login had
    // already queued either.
    ASSERT_TRUE(stepUntil([&] { return queued(Command::USER_INFO) == 1 && queued(Command::LOBBY_INFO) == 1; }));

    // A game request travels on the one game route with "_cmd_" then "timestamp" after the
    // caller's members; outside a room the server answers "leave_room" with a push.
    ParamObject* leave = ParamObject::create();
    leave->PutInt(ParamsKey::REASON, 0);
    connector->send(Command::GAME + Command::LEAVE_ROOM, leave);
    ASSERT_TRUE(stepUntil([&] { return queued(Command::LEAVE_ROOM) == 1; }));

    const auto sent = traced("send");
    // Gate query, login, lobby request and game request: an extra message from the client would
    // make it five.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_STREQ(sent[0]["route"].GetString(), "gate.gateHandler.queryEntry");
    EXPECT_STREQ(sent[1]["route"].GetString(), "connector.entryHandler.login");
    EXPECT_STREQ(sent[1]["body"]["password"].GetString(), "***") << "the trace never shows a password";
    EXPECT_STREQ(sent[2]["route"].GetString(), "room.lobbyHandler.user_info");
    EXPECT_STREQ(sent[3]["route"].GetString(), "room.gameHandler.gameRequest");
    EXPECT_EQ(memberNames(sent[3]["body"]), (std::vector<std::string>{"reason", "_cmd_", "timestamp"}));
    EXPECT_STREQ(sent[3]["body"]["_cmd_"].GetString(), "leave_room");
}

TEST_F(ConnectorServerTest, RepliesFindTheirHandlerPastRequest300AndStrayRepliesAreDropped)
{
    connectAndLogIn();

    // A second login on the same connection is refused with a reply; sent without a handler,
    // that reply matches nothing and is dropped.
    auto again = [] {
        ParamObject* login = ParamObject::create();
        login->PutInt(ParamsKey::LOGIN_TYPE, 2);
        login->PutUtfString(ParamsKey::NAME, "");
        login->PutUtfString(ParamsKey::PASSWORD, "");
        return login;
    };
    // This is request 3, after the gate query and the login, which is why the loop below starts at
    // 4.
    connector->request(ConnectorConstant::CONNECTOR_LOGIN, again());
    const size_t before = traced("recv").size();
    // With no handler and no queue entry, the trace is the one place this reply shows. Without
    // this wait the empty queue below would prove nothing.
    ASSERT_TRUE(stepUntil([&] { return traced("recv").size() == before + 1; }));
    EXPECT_FALSE(responses.hasNext()) << "a reply with no pending request reaches no queue";

    // Requests 4 to 303 cross every id the old raw-byte header broke on (128 and up, 256).
    int replies = 0;
    int refused = 0;
    // All 300 go out before another frame is stepped, so their handlers are pending together. A
    // reply whose id matched none of them would leave the count short of 300.
    for (int i = 0; i < 300; ++i) {
        connector->request(ConnectorConstant::CONNECTOR_LOGIN, again(), [&](Response* reply) {
            ++replies;
            if (reply->getParams()->GetInt(ParamsKey::CODE) == 409) ++refused;
        });
    }
    ASSERT_TRUE(stepUntil([&] { return replies == 300; })) << "got " << replies << " replies";
    EXPECT_EQ(refused, 300);
    EXPECT_EQ(connector->getState(), Connector::STATE_CONNECTED);
    EXPECT_EQ(queued(Command::CONNET_LOST), 0) << "the server kept the connection";
}

TEST_F(ConnectorServerTest, TheBackgroundFilterKeepsOnlyTheRoomsComingsAndGoings)
{
    const std::string player = connectAndLogIn();
    // Turned off after the login, so that connecting runs unfiltered.
    Config::DISPATCH_ROUTER = false;
    for (const char* route : {"new_fish_enter", "player_leave", "fire", "ql_total_result"}) {
        ASSERT_EQ(server->admin("push", std::string(R"({"user":")") + player + R"(","route":")" + route
                                            + R"(","body":{"seat":1}})"), 200);
    }
    // Two replies, gate and login, plus the four pushes. The trace records a push even when the
    // filter drops it, so this wait shows all four arrived before the counts of zero are checked.
    ASSERT_TRUE(stepUntil([&] { return traced("recv").size() >= 2 + 4; }));
    EXPECT_EQ(queued(Command::NEW_FISH_ENTER), 0);
    EXPECT_EQ(queued(Command::FIRE), 0);
    EXPECT_EQ(queued(Command::PLAYER_LEAVE), 1);
    EXPECT_EQ(queued(Command::QL_TOTAL_RESULT), 1);

    // The same route now gets through, which shows that the flag held it back before.
    Config::DISPATCH_ROUTER = true;
    ASSERT_EQ(server->admin("push", R"({"user":")" + player + R"(","route":"new_fish_enter","body":{"fish":[]}})"), 200);
    ASSERT_TRUE(stepUntil([&] { return queued(Command::NEW_FISH_ENTER) == 1; }));
    // player_leave was pushed second but is first in the queue, as new_fish_enter before it was
    // dropped.
    EXPECT_EQ(responses.obtain()->getCommand(), Command::PLAYER_LEAVE) << "pushes queue in arrival order";
}

// A refused connect is one lost connection and nothing for its listener, which is forgotten: a
// later connect() without a listener told the old one success(), after its owner may have freed it.
TEST_F(ConnectorServerTest, AFailedConnectIsOneLostConnectionAndALaterConnectionTellsItsListenerNothing)
{
    RecordingListener refused;
    connector->connect("127.0.0.1", engine::testing::unusedLoopbackPort(), &refused);
    ASSERT_TRUE(stepUntil([&] { return queued(Command::CONNET_LOST) == 1; }));
    connector->connect(ConnectorConstant::GATE_HOST, ConnectorConstant::GATE_PORT, nullptr);
    ASSERT_TRUE(stepUntil([&] { return connector->getState() == Connector::STATE_CONNECTED; }));
    stepFor(std::chrono::milliseconds(100));
    EXPECT_EQ(refused.successes, 0);
    EXPECT_EQ(refused.errors, 0);
    EXPECT_EQ(queued(Command::CONNET_LOST), 1);
}

TEST_F(ConnectorServerTest, AServerSideCloseIsOneLostConnection)
{
    const std::string player = connectAndLogIn();
    ASSERT_EQ(server->admin("drop", R"({"user":")" + player + R"("})"), 200);
    ASSERT_TRUE(stepUntil([&] { return queued(Command::CONNET_LOST) == 1; }));
    // A second report of the same loss would come in this time; the wait above ends on the first.
    stepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(queued(Command::CONNET_LOST), 1);
    EXPECT_EQ(connector->getState(), Connector::STATE_IDLE);

    while (responses.obtain()->getCommand() != Command::CONNET_LOST) responses.remove();
    ConstString* texts = ConstString::getInstance();
    // The loop above drops what was queued ahead of the loss, so the front is the loss itself and
    // its text can be compared.
    EXPECT_EQ(responses.obtain()->getParams()->GetUtfString("message"), texts->getString(texts->Connection_Lost));
}

TEST_F(ConnectorServerTest, AServerThatDiesMidSessionIsOneLostConnectionAndLaterSendsAreDropped)
{
    connectAndLogIn();
    server->kill();
    // No frame has run since the kill, so these five go out before the connector can notice it.
    // Together they must still end in one report.
    for (int i = 0; i < 5; ++i) connector->send(Command::GAME + Command::FIRE, ParamObject::create());
    ASSERT_TRUE(stepUntil([&] { return queued(Command::CONNET_LOST) == 1; }));
    // The connector is idle by now, and sending must neither reconnect nor report another loss.
    for (int i = 0; i < 5; ++i) connector->send(Command::LOBBY + Command::TOP_RICH, ParamObject::create());
    stepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(queued(Command::CONNET_LOST), 1);
    EXPECT_EQ(connector->getState(), Connector::STATE_IDLE);
}

// The client trusts the authority made for this run, and no other.
class SecureConnectorServerTest : public ConnectorServerTest {
protected:
    // Runs once before the first test of this suite. OpenSSL takes its default trusted authorities
    // from the file SSL_CERT_FILE names, so it is set before any client connection is made here.
    static void SetUpTestSuite()
    {
        certificates = std::make_unique<engine::testing::TestCertificates>();
        ::setenv("SSL_CERT_FILE", certificates->authority().c_str(), 1);
    }
    static void TearDownTestSuite() { certificates.reset(); }

    static inline std::unique_ptr<engine::testing::TestCertificates> certificates;
};

TEST_F(SecureConnectorServerTest, ALoginTravelsOverWssToAServerTheClientTrusts)
{
    // Replaces the plain server that SetUp() started, and must come before connecting since it
    // changes the gate's address and port.
    serveOverTls(certificates->trusted());
    const std::string player = connectAndLogIn();
    EXPECT_FALSE(player.empty());
    EXPECT_EQ(queued(Command::CONNET_LOST), 0);
    connector->send(Command::LOBBY + Command::USER_INFO, ParamObject::create());
    ASSERT_TRUE(stepUntil([&] { return queued(Command::USER_INFO) == 1; }));
}

// The configuration, fetched over plain HTTP, moves the gate to 127.0.0.2, and the gate names
// that host (not the local one, which would stand for the gate's own) as the connector: both
// connections stay on TLS, so the login's password never travels in the clear.
TEST_F(SecureConnectorServerTest, AHostTheConfigurationOrTheGateNamesIsReachedOverTlsAsWell)
{
    const auto pair = certificates->trusted();
    server = std::make_unique<engine::testing::DevServer>(
        std::vector<std::string>{"--tls-cert", pair.certificate, "--tls-key", pair.key, "--host", "127.0.0.2"});
    ConnectorConstant::GATE_HOST = "wss://127.0.0.1";
    ConnectorConstant::GATE_PORT = server->gatePort;
    bool applied = false;
    crosspromotion::get("http://127.0.0.2:" + std::to_string(server->httpPort) + "/client_config/get",
                        [&](bool success, const std::string& body) { applied = success && RemoteConfig::apply(body); },
                        true, crosspromotion::kMaxConfigurationBytes);
    ASSERT_TRUE(stepUntil([&] { return applied; }));
    EXPECT_EQ(ConnectorConstant::GATE_HOST, "wss://127.0.0.2");

    EXPECT_FALSE(connectAndLogIn().empty());
    EXPECT_EQ(ConnectorConstant::CONNECTOR_HOST, "127.0.0.2");
    EXPECT_EQ(queued(Command::CONNET_LOST), 0);
}

// The authorities are read again when SSL_CERT_FILE names others: a process that connected
// once does not keep trusting its first authority alone.
TEST_F(SecureConnectorServerTest, AuthoritiesNamedLaterAreTheOnesTrusted)
{
    serveOverTls(certificates->trusted());
    EXPECT_FALSE(connectAndLogIn().empty());
    connector->disconnect();
    Config::GET_GATE_INFOR = false; // from the gate again, as at start

    engine::testing::TestCertificates other;
    ::setenv("SSL_CERT_FILE", other.authority().c_str(), 1);
    serveOverTls(other.trusted());
    EXPECT_FALSE(connectAndLogIn().empty()) << "the new authority is trusted";
    EXPECT_EQ(queued(Command::CONNET_LOST), 0);
    ::setenv("SSL_CERT_FILE", certificates->authority().c_str(), 1);
}

// Refused with a log line naming the server and the reason, and reported as a lost connection
// (which every scene answers with the network dialog); never talked to.
TEST_F(SecureConnectorServerTest, AnUntrustedCertificateIsRefusedAndReportedAsALostConnection)
{
    // `reason` is the end of the expected log line, after the server's address and port.
    struct Case {
        const char* what;
        engine::testing::TestCertificates::Pair pair;
        const char* reason;
    };
    const Case cases[] = {
        {"signed by nobody we trust", certificates->stranger(), "its certificate is not trusted (self-signed certificate)"},
        {"made for another host", certificates->misnamed(), "its certificate is not trusted (IP address mismatch)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveOverTls(c.pair);
        // Made anew for each case and before connecting, so the count of one below covers this
        // attempt alone.
        engine::testing::LogCapture log;
        RecordingListener connected;
        connector->connect(ConnectorConstant::GATE_HOST, ConnectorConstant::GATE_PORT, &connected);
        ASSERT_TRUE(stepUntil([&] { return queued(Command::CONNET_LOST) == 1; }));
        EXPECT_EQ(connected.successes, 0);
        EXPECT_EQ(connector->getState(), Connector::STATE_IDLE);
        EXPECT_EQ(log.countContaining("TLS: refused 127.0.0.1:" + std::to_string(server->gatePort) + ": " + c.reason), 1u)
            << (log.lines().empty() ? "no log line" : log.lines().front());
        // The trace file runs on through both cases, so this also covers the earlier one.
        EXPECT_TRUE(traced("recv").empty()) << "nothing came from the server";
        // Drops this case's lost connection. Left in the queue, it would satisfy the next case's
        // wait before its attempt had begun.
        responses.clear();
    }
}

} // namespace
