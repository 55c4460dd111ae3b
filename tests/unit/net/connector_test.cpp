#include "net/Connector.h"

#include "net/Command.h"
#include "net/ConnectorConstant.h"
#include "net/MessageFrame.h"
#include "state/Config.h"
#include "trace/Trace.h"

#include "support/ConnectorFixture.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The steps' outcomes and the connector's reports in one log, so their order shows.
struct Recorder : IResponseCommonListener, IConnectorReportListener {
    void success() override { log.push_back("success"); }
    void error() override { log.push_back("error"); }
    // The prefix tells a report from an outcome in the shared log; a refusal that carries no
    // message is logged as "refused: " with nothing after it.
    void refused(const std::string& message) override { log.push_back("refused: " + message); }
    void loggedInAs(const std::string& name) override { log.push_back("named: " + name); }
    std::vector<std::string> log;
};

// The connector without a socket: requests go nowhere, and the test plays the server by
// handing texts to onMessage.
class ConnectorTest : public engine::testing::ConnectorFixture {
protected:
    // Set in the constructor because the test framework calls SetUp() only after construction, so
    // the pointer is in place when the base fixture's SetUp() runs.
    ConnectorTest() { reports = &recorder; }

    void SetUp() override
    {
        ConnectorFixture::SetUp();
        // The tests change these globals, so each one starts again from an open filter and empty
        // play values.
        Config::DISPATCH_ROUTER = true;
        Config::SHOW_USER_DIAMON = 0;
        Config::LIST_MODE_PLAY.clear();
    }

    // The id of the n-th request since initServer().
    static int32_t idOfRequest(int n)
    {
        // Repeats the connector's own stepping from 0. Ids holding a byte of 48 are left out, so
        // request 47 has id 47 but request 48 has id 49, and request 256 has id 257. Up to 47 the
        // number and the id agree, which is why some tests pass small numbers straight to reply().
        int32_t id = 0;
        for (int i = 0; i < n; ++i) id = MessageFrame::nextRequestId(id);
        return id;
    }

    // Expects the id the request was sent with, not its position; for later requests, pass
    // idOfRequest(n). The body goes in as raw JSON text.
    void reply(int32_t requestId, const std::string& body)
    {
        connector->onMessage(nullptr, R"({"id":)" + std::to_string(Connector::convertToResponseId(requestId))
                                          + R"(,"body":)" + body + "}");
    }

