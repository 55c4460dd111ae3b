#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/ThreadPool.h"
#include "engine/network/SocketIOClient.h"
#include "net/ConnectionWriter.h"
#include "net/Listeners.h"
#include "net/ParamObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The client's one connection to the game server, reached in two hops: the gate names a
// connector, the gate connection is closed and the connector's is opened. Login, registration,
// lobby and game requests and every push travel over the connector connection.
//
// Everything runs on the main thread (the socket client delivers its events there) except the
// writer (ConnectionWriter): one worker thread that writes already encoded messages to the
// connection they were made for, in the order they were handed over.
class Connector : public engine::SocketIOClient::Delegate {
public:
    // Takes one reply: a Response with an empty command and the reply's body.
    using ReplyHandler = std::function<void(Response*)>;

    // Connection states.
    static constexpr int STATE_IDLE = 0;           // no connector connection (maybe the gate's)
    static constexpr int STATE_CLOSING_GATE = 1;   // the gate has answered; its connection closes
    static constexpr int STATE_CONNECTING = 2;     // the connector connection is being opened
    static constexpr int STATE_CONNECTED = 3;      // requests may be sent

    static Connector* getInstance();

    // Starts the writer thread and forgets every earlier connection, pending reply and
    // listener: request ids start again at 1, the state at 0. Called once at start.
    void initServer();
    void registerResponseDispatchListener(IResponseDispatchListener* listener) { _responseListener = listener; }
    void registerRequestDispatchListener(IRequestDispatchListener* listener) { _requestListener = listener; }
    IResponseDispatchListener* getResponseDispatchListener() const { return _responseListener; }
    // Told what the game shows or keeps after a login or registration answer; may be null.
    void registerReportListener(IConnectorReportListener* listener) { _reportListener = listener; }
    int getState() const { return _state; }

    // Already connected: tells `listener` success() at once and opens nothing. Otherwise opens
    // a connection to host:port (replacing any previous one) and tells `listener` once the
    // connector connection is up. Listeners are never owned. Each is told at most once, success()
    // or error(), and then forgotten: a listener replaced by another's connect is told error();
    // a lost connection tells no listener still waiting (to connect, log in, join or register)
    // and forgets them all, since the "connection_lost" it queues is the one report of it.
    void connect(const std::string& host, int port, IResponseCommonListener* listener);
    void disconnect();
    // `params` carries the whole login; the other arguments are not used.
    void login(const std::string& name, const std::string& password, ParamObject* params,
               const std::string& extra, IResponseCommonListener* listener);
    void registerAcount(ParamObject* params, const std::string& extra, IResponseCommonListener* listener);
    // The number and the flag are not used.
    void joinRoom(const std::string& roomName, const std::string& password, int number, bool flag,
                  IResponseCommonListener* listener);
    // A room chat line from Info::USER_NAME in Info::ROOM_NAME; the third text is not used.
    void sendChatMessage(const std::string& content, const std::string& from, const std::string& unused);
    void logout() {}
    void registerRoute(const std::string&) {}

    // Stamps "timestamp", numbers (MessageFrame::nextRequestId), encodes (on this thread) and
    // hands the text to the writer for the current connection. With no connection, or once that
    // connection has gone, the message is lost. Replies still pending when the connection goes
    // are forgotten.
    void request(const std::string& route, ParamObject* params);
    // As above; `handler` gets the reply whose id matches this request's.
    void request(const std::string& route, ParamObject* params, ReplyHandler handler);
    // "lobby.<name>" goes to "room.lobbyHandler.<name>"; "game.<name>" goes to
    // "room.gameHandler.gameRequest" with "_cmd_" = name appended to the body; any other text is
    // the route itself. The flag is not used.
    void send(const std::string& command, ParamObject* params, bool flag = false);
    // Routes like send() but queues {route, params} for the game scene, which sends it later
    // through request(route, params) at its own pace.
    void sendQueue(const std::string& command, ParamObject* params, bool flag = false);

    // The game command a routed game request carries ("fire" for "game.fire"); "" for any other
    // body.
    static std::string commandOf(const ParamObject& params);

    std::string encodeMessage(int32_t id, const std::string& route, ParamObject* params) const;
    // Appends "timestamp": milliseconds since 1970-01-01.
    void filter(ParamObject* params) const;
    static uint32_t convertToResponseId(int32_t id);
    // A connector host on this machine ("127.0.0.1") or on the 192.168.1 network (the whole
    // address 192.168.1.N): the server names itself by an address the client may not reach,
    // so the gate's host is used instead.
    static bool isLocalAddress(const std::string& host);

    // Socket events, on the main thread.
    void onConnect(engine::SocketIOClient* client) override;
    void onMessage(engine::SocketIOClient* client, const std::string& text) override;
    void onClose(engine::SocketIOClient* client) override;
    void onError(engine::SocketIOClient* client, const std::string& reason) override;

    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;

private:
    Connector() = default;
    ~Connector() override;

    std::string routeCommand(const std::string& command, ParamObject* params) const;
    void openClient(const std::string& host, int port);
    // Closes the current connection without reporting it as lost.
    void closeQuietly();
    // The connector the gate named (the gate's host when it names a local one), over TLS when
    // the gate was reached over TLS.
    void connectToConnector(const std::string& host, int port);
    // False when the response queue is now past its bound.
    bool dispatchResponse(const std::string& command, ParamObject* params);
    // The scenes fall behind what the server sends: the connection ends as a lost one (one
    // "connection_lost", which the queue always takes) rather than fill the memory or drop
    // messages the game's state depends on.
    void dropFloodingConnection();
    // The connection the writer sends to from now on; null for none.
    void setClient(engine::SocketIOClient* client);

    void onGateReply(Response* reply);
    void onLoginReply(Response* reply);
    void onJoinReply(Response* reply);
    void onRegisterReply(Response* reply);
    void onConnectionLost();

    int _state = STATE_IDLE;
    int32_t _requestId = 0;
    std::map<int32_t, ReplyHandler> _pendingReplies;

    IResponseCommonListener* _connectListener = nullptr;
    IResponseCommonListener* _loginListener = nullptr;
    IResponseCommonListener* _joinListener = nullptr;
    IResponseCommonListener* _registerListener = nullptr;
    IResponseDispatchListener* _responseListener = nullptr;
    IRequestDispatchListener* _requestListener = nullptr;
    IConnectorReportListener* _reportListener = nullptr;

    engine::RefPtr<engine::SocketIOClient> _client;
    // The writer's thread goes first: its tasks use the writer.
    std::unique_ptr<ConnectionWriter> _writer;
    std::unique_ptr<engine::ThreadPool> _writerThread;
};
