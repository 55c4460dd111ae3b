/*
 * Runs the client's talk with the servers as a small state machine over one current socket client.
 * After initServer(), connect() opens the gate; in STATE_IDLE onConnect() asks it for the
 * connector's address, onGateReply() reopens there, and the second onConnect() reaches
 * STATE_CONNECTED and tells the waiting listener. Outgoing requests are stamped, numbered and
 * handed to the writer, and those with a handler wait in _pendingReplies until onMessage() matches
 * their reply. Pushes go instead through dispatchResponse() to the response listener. Losing the
 * connection restores STATE_IDLE and calls error() on the listeners still waiting.
 */
#include "net/Connector.h"

#include "net/Command.h"
#include "net/ConnectorConstant.h"
#include "net/MessageFrame.h"
#include "net/ParamsKey.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "trace/Trace.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>

namespace {

// Member names the messaging layer reads or writes outside the ParamsKey table.
const char* const kCommandKey = "_cmd_";
const char* const kReplyMessage = "message";   // a reply's text ("messsage" is the pushes' key)
const char* const kGateHost = "host";
const char* const kGatePort = "port";
const char* const kRoomName = "roomName";
const char* const kLoginError = "login_error";

constexpr int kCodeAccepted = 200;
constexpr int kChatScopeRoom = 2;
constexpr int kChatKindText = 1;

// Pushes that still reach the queue while the game is in the background: the room must learn
// who came and went and how a match ended.
bool passesBackgroundFilter(const std::string& route)
{
    return route == Command::NEW_PLAYER_ENTER || route == Command::PLAYER_LEAVE || route == Command::LEAVE_ROOM
        || route == Command::STAND_UP || route == Command::QL_TOTAL_RESULT || route == Command::FL_TOTAL_RESULT
        || route == Command::CONNET_LOST || route == Command::COMEBACK;
}

// Which generation each connection speaks, as the engine was told it or found it.
void traceGeneration(const engine::SocketIOClient& client)
{
    if (!Trace::isOpen()) return;
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("address", rapidjson::Value(client.getUri().c_str(), allocator), allocator);
    fields.AddMember("generation", rapidjson::StringRef(engine::socketIOGenerationName(client.getGeneration())), allocator);
    Trace::write("socketio", fields);
}

// `key` and the text inside `value` are referenced, not copied, so both must live until this
// returns.
void trace(const char* event, const char* key, rapidjson::Value&& value, ParamObject* body)
{
    if (!Trace::isOpen()) return;
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember(rapidjson::StringRef(key), value, allocator);
    // AddMember() moves its value out of the source, so the body is copied first; the caller still
    // has to send or deliver it.
    rapidjson::Value copy(body->getRoot(), allocator);
    fields.AddMember("body", copy, allocator);
    Trace::write(event, fields);
}

} // namespace

Connector* Connector::getInstance()
{
    static Connector instance;
    return &instance;
}

Connector::~Connector()
{
    // Let the writer finish before the client it writes to goes away.
    _writerThread.reset();
}

// Must run before connect() or any request, since both use _writer. It can run again: the old
// client is closed first, and listeners still waiting are forgotten without a call.
void Connector::initServer()
{
    if (_writer) closeQuietly();
    // Replacing the old thread pool ends its tasks while the old writer still exists; the next
    // line then destroys that writer. The reverse order would leave tasks using a dead writer.
    _writerThread = std::make_unique<engine::ThreadPool>(1);
    _writer = std::make_unique<ConnectionWriter>(*_writerThread);
    _requestId = 0;
    _state = STATE_IDLE;
    _pendingReplies.clear();
    _connectListener = _loginListener = _joinListener = _registerListener = nullptr;
}

void Connector::connect(const std::string& host, int port, IResponseCommonListener* listener)
{
    if (_state == STATE_CONNECTED) {
        if (listener) listener->success();
        return;
    }
    // Only one listener can wait for the connection. If A waits and B calls connect(), A gets
    // error() and B takes the slot; a null listener leaves A waiting.
    if (listener && _connectListener && listener != _connectListener) std::exchange(_connectListener, nullptr)->error();
    if (listener) _connectListener = listener;
    openClient(host, port);
}

void Connector::openClient(const std::string& host, int port)
{
    closeQuietly();
    char address[300];
    std::snprintf(address, sizeof address, "%s:%d", host.c_str(), port);
    engine::SocketIOOptions options;
    options.generation = ConnectorConstant::SOCKETIO_GENERATION;
    setClient(engine::SocketIOClient::connect(address, *this, options));
}

