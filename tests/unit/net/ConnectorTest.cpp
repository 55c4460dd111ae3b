/*
 * Drives a Connector through both directions of its traffic and checks where each message ends up.
 * Outgoing commands are turned into routes and read back from the request queue or the trace file.
 * Incoming texts enter through onMessage and end in a request's handler, a listener's success() or
 * error(), or the response queue. The fixture fills its two queues through dispatch listeners it
 * registers on the connector, and Config values set before a message decide whether a push passes.
 * Tests that answer requests count ids from 1, which relies on initServer() having run in SetUp.
 */
#include "net/Connector.h"

#include "app/Config.h"
#include "app/Trace.h"
#include "engine/platform/FileUtils.h"
#include "net/Command.h"
#include "net/ConnectorConstant.h"

#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps calls in order and with repeats, so comparing the list with a single expected name also
// fails when a listener is told twice.
struct RecordingListener : IResponseCommonListener {
    void success() override { calls.push_back("success"); }
    void error() override { calls.push_back("error"); }
    std::vector<std::string> calls;
};

// The connector without a socket: requests go nowhere, and the test plays the server by
// handing texts to onMessage.
class ConnectorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(_folder.path());
        // These Config values are global and the tests change them, so they are set again here;
        // otherwise one test's filter setting or play modes would leak into the next.
        Config::DISPATCH_ROUTER = true;
        Config::SHOW_USER_DIAMON = 0;
        Config::LIST_MODE_PLAY.clear();
        connector = Connector::getInstance();
        connector->initServer();
        connector->registerResponseDispatchListener(&_responseListener);
        connector->registerRequestDispatchListener(&_requestListener);
    }

    void TearDown() override
    {
        // The trace is closed while _folder still exists, since members are destroyed after
        // TearDown() returns.
        Trace::close();
        // The connector is not owned by the fixture, while the listeners are its members. Clearing
        // both registrations keeps the connector from holding pointers to destroyed objects.
        connector->registerResponseDispatchListener(nullptr);
        connector->registerRequestDispatchListener(nullptr);
        responses.clear();
        requests.clear();
        EngineTest::TearDown();
    }

    // Takes the request's own id and converts it to the form the server sends back. The body is
    // pasted in as raw JSON, so reply(1, "{}") hands over {"id":808464385,"body":{}}.
    void reply(int32_t requestId, const std::string& body)
    {
        connector->onMessage(nullptr, R"({"id":)" + std::to_string(Connector::convertToResponseId(requestId))
                                          + R"(,"body":)" + body + "}");
    }

    std::string traceFile() const { return _folder / "trace.jsonl"; }

    // Reads the file from its start on each call, through a stream of its own. A file that cannot
    // be opened gives an empty string, so a check that some text is absent needs another check
    // that something was written.
    std::string traced() const
    {
        std::ifstream file(traceFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Connector* connector = nullptr;
    ResponseController responses;
    ResponseController requests;

private:
    // Both listeners are built from the queues above. Members are initialised in declaration
    // order, so responses and requests must stay declared before them.
    ResponseDispatchListener _responseListener{responses};
    RequestDispatchListener _requestListener{requests};
    engine::testing::TempFolder _folder;
};

TEST_F(ConnectorTest, CommandsBecomeRoutes)
{
    struct Case {
        std::string command;
        std::string route;
        std::string body; // after routing, before the timestamp that sending adds
    };
    // A lobby command becomes the last part of its own route. Game commands share the gameRequest
    // route and travel by name in "_cmd_", so change_gun shows up in the body, while joining a
    // room keeps a route to itself.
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
        // obtain() leaves the entry at the head, so it can be read twice; remove() then drops it,
        // or the next case would compare against this one's request.
        EXPECT_EQ(requests.obtain()->getCommand(), c.route) << c.command;
        EXPECT_EQ(requests.obtain()->getParams()->toString(), c.body) << c.command;
        requests.remove();
    }
    EXPECT_FALSE(responses.hasNext()) << "queued requests never reach the response queue";
}

TEST_F(ConnectorTest, SendingStampsTheTimestampAfterTheCommand)
{
    ASSERT_TRUE(Trace::open(traceFile()));
    ParamObject* fire = ParamObject::create();
    fire->PutInt("bullet_id", 5);
    connector->send(Command::GAME + Command::FIRE, fire);
    const std::string line = traced();
    // The searched text stops right after the timestamp's colon because its value changes from run
    // to run. Matching it in one piece also fixes the order of the keys.
    EXPECT_NE(line.find(R"("route":"room.gameHandler.gameRequest","body":{"bullet_id":5,"_cmd_":"fire","timestamp":)"),
              std::string::npos) << line;
}

TEST_F(ConnectorTest, RepliesReachTheHandlerOfTheirRequestOnce)
{
    std::vector<std::string> handled;
    // 300 requests wait at the same time, enough for ids to need a second byte. The handlers hold
    // a reference to handled, so no reply may be played once this test has returned.
    for (int i = 1; i <= 300; ++i) {
        connector->request("r", ParamObject::create(), [&handled, i](Response* r) {
            handled.push_back(std::to_string(i) + ":" + r->getParams()->toString());
        });
    }
    reply(256, R"({"code":200})");
    reply(999, R"({"code":1})"); // no such request: dropped
    reply(1, R"({"code":7})");
    reply(1, R"({"code":8})"); // already answered: dropped
    connector->onMessage(nullptr, R"({"id":)" + std::to_string(Connector::convertToResponseId(300)) + "}");
    // The quoted number is 0x30303002, the reply id of request 2, which is still waiting; a
    // connector that converted texts to numbers would run its handler here.
    connector->onMessage(nullptr, R"({"id":"808464386","body":{}})"); // an id that is a text matches nothing
    EXPECT_EQ(handled, (std::vector<std::string>{"256:{\"code\":200}", "1:{\"code\":7}", "300:{}"}));
    EXPECT_FALSE(responses.hasNext()) << "replies never reach the response queue";
}