    std::string traced() const
    {
        std::ifstream file(traceFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Recorder recorder;
};

TEST_F(ConnectorTest, CommandsBecomeRoutes)
{
    struct Case {
        std::string command;
        std::string route;
        std::string body; // after routing, before the timestamp that sending adds
    };
    // The expected bodies are compared as text, so "_cmd_" must come after the caller's own keys.
    // Only the game command gets it; the lobby command and the room join are told apart by their
    // routes.
    const Case cases[] = {
        {Command::LOBBY + Command::TOP_RICH, "room.lobbyHandler.top_rich", R"({"a":1})"},
        {Command::GAME + Command::CHANGE_GUN, "room.gameHandler.gameRequest", R"({"a":1,"_cmd_":"change_gun"})"},
        {ConnectorConstant::ROOM_JOIN, "room.gameHandler.joinRoom", R"({"a":1})"},
    };
    for (const Case& c : cases) {
        ParamObject* params = ParamObject::create();
        params->PutInt("a", 1);
        connector->sendQueue(c.command, params);
        ASSERT_TRUE(requests.hasNext()) << c.command;
        EXPECT_EQ(requests.obtain()->getCommand(), c.route) << c.command;
        EXPECT_EQ(requests.obtain()->getParams()->toString(), c.body) << c.command;
        requests.remove();
    }
    EXPECT_FALSE(responses.hasNext()) << "queued requests never reach the response queue";
}

TEST_F(ConnectorTest, SendingStampsTheTimestampAfterTheCommand)
{
    // The trace has to be open before send(), as the line it writes is the evidence this test
    // reads.
    ASSERT_TRUE(Trace::open(traceFile()));
    ParamObject* fire = ParamObject::create();
    fire->PutInt("bullet_id", 5);
    connector->send(Command::GAME + Command::FIRE, fire);
    const std::string line = traced();
    EXPECT_NE(line.find(R"("route":"room.gameHandler.gameRequest","body":{"bullet_id":5,"_cmd_":"fire","timestamp":)"),
              std::string::npos) << line;
}

TEST_F(ConnectorTest, RepliesReachTheHandlerOfTheirRequestOnce)
{
    std::vector<std::string> handled;
    for (int i = 1; i <= 300; ++i) {
        connector->request("r", ParamObject::create(), [&handled, i](Response* r) {
            handled.push_back(std::to_string(i) + ":" + r->getParams()->toString());
        });
    }
    // Replies come out of order, 256 before 1 and 300 last, and the log must follow the order of
    // the replies, not of the requests.
    reply(idOfRequest(256), R"({"code":200})");
    reply(999, R"({"code":1})"); // no such request: dropped
    reply(1, R"({"code":7})");
    reply(1, R"({"code":8})"); // already answered: dropped
    // This reply has no body at all; its handler still runs and is given empty parameters, logged
    // as "300:{}".
    connector->onMessage(nullptr, R"({"id":)" + std::to_string(Connector::convertToResponseId(idOfRequest(300))) + "}");
    connector->onMessage(nullptr, R"({"id":"808464386","body":{}})"); // an id that is a text matches nothing
    EXPECT_EQ(handled, (std::vector<std::string>{"256:{\"code\":200}", "1:{\"code\":7}", "300:{}"}));
    EXPECT_FALSE(responses.hasNext()) << "replies never reach the response queue";
}

// Request 1 is never answered; the answer to the 12289th (whose id 12289 came back as request
// 1's reply id) reaches its own handler.
TEST_F(ConnectorTest, AReplyNeverReachesTheHandlerOfAnotherRequest)
{
    std::vector<int> handled;
    // If ids were plain counting, the last request would hold 12289, or 0x3001, whose zero bytes
    // read as 48 give 0x30303001, the same as for id 1. With the skipping it holds 12594, or
    // 0x3132, and its reply id 0x30303132 is its own. Fewer requests would not reach the clash.
    for (int n = 1; n <= 12289; ++n)
        connector->request("r", ParamObject::create(), [&handled, n](Response*) { handled.push_back(n); });
    reply(idOfRequest(12289), R"({"code":200})");
    EXPECT_EQ(handled, std::vector<int>{12289});
}

// A lost connection is one message, "connection_lost", for the scene on screen: no step that
// waited on it (to connect, log in, join or register) is told anything, so the player never
// reads a refused password or the network sentence twice; the replies they waited for run
// nothing if they ever come, and a later connection tells them nothing either.
TEST_F(ConnectorTest, ALostConnectionIsOneConnectionLostAndTellsNoWaitingStep)
{
    Config::LOAD_DISCONNECT = true;
    Recorder connecting, login, join, registration;
    connector->registerReportListener(nullptr);
    connector->connect("", 1, &connecting); // an address that cannot be: lost at the next frame
    connector->login("", "", ParamObject::create(), "", &login);
    connector->joinRoom("room-1", "", 0, false, &join);
    connector->registerAcount(ParamObject::create(), "", &registration);
    step();
    for (int32_t n = 1; n <= 3; ++n) reply(idOfRequest(n), R"({"code":200})");
    connector->connect("", 1, nullptr);
    step();
    for (const Recorder* r : {&connecting, &login, &join, &registration}) EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(connector->getState(), Connector::STATE_IDLE);
    ASSERT_EQ(responses.size(), 2u) << "one for each lost connection";
    for (; responses.hasNext(); responses.remove()) EXPECT_EQ(responses.obtain()->getCommand(), Command::CONNET_LOST);
}

// Pushes that arrive faster than the scenes take them end the connection once the queue passes
// its bound: one "connection_lost" (behind what waits) and a log line, never a dropped push.
TEST_F(ConnectorTest, PushesPastTheQueuesBoundEndTheConnectionAsALostOne)
{
    Config::LOAD_DISCONNECT = true;
    const std::string push = R"({"route":"onChat","body":{"content":")" + std::string(3000, 'x') + R"("}})";
    connector->onMessage(nullptr, push);
    ResponseController bounded(3 * responses.obtain()->getMemoryBytes());
    ResponseDispatchListener toBounded(bounded);
    connector->registerResponseDispatchListener(&toBounded);
    engine::testing::LogCapture log;
    for (int i = 0; i < 3; ++i) connector->onMessage(nullptr, push);
    EXPECT_EQ(log.countContaining("connection dropped"), 0u);
    connector->onMessage(nullptr, push);
    EXPECT_EQ(log.countContaining("connection dropped"), 1u);
    ASSERT_EQ(bounded.size(), 5u);
    for (int i = 0; i < 4; ++i, bounded.remove()) EXPECT_EQ(bounded.obtain()->getCommand(), "onChat");
    EXPECT_EQ(bounded.obtain()->getCommand(), Command::CONNET_LOST);
    EXPECT_EQ(connector->getState(), Connector::STATE_IDLE);
    bounded.clear();
}

TEST_F(ConnectorTest, OnlyTheLoopbackAndThe192_168_1NetworkAreLocal)
{
    // Comparing the start of the text is not enough: a third number of 10 or 100 begins like 1,
    // and a host name can begin with a complete local address. The last number must be present,
    // with nothing following it.
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},      {"192.168.1.5", true},     {"192.168.1.255", true},
        {"192.168.10.5", false},  {"192.168.100.1", false},  {"192.168.1", false},
        {"192.168.1.", false},    {"192.168.1.5.nip.io", false}, {"192.168.1example.com", false},
        {"10.0.0.1", false},      {"game.example", false},   {"", false},
    };
    for (const auto& [host, local] : cases) EXPECT_EQ(Connector::isLocalAddress(host), local) << host;
}