// Changes _client and the writer's target together, so they never name different clients. Null
// leaves the writer without a connection.
void Connector::setClient(engine::SocketIOClient* client)
{
    _client = client;
    if (!client) return _writer->setConnection(nullptr);
    // The function holds its own reference, so the client outlives _client being replaced for as
    // long as the writer can still call it.
    _writer->setConnection([client = engine::RefPtr<engine::SocketIOClient>(client)](const std::string& text) {
        client->send(text);
    });
}

void Connector::closeQuietly()
{
    // setClient(nullptr) gives up _client's reference, so this one keeps the client alive for the
    // disconnect() below.
    engine::RefPtr<engine::SocketIOClient> old = _client;
    setClient(nullptr);
    // No event of a client arrives after its disconnect(), so this close is never reported.
    if (old) old->disconnect();
}

// A close the game asks for: unlike onConnectionLost(), it queues no CONNET_LOST and calls no
// listener.
void Connector::disconnect()
{
    if (!_client) return;
    _state = STATE_IDLE;
    closeQuietly();
}

// Only `params` is sent; the unnamed strings are ignored, so whatever the server needs must
// already be in it.
void Connector::login(const std::string&, const std::string&, ParamObject* params, const std::string&,
                      IResponseCommonListener* listener)
{
    _loginListener = listener;
    request(ConnectorConstant::CONNECTOR_LOGIN, params, [this](Response* reply) { onLoginReply(reply); });
}

void Connector::registerAcount(ParamObject* params, const std::string&, IResponseCommonListener* listener)
{
    _registerListener = listener;
    request(ConnectorConstant::CONNECTOR_REGISTER, params, [this](Response* reply) { onRegisterReply(reply); });
}

void Connector::joinRoom(const std::string& roomName, const std::string& password, int, bool,
                         IResponseCommonListener* listener)
{
    _joinListener = listener;
    ParamObject* params = ParamObject::create();
    params->PutUtfString(kRoomName, roomName);
    params->PutUtfString(ParamsKey::PASSWORD, password);
    request(ConnectorConstant::ROOM_JOIN, params, [this](Response* reply) { onJoinReply(reply); });
}

void Connector::sendChatMessage(const std::string& content, const std::string& from, const std::string&)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::ID, Info::USER_NAME);
    params->PutUtfString(ParamsKey::CONTENT, content);
    params->PutUtfString(ParamsKey::FROM, from);
    params->PutInt(ParamsKey::SCOPE, kChatScopeRoom);
    params->PutInt(ParamsKey::KIND, kChatKindText);
    params->PutUtfString(ParamsKey::ROOMID, Info::ROOM_NAME);
    // No handler is given, so a reply to a chat message is dropped in onMessage().
    request(ConnectorConstant::CHAT, params);
}

// --- sending ---

std::string Connector::commandOf(const ParamObject& params)
{
    return params.GetUtfString(kCommandKey);
}

void Connector::request(const std::string& route, ParamObject* params)
{
    request(route, params, nullptr);
}

void Connector::request(const std::string& route, ParamObject* params, ReplyHandler handler)
{
    if (!params) params = ParamObject::create();
    // Stamped before the trace and the encoding, so the trace shows the body as it leaves. The
    // caller's own object gains the timestamp.
    filter(params);
    trace("send", "route", rapidjson::Value(route.c_str(), static_cast<rapidjson::SizeType>(route.size())), params);
    _requestId = MessageFrame::nextRequestId(_requestId);
    const int32_t id = _requestId;
    assert(_writer && "initServer() starts the writer");
    _writer->write(encodeMessage(id, route, params));
    // Keyed by the id as sent; onMessage() converts it when comparing. A request without a handler
    // still uses up an id.
    if (handler) _pendingReplies.emplace(id, std::move(handler));
}

// Splits the command at its dots and keeps the first two parts: "a.b" and "a.b.c" both give "a"
// and "b", and "a" alone gives an empty second part. Lobby commands each get a route of their own.
// Game commands share one route, so the second part travels in `params`, which must not be null.
std::string Connector::routeCommand(const std::string& command, ParamObject* params) const
{
    const size_t dot = command.find('.');
    const std::string first = command.substr(0, dot);
    const std::string second = dot == std::string::npos ? "" : command.substr(dot + 1, command.find('.', dot + 1) - dot - 1);
    if (first + "." == Command::LOBBY) return ConnectorConstant::LOBBY_REQUEST + second;
    if (first + "." == Command::GAME) {
        params->PutUtfString(kCommandKey, second);
        return ConnectorConstant::GAME_REQUEST;
    }
    return command;
}

void Connector::send(const std::string& command, ParamObject* params, bool)
{
    if (!params) params = ParamObject::create();
    request(routeCommand(command, params), params);
}