TEST_F(ConnectorTest, PushesPassTheBackgroundFilterOnlyForTheRoomsComingsAndGoings)
{
    Config::DISPATCH_ROUTER = false;
    for (const char* route : {"new_fish_enter", "new_player_enter", "player_leave", "leave_room", "stand_up",
                              "ql_total_result", "fl_total_result", "connection_lost", "comeback", "fire", "fish_dead"}) {
        connector->onMessage(nullptr, std::string(R"({"route":")") + route + R"(","body":{"seat":1}})");
    }
    std::vector<std::string> kept;
    // Draining from the head gives the kept pushes in arrival order. Of the eleven sent,
    // new_fish_enter, fire and fish_dead must be missing.
    for (; responses.hasNext(); responses.remove()) kept.push_back(responses.obtain()->getCommand());
    EXPECT_EQ(kept, (std::vector<std::string>{"new_player_enter", "player_leave", "leave_room", "stand_up",
                                              "ql_total_result", "fl_total_result", "connection_lost", "comeback"}));

    // The same route that was just filtered out now gets through, which shows that the flag and
    // not the route's name stopped it.
    Config::DISPATCH_ROUTER = true;
    connector->onMessage(nullptr, R"({"route":"new_fish_enter","body":[1]})");
    ASSERT_TRUE(responses.hasNext());
    EXPECT_EQ(responses.obtain()->getParams()->toString(), "{}") << "a body that is not an object reads as empty";
}

TEST_F(ConnectorTest, LoginRepliesSetThePlayValuesOrReportTheRefusal)
{
    struct Case {
        std::string body;
        std::vector<std::string> calls;
        int showUserMoney;
        std::vector<int> modes;
        bool loginError;
    };
    // The money flag has three outcomes: true gives 1, a value that is not a boolean gives 0, and
    // a missing one gives 2. A refusal leaves the 0 set before the login.
    const Case cases[] = {
        {R"({"code":200,"mode_play":[0,2],"show_user_money_info":true})", {"success"}, 1, {0, 2}, false},
        {R"({"code":200,"show_user_money_info":1})", {"success"}, 0, {}, false},
        {R"({"code":200})", {"success"}, 2, {}, false},
        {R"({"code":401,"message":"Sai mật khẩu"})", {"error"}, 0, {}, true},
        {"{}", {"error"}, 0, {}, true}, // no code reads as 0: a refusal
    };
    ASSERT_TRUE(Trace::open(traceFile()));
    int32_t requestId = 0;
    for (const Case& c : cases) {
        Config::SHOW_USER_DIAMON = 0;
        RecordingListener listener;
        connector->login("", "", ParamObject::create(), "", &listener);
        // Each case makes exactly one request, so the counter keeps step with the connector's ids.
        // The reply must come within the iteration, because the listener dies at its end.
        reply(++requestId, c.body);
        reply(requestId, c.body); // a repeat finds no listener and changes nothing
        EXPECT_EQ(listener.calls, c.calls) << c.body;
        EXPECT_EQ(Config::SHOW_USER_DIAMON, c.showUserMoney) << c.body;
        // The list is not reset between cases: the second case passes only if an accepted login
        // without mode_play empties the {0, 2} left by the first.
        EXPECT_EQ(Config::LIST_MODE_PLAY, c.modes) << c.body;
        // One entry after two identical replies shows that the repeat did not queue a second
        // login_error.
        EXPECT_EQ(responses.size(), c.loginError ? 1u : 0u) << c.body;
        if (c.loginError) {
            EXPECT_EQ(responses.obtain()->getCommand(), "login_error");
            EXPECT_EQ(responses.obtain()->getParams()->toString(), c.body);
            responses.clear();
        }
    }
    EXPECT_NE(traced().find(R"("event":"toast","text":"Sai mật khẩu")"), std::string::npos)
        << "a refused login shows the server's message";
}

TEST_F(ConnectorTest, JoinAndRegisterRepliesTellTheirListenerOnce)
{
    struct Case {
        bool join;
        const char* body;
        const char* call;
        bool toast;
    };
    const Case cases[] = {
        {true, R"({"code":200})", "success", false},
        {true, R"({"code":500,"message":"full"})", "error", false},
        {false, R"({"code":200})", "success", false},
        {false, R"({"code":409,"message":"taken"})", "error", true},
    };
    ASSERT_TRUE(Trace::open(traceFile()));
    int32_t requestId = 0;
    for (const Case& c : cases) {
        RecordingListener listener;
        if (c.join) connector->joinRoom("room-1", "", 0, false, &listener);
        else connector->registerAcount(ParamObject::create(), "", &listener);
        reply(++requestId, c.body);
        reply(requestId, c.body);
        EXPECT_EQ(listener.calls, std::vector<std::string>{c.call}) << c.body;
    }
    const std::string trace = traced();
    // The next check, which finds the registration's message, also shows that the trace was being
    // written; without it, the absence of this text would prove nothing.
    EXPECT_EQ(trace.find(R"("text":"full")"), std::string::npos) << "a refused join shows no toast";
    EXPECT_NE(trace.find(R"("text":"taken")"), std::string::npos) << "a refused registration shows the message";
}

} // namespace