TEST_F(ConnectorTest, PushesPassTheBackgroundFilterOnlyForTheRoomsComingsAndGoings)
{
    // With the flag off, the filter is active: fish and shots are dropped, while arrivals,
    // departures, results and connection changes are queued.
    Config::DISPATCH_ROUTER = false;
    for (const char* route : {"new_fish_enter", "new_player_enter", "player_leave", "leave_room", "stand_up",
                              "ql_total_result", "fl_total_result", "connection_lost", "comeback", "fire", "fish_dead"}) {
        connector->onMessage(nullptr, std::string(R"({"route":")") + route + R"(","body":{"seat":1}})");
    }
    std::vector<std::string> kept;
    for (; responses.hasNext(); responses.remove()) kept.push_back(responses.obtain()->getCommand());
    EXPECT_EQ(kept, (std::vector<std::string>{"new_player_enter", "player_leave", "leave_room", "stand_up",
                                              "ql_total_result", "fl_total_result", "connection_lost", "comeback"}));

    Config::DISPATCH_ROUTER = true;
    connector->onMessage(nullptr, R"({"route":"new_fish_enter","body":[1]})");
    ASSERT_TRUE(responses.hasNext());
    EXPECT_EQ(responses.obtain()->getParams()->toString(), "{}") << "a body that is not an object reads as empty";
}

TEST_F(ConnectorTest, LoginRepliesSetThePlayValuesOrReportTheRefusal)
{
    struct Case {
        std::string body;
        std::vector<std::string> log;
        int showUserMoney;
        std::vector<int> modes;
        bool loginError;
    };
    // An accepted login reports the name before success(), and only when the reply has one. A
    // refused login reports the message before error(), even when the message is missing and
    // therefore empty.
    const Case cases[] = {
        {R"({"code":200,"mode_play":[0,2],"show_user_money_info":true})", {"success"}, 1, {0, 2}, false},
        {R"({"code":200,"show_user_money_info":1})", {"success"}, 0, {}, false},
        {R"({"code":200,"name":"khach_12"})", {"named: khach_12", "success"}, 2, {}, false},
        {R"({"code":401,"message":"Sai mật khẩu"})", {"refused: Sai mật khẩu", "error"}, 0, {}, true},
        {"{}", {"refused: ", "error"}, 0, {}, true}, // no code reads as 0: a refusal
    };
    int32_t requestId = 0;
    for (const Case& c : cases) {
        // Reset so that a refused login can be seen to leave the value alone; the case before it
        // has set 2.
        Config::SHOW_USER_DIAMON = 0;
        recorder.log.clear();
        connector->login("", "", ParamObject::create(), "", &recorder);
        reply(++requestId, c.body);
        reply(requestId, c.body); // a repeat finds no listener and changes nothing
        EXPECT_EQ(recorder.log, c.log) << c.body;
        EXPECT_EQ(Config::SHOW_USER_DIAMON, c.showUserMoney) << c.body;
        // Nothing clears the list between cases, so the second one also shows that a login without
        // mode_play empties what the first stored.
        EXPECT_EQ(Config::LIST_MODE_PLAY, c.modes) << c.body;
        EXPECT_EQ(responses.size(), c.loginError ? 1u : 0u) << c.body;
        if (c.loginError) {
            EXPECT_EQ(responses.obtain()->getCommand(), "login_error");
            EXPECT_EQ(responses.obtain()->getParams()->toString(), c.body);
            responses.clear();
        }
    }
}

TEST_F(ConnectorTest, JoinAndRegisterRepliesTellTheirListenerOnce)
{
    struct Case {
        bool join;
        const char* body;
        std::vector<std::string> log;
    };
    // A refused registration calls error() before the report, the reverse of a refused login, and
    // the log comparison holds that order in place.
    const Case cases[] = {
        {true, R"({"code":200})", {"success"}},
        {true, R"({"code":500,"message":"full"})", {"error"}}, // a refused join is not reported
        {false, R"({"code":200})", {"success"}},
        {false, R"({"code":409,"message":"taken"})", {"error", "refused: taken"}},
    };
    int32_t requestId = 0;
    for (const Case& c : cases) {
        // The same recorder serves each case as both listener and report target, so its log is
        // emptied before the next request.
        recorder.log.clear();
        if (c.join) connector->joinRoom("room-1", "", 0, false, &recorder);
        else connector->registerAcount(ParamObject::create(), "", &recorder);
        reply(++requestId, c.body);
        reply(requestId, c.body);
        EXPECT_EQ(recorder.log, c.log) << c.body;
    }
}

} // namespace