// Sends nothing itself: the request goes to the request listener, to leave later. Its route is
// already worked out here, so the queued Response carries the final route, not the command.
void Connector::sendQueue(const std::string& command, ParamObject* params, bool)
{
    if (!params) params = ParamObject::create();
    Response* queued = Response::create(routeCommand(command, params), params);
    std::lock_guard<std::mutex> lock(Config::_queue_manager_);
    if (_requestListener) _requestListener->dispatch(queued);
}

std::string Connector::encodeMessage(int32_t id, const std::string& route, ParamObject* params) const
{
    return MessageFrame::encode(id, route, params->toString());
}

// Removes nothing: it adds the wall-clock time in milliseconds since the epoch.
void Connector::filter(ParamObject* params) const
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    params->PutLong(ParamsKey::TIMESTAMP, static_cast<int64_t>(now));
}

uint32_t Connector::convertToResponseId(int32_t id)
{
    return MessageFrame::convertToResponseId(id);
}

bool Connector::isLocalAddress(const std::string& host)
{
    if (host == "127.0.0.1") return true;
    // Whole parts: 192.168.10.5 and 192.168.100.1 are other networks.
    const std::string network = "192.168.1.";
    if (host.compare(0, network.size(), network) != 0) return false;
    const std::string last = host.substr(network.size());
    // The length and digit checks come before stoi(), which would throw on text or on a huge
    // number. A last part of "42" passes, "256" fails the range and "1234" fails on length.
    return !last.empty() && last.size() <= 3 && std::all_of(last.begin(), last.end(), [](char c) {
        return c >= '0' && c <= '9';
    }) && std::stoi(last) <= 255;
}

// --- receiving ---

void Connector::onMessage(engine::SocketIOClient*, const std::string& text)
{
    const MessageFrame::Incoming message = MessageFrame::decode(text);
    switch (message.kind) {
    case MessageFrame::Incoming::Kind::Ignored:
        return;
    case MessageFrame::Incoming::Kind::Reply: {
        trace("recv", "id", rapidjson::Value(message.id), message.body);
        for (auto entry = _pendingReplies.begin(); entry != _pendingReplies.end(); ++entry) {
            if (convertToResponseId(entry->first) != message.id) continue;
            // Taken out of the map before it runs, because a handler may send a new request or
            // otherwise change _pendingReplies, and the entry would not survive that.
            const ReplyHandler handler = std::move(entry->second);
            _pendingReplies.erase(entry);
            handler(Response::create("", message.body));
            return;
        }
        // Nobody waits for this id, as with requests sent without a handler.
        return;
    }
    case MessageFrame::Incoming::Kind::Push:
        trace("recv", "route", rapidjson::Value(message.route.c_str(),
              static_cast<rapidjson::SizeType>(message.route.size())), message.body);
        // The trace above has already recorded the push, so one filtered out here still shows
        // there. Replies are not filtered.
        if (!Config::DISPATCH_ROUTER && !passesBackgroundFilter(message.route)) return;
        dispatchResponse(message.route, message.body);
        return;
    }
}

// Queues server pushes and also the client's own events, login_error and CONNET_LOST. The caller
// must not hold Config::_queue_manager_: the mutex is not recursive, and locking it twice would
// hang.
void Connector::dispatchResponse(const std::string& command, ParamObject* params)
{
    Response* response = Response::create(command, params);
    std::lock_guard<std::mutex> lock(Config::_queue_manager_);
    if (_responseListener) _responseListener->dispatch(response);
}

// --- connection events ---

void Connector::onConnect(engine::SocketIOClient* client)
{
    // An event from a client that has been replaced must not move the state of the current one.
    if (client != _client.get()) return;
    traceGeneration(*client);
    if (_state == STATE_IDLE) {
        if (!Config::GET_GATE_INFOR) {
            ParamObject* params = ParamObject::create();
            params->PutUtfString(ParamsKey::UID, Info::USER_NAME);
            // The state stays STATE_IDLE until the gate answers; onGateReply() moves it on.
            request(ConnectorConstant::GATE_CONNECT, params, [this](Response* reply) { onGateReply(reply); });
            return;
        }
        // The gate already named the connector in this run: go straight there.
        _state = STATE_CONNECTING;
        // Replaces the client that has just connected. STATE_CONNECTING is set first so that the
        // next onConnect() ends the sequence rather than starting it over.
        connectToConnector(ConnectorConstant::CONNECTOR_HOST, ConnectorConstant::CONNECTOR_PORT);
    } else if (_state == STATE_CONNECTING) {
        _state = STATE_CONNECTED;
        if (IResponseCommonListener* listener = std::exchange(_connectListener, nullptr)) listener->success();
    }
}

// A loopback or local address named by the gate would point into this device's own network, so the
// gate's host is used instead, with the port unchanged.
void Connector::connectToConnector(const std::string& host, int port)
{
    openClient(isLocalAddress(host) ? ConnectorConstant::GATE_HOST : host, port);
}

void Connector::onGateReply(Response* reply)
{
    ParamObject* body = reply->getParams();
    if (body->GetInt(ParamsKey::CODE) != kCodeAccepted) return;
    // From now on onConnect() skips the question and uses the stored address.
    Config::GET_GATE_INFOR = true;
    ConnectorConstant::CONNECTOR_HOST = body->GetUtfString(kGateHost);
    ConnectorConstant::CONNECTOR_PORT = body->GetInt(kGatePort);

    // onConnectionLost() queues CONNET_LOST only while this flag is true, so it is off during the
    // planned close and back on before the connector is opened.
    Config::LOAD_DISCONNECT = false;
    _state = STATE_CLOSING_GATE;
    closeQuietly();
    Config::LOAD_DISCONNECT = true;
    _state = STATE_CONNECTING;
    connectToConnector(ConnectorConstant::CONNECTOR_HOST, ConnectorConstant::CONNECTOR_PORT);
}

void Connector::onLoginReply(Response* reply)
{
    ParamObject* body = reply->getParams();
    // The slot is emptied before any callback, so a listener may start another login from inside
    // success() or error(). Without a listener the whole reply is ignored, settings included.
    IResponseCommonListener* listener = std::exchange(_loginListener, nullptr);
    if (!listener) return;
    if (body->GetInt(ParamsKey::CODE) == kCodeAccepted) {
        if (body->ContainsKey(ParamsKey::NAME) && _reportListener) {
            _reportListener->loggedInAs(body->GetUtfString(ParamsKey::NAME));
        }
        Config::LIST_MODE_PLAY = body->GetIntArray(ParamsKey::MODE_PLAY);
        // Three values: 1 and 0 are the server's yes and no, 2 means it did not say. Set before
        // success(), so the listener can already read it.
        Config::SHOW_USER_DIAMON = body->ContainsKey(ParamsKey::SHOW_USER_MONEY_INFO)
            ? (body->GetBool(ParamsKey::SHOW_USER_MONEY_INFO) ? 1 : 0)
            : 2;
        listener->success();
        return;
    }
    if (_reportListener) _reportListener->refused(body->GetUtfString(kReplyMessage));
    listener->error();
    ParamObject* copy = ParamObject::create();
    copy->setDocumentNew(body->getRoot());
    // After the listener has been told, the refusal also enters the response queue, where it is
    // delivered like a push.
    dispatchResponse(kLoginError, copy);
}

void Connector::onJoinReply(Response* reply)
{
    IResponseCommonListener* listener = std::exchange(_joinListener, nullptr);
    if (!listener) return;
    if (reply->getParams()->GetInt(ParamsKey::CODE) == kCodeAccepted) listener->success();
    else listener->error();
}

void Connector::onRegisterReply(Response* reply)
{
    ParamObject* body = reply->getParams();
    IResponseCommonListener* listener = std::exchange(_registerListener, nullptr);
    if (!listener) return;
    if (body->GetInt(ParamsKey::CODE) == kCodeAccepted) {
        listener->success();
        return;
    }
    // The listener hears error() before the report of the refusal, the other way round from
    // onLoginReply().
    listener->error();
    if (_reportListener) _reportListener->refused(body->GetUtfString(kReplyMessage));
}

void Connector::onClose(engine::SocketIOClient* client)
{
    if (client != _client.get()) return;
    onConnectionLost();
}

void Connector::onError(engine::SocketIOClient* client, const std::string&)
{
    if (client != _client.get()) return;
    onConnectionLost();
}

void Connector::onConnectionLost()
{
    // The client raised this event: keep it alive until the end of the frame, but stop writing
    // to it now so sends still waiting for the writer are dropped.
    if (_client) {
        _client->retain();
        _client->autorelease();
    }
    setClient(nullptr);
    if (Config::LOAD_DISCONNECT) {
        ParamObject* params = ParamObject::create();
        ConstString* texts = ConstString::getInstance();
        params->PutUtfString(kReplyMessage, texts->getString(texts->Connection_Lost));
        dispatchResponse(Command::CONNET_LOST, params);
    }
    // Reset before the listeners run, so one that calls connect() from error() starts from
    // STATE_IDLE.
    _state = STATE_IDLE;
    // Their replies will never come, and one that did could only be taken for another's.
    _pendingReplies.clear();
    // Walks the addresses of the four slots and empties each before its call, so no wait is failed
    // twice.
    for (IResponseCommonListener** waiting : {&_connectListener, &_loginListener, &_joinListener, &_registerListener})
        if (IResponseCommonListener* listener = std::exchange(*waiting, nullptr)) listener->error();
}
