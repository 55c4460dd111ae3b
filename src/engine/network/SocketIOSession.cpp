/*
 * Runs one connection as a state machine over _phase. It opens with an Engine.IO WebSocket or with
 * the 0.9 HTTP handshake, waits in AwaitConnect for the join, carries messages while Connected and
 * finishes in Closed. Phases are compared with < and >=, so the order of the enumerators carries
 * meaning. Incoming text goes to the Engine.IO or the 0.9 handler by _generation, and what they
 * find is posted to the inbox as client events. Methods ending in Locked expect the caller to hold
 * _mutex, which is not recursive, and do not take it themselves.
 */
#include "engine/network/SocketIOSession.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/network/SocketIO09Packet.h"
#include "engine/network/SocketIOPacket.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

using namespace socketio;

namespace {

// An Engine.IO 4 server that announces no largest message (Socket.IO 3.0 to 4.3) is told from a
// Socket.IO 1 or 2 server by whether it joins us unasked, which those do right after the open
// packet. After this long we ask; their answer still tells them apart.
constexpr std::chrono::milliseconds kUnaskedJoinWait{500};
// The 0.9 handshake's answer is one short line.
constexpr std::size_t kMaxLegacyHandshakeBytes = 4096;

// What "auto" found of each host's generation, for the rest of the run. Any thread.
class FoundGenerations {
public:
    static FoundGenerations& instance()
    {
        static FoundGenerations found;
        return found;
    }

    // Auto when nothing was found.
    SocketIOGeneration find(const std::string& host)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto known = _byHost.find(key(host));
        return known == _byHost.end() ? SocketIOGeneration::Auto : known->second;
    }
    void remember(const std::string& host, SocketIOGeneration generation)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _byHost[key(host)] = generation;
    }
    void forget(const std::string& host)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _byHost.erase(key(host));
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _byHost.clear();
    }

private:
    // Lower-casing makes "Example.COM" and "example.com" share one entry. The port is no part of
    // the key, so one entry stands for a host's servers on every port. The lambda takes unsigned
    // char because std::tolower is undefined for negative values other than EOF.
    static std::string key(std::string host)
    {
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        return host;
    }

    std::mutex _mutex;
    std::map<std::string, SocketIOGeneration> _byHost;
};

// Wall-clock time, used only in the 0.9 handshake's request target. The connect deadline uses
// steady_clock instead, which clock adjustments do not move.
std::int64_t millisecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The address with another scheme and the path and query of a request target.
Url withTarget(const Url& url, const std::string& scheme, const std::string& target)
{
    Url result = url;
    result.scheme = scheme;
    // For "/socket.io/?EIO=4&transport=websocket" the path becomes "/socket.io/" and the query
    // "EIO=4&transport=websocket". Without a "?" find gives npos, and substr(0, npos) takes the
    // whole target as the path.
    const auto query = target.find('?');
    result.path = target.substr(0, query);
    result.query = query == std::string::npos ? std::string() : target.substr(query + 1);
    return result;
}

} // namespace

void SocketIOSession::forgetFoundGenerations() { FoundGenerations::instance().clear(); }

SocketIOSession::SocketIOSession(SocketIOClient* client, std::shared_ptr<MainThreadInbox> inbox,
                                 const SocketIOOptions& options)
    : _client(client), _inbox(std::move(inbox)), _options(options),
      _connectDeadline(std::chrono::steady_clock::now() + options.connectTimeout)
{
}

void SocketIOSession::start(const Url& url)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _url = url;
    _generation = _options.generation == SocketIOGeneration::Auto ? FoundGenerations::instance().find(url.host)
                                                                 : _options.generation;
    // Three cases follow from the options and the memory: a fixed generation sets neither flag,
    // Auto with an unknown host sets _detecting, and Auto with a known host sets _fromMemory. So
    // at most one of the two flags is true.
    _detecting = _generation == SocketIOGeneration::Auto;
    _fromMemory = _options.generation == SocketIOGeneration::Auto && !_detecting;
    if (_generation == SocketIOGeneration::V0_9) startLegacyHandshakeLocked();
    else openEngineIOLocked();
}

void SocketIOSession::send(std::string_view text)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Before the join the raw text is queued, since its packet form depends on a generation that
    // may still be unknown. Once closing has begun the text is dropped.
    if (_phase == Phase::Connected) _socket->sendText(messagePacketLocked(text));
    else if (_phase < Phase::Connected) _pending.emplace_back(text);
}

void SocketIOSession::close()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_phase >= Phase::Closing) return;
    // "41" is an Engine.IO message (4) holding a Socket.IO DISCONNECT (1). Before Connected there
    // is no joined namespace to leave, so only the close itself follows.
    if (_phase == Phase::Connected)
        _socket->sendText(std::string(_generation == SocketIOGeneration::V0_9 ? socketio09::kDisconnect : "41"));
    closeLocked();
}

// --- opening ---

void SocketIOSession::openEngineIOLocked()
{
    _phase = Phase::AwaitOpen;
    // Auto asks with version 4 just as V4 does; only a generation known to be V2 asks with 3.
    openSocketLocked(handshakeTarget(_url, _generation == SocketIOGeneration::V2 ? 3 : 4));
}

void SocketIOSession::startLegacyHandshakeLocked()
{
    // Needed when detection falls through to here with _generation still Auto, as onText picks the
    // parser by it. _detecting stays set, so a failure can quote both attempts and a success is
    // remembered.
    _generation = SocketIOGeneration::V0_9;
    _phase = Phase::Handshaking;
    const Url address = withTarget(_url, _url.isSecure() ? "https" : "http",
                                   socketio09::handshakeTarget(_url, millisecondsSinceEpoch()));
    _handshake = HttpGet::start(address, timeLeftToConnect(), kMaxLegacyHandshakeBytes,
                                [self = shared_from_this()](const HttpGet::Answer& answer) {
                                    self->onLegacyHandshake(answer);
                                });
}

void SocketIOSession::onLegacyHandshake(const HttpGet::Answer& answer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // close() can win the mutex while the answer is on its way. closeLocked has then already
    // reported the Close event, so the late answer must change nothing.
    if (_phase != Phase::Handshaking) return;
    _handshake.reset();
    // Found out while detecting, the failure says what the Engine.IO request met as well.
    const auto failed = [&](const std::string& why) {
        if (!_detecting) return endLocked("connect failed: " + why);
        endLocked("connect failed: the server speaks no Socket.IO generation we know (Engine.IO: " + _engineIORefusal
                  + "; Socket.IO 0.9: " + why + ")");
    };
    if (!answer.error.empty()) return failed(answer.error);
    // The body's excerpt is cut to 200 bytes before toValidUtf8, because the cut can split a
    // multi-byte character.
    if (answer.status != 200)
        return failed("refused by the server: HTTP " + std::to_string(answer.status) + " "
                      + toValidUtf8(answer.body.substr(0, 200)));
    const auto handshake = socketio09::parseHandshake(answer.body);
    if (!handshake) return failed("malformed handshake");
    if (!handshake->offersWebSocket) return failed("the server does not offer the WebSocket transport");
    // Silence for the heartbeat time-out means the link is gone; a server without heartbeats
    // gets the client's own limit.
    _linkTimeout = handshake->heartbeatTimeout.count() > 0
        ? std::min<std::chrono::milliseconds>(handshake->heartbeatTimeout, _options.maxLinkSilence)
        : _options.maxLinkSilence;
    // The link time-out is only stored at this point; connectedLocked applies it. Until then the
    // socket's idle limit follows the connect deadline.
    _phase = Phase::AwaitConnect;
    openSocketLocked(socketio09::websocketTarget(_url, handshake->sid));
}

void SocketIOSession::openSocketLocked(const std::string& target)
{
    WebSocketOptions options;
    options.idleTimeout = timeLeftToConnect();
    options.maxMessageBytes = _options.maxMessageBytes;
    // The socket holds this session as its handler while the session holds the socket. That cycle
    // lasts until the socket ends and lets go of its handler.
    _socket = WebSocket::open(withTarget(_url, _url.isSecure() ? "wss" : "ws", target), options, shared_from_this());
}

// --- the WebSocket's calls ---

void SocketIOSession::onText(std::string text)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_phase >= Phase::Closing) return;
    if (_generation == SocketIOGeneration::V0_9) handleLegacyTextLocked(text);
    else handleEngineTextLocked(text);
    // Every message restarts the socket's idle count: while connecting, keep it to the deadline.
    if (_phase < Phase::Connected) _socket->setIdleTimeout(timeLeftToConnect());
}

void SocketIOSession::onBinary(std::string)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_phase < Phase::Closing) failLocked("binary messages are not supported");
}

void SocketIOSession::onClosed(const WebSocketEnd& end)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_detecting && _phase == Phase::AwaitOpen && end.upgradeRefused) {
        // No Engine.IO at that path: perhaps Socket.IO 0.9, whose handshake comes first.
        _engineIORefusal = end.error;
        // With the finished socket left in place, a close() during the 0.9 handshake would take
        // closeLocked's socket branch and wait for an onClosed that had already happened.
        _socket.reset();
        return startLegacyHandshakeLocked();
    }
    // An empty error marks an orderly end. _errorReported keeps a fault already told by failLocked
    // from producing a second Error event.
    if (!end.error.empty() && !_errorReported) {
        const bool wasConnected = _phase == Phase::Connected;
        reportLocked(SocketIOClient::EventKind::Error, (wasConnected ? "connection lost: " : "connect failed: ") + end.error);
    }
    // A close we began has already moved the phase to Closing, so a user's early close() does not
    // erase what is known of the host.
    if (_phase < Phase::Connected) forgetIfRememberedLocked();
    _phase = Phase::Closed;
    _pending.clear();
    reportLocked(SocketIOClient::EventKind::Close, "");
}

// --- Engine.IO 3 and 4 ---

void SocketIOSession::handleEngineTextLocked(std::string_view text)
{
    const auto packet = parseEnginePacket(text);
    if (!packet) return failLocked("not an Engine.IO packet");
    // The open packet carries the timings that the later phases depend on, so nothing else is
    // accepted first.
    if (_phase == Phase::AwaitOpen && packet->type != EngineType::Open)
        return failLocked("the server did not start with the open packet");
    switch (packet->type) {
    case EngineType::Open: return handleOpenLocked(packet->payload);
    // "3" is the pong's type digit. Pings are answered while still waiting for the join too, not
    // just once connected.
    case EngineType::Ping: _socket->sendText("3"); return;
    case EngineType::Message: return handleSocketPacketLocked(packet->payload);
    case EngineType::Close: return closeLocked();
    case EngineType::Pong: // Engine.IO 3's answer: its arrival is what keeps the link alive
    case EngineType::Upgrade:
    case EngineType::Noop: return;
    }
}

void SocketIOSession::handleOpenLocked(std::string_view payload)
{
    if (_phase != Phase::AwaitOpen) return failLocked("unexpected open packet");
    const auto handshake = parseHandshake(payload);
    if (!handshake) return failLocked("malformed open packet");
    // A ping every interval, given up after the time-out: silence for both together means the
    // link is gone. The server must not make us wait for days, nor, where we ping, wait a day
    // for our next ping.
    _linkTimeout = std::min(handshake->pingInterval + handshake->pingTimeout, _options.maxLinkSilence);
    // With 25 s and 20 s from the server and a maxLinkSilence of 30 s, the link time-out is
    // min(45, 30) = 30 s and the ping interval min(25, 15) = 15 s. Halving leaves time for a pong
    // to arrive before the silence limit ends the link.
    _pingInterval = std::min(handshake->pingInterval, _options.maxLinkSilence / 2);
    _phase = Phase::AwaitConnect;
    // A known V4 server, or one whose maxPayload gives it away, is asked at once. A known V2
    // server gets no request. While detecting without maxPayload, the timer below gives the server
    // a chance to join us first.
    if (_generation == SocketIOGeneration::V4 || (_detecting && handshake->announcesMaxPayload)) return askToJoinLocked();
    if (!_detecting) return; // Socket.IO 1 and 2 join us by themselves
    _socket->setTimer(std::min(kUnaskedJoinWait, timeLeftToConnect()), [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        std::lock_guard<std::mutex> lock(self->_mutex);
        // During the wait the server may have joined us, or the session may have begun to close;
        // the request makes sense only while still in AwaitConnect.
        if (self->_phase == Phase::AwaitConnect && !self->_joinAsked) self->askToJoinLocked();
    });
}

void SocketIOSession::askToJoinLocked()
{
    _joinAsked = true;
    _socket->sendText("40");
}

void SocketIOSession::handleSocketPacketLocked(std::string_view payload)
{
    const auto packet = parseSocketPacket(payload);
    if (!packet) return failLocked("malformed Socket.IO packet");
    if (packet->nsp != "/") return; // another namespace: not ours
    switch (packet->type) {
    case SocketType::Connect: return handleJoinLocked(packet->data);
    case SocketType::ConnectError: return failLocked("refused by the server: " + connectErrorReason(packet->data));
    case SocketType::Disconnect: return closeLocked();
    case SocketType::Event: {
        const auto event = parseEvent(packet->data);
        if (!event) return failLocked("malformed event");
        // Events with other names are well formed but not passed on, and neither is a message that
        // arrives before the join.
        if (_phase == Phase::Connected && event->name == "message") reportMessageLocked(event->firstArgument);
        return;
    }
    case SocketType::Ack: return; // we never ask for acknowledgements
    case SocketType::BinaryEvent:
    case SocketType::BinaryAck: return failLocked("binary events are not supported");
    }
}

void SocketIOSession::handleJoinLocked(std::string_view data)
{
    // A repeated CONNECT is ignored, so the queue is flushed and the Connect event posted only
    // once.
    if (_phase != Phase::AwaitConnect) return;
    const bool namesSocket = connectCarriesSocketId(data); // Socket.IO 3 and later
    if (_generation == SocketIOGeneration::V4 && !namesSocket)
        return failLocked("the server speaks Socket.IO 1 or 2 (Engine.IO 3), not 3 or later");
    if (_generation == SocketIOGeneration::V2) return connectedLocked(SocketIOGeneration::V2);
    // While detecting, a payload of {"sid":"abc"} gives V4 and an empty one V2. A session fixed to
    // V4 gets here only with a sid.
    connectedLocked(namesSocket ? SocketIOGeneration::V4 : SocketIOGeneration::V2);
}

// Engine.IO 3: the server gives up on a client whose ping is late; its pongs keep our side
// of the link alive.
void SocketIOSession::pingLaterLocked()
{
    // The socket has a single timer slot, so this also replaces a join timer still waiting from
    // handleOpenLocked. Each run arms the next, and the chain stops at the first run that finds
    // the phase no longer Connected.
    _socket->setTimer(_pingInterval, [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        std::lock_guard<std::mutex> lock(self->_mutex);
        if (self->_phase != Phase::Connected) return;
        self->_socket->sendText("2");
        self->pingLaterLocked();
    });
}

// --- Socket.IO 0.9 ---

void SocketIOSession::handleLegacyTextLocked(std::string_view text)
{
    using socketio09::PacketType;
    const auto packet = socketio09::parsePacket(text);
    if (!packet) return failLocked("not a Socket.IO 0.9 packet");
    if (!packet->endpoint.empty()) return; // another namespace: not ours
    const bool connected = _phase == Phase::Connected;
    switch (packet->type) {
    case PacketType::Connect:
        if (_phase == Phase::AwaitConnect) connectedLocked(SocketIOGeneration::V0_9);
        return;
    // Heartbeats are answered in AwaitConnect as well, before the server's connect packet.
    case PacketType::Heartbeat: _socket->sendText(std::string(socketio09::kHeartbeat)); return;
    case PacketType::Message:
        if (connected) reportMessageLocked(std::string(packet->data));
        return;
    case PacketType::Json: {
        auto message = socketio09::jsonMessage(packet->data);
        if (!message) return failLocked("malformed JSON message");
        if (connected) reportMessageLocked(std::move(*message));
        return;
    }
    case PacketType::Event: {
        const auto event = socketio09::parseEvent(packet->data);
        if (!event) return failLocked("malformed event");
        if (connected && event->name == "message") reportMessageLocked(event->firstArgument);
        return;
    }
    case PacketType::Error: return failLocked("refused by the server: " + socketio09::errorReason(packet->data));
    case PacketType::Disconnect: return closeLocked();
    case PacketType::Ack:
    case PacketType::Noop: return;
    }
}

// --- every generation ---

void SocketIOSession::connectedLocked(SocketIOGeneration generation)
{
    // The generation must be set before the queue is flushed, because messagePacketLocked encodes
    // by it. _detecting is read before it is cleared, so only a generation found by detection is
    // written to the shared memory.
    _generation = generation;
    if (_detecting) FoundGenerations::instance().remember(_url.host, generation);
    _detecting = false;
    _phase = Phase::Connected;
    _socket->setIdleTimeout(_linkTimeout);
    if (generation == SocketIOGeneration::V2) pingLaterLocked();
    // Flushed in order under the mutex, so a concurrent send() cannot get ahead of texts queued
    // earlier.
    for (const std::string& queued : _pending) _socket->sendText(messagePacketLocked(queued));
    _pending.clear();
    // Posted while the mutex is still held, so no Message event can enter the inbox before
    // Connect.
    _inbox->post([client = _client, generation] {
        client->_generation = generation;
        client->handleEvent(SocketIOClient::EventKind::Connect, "");
    });
}

// A server that no longer speaks what it was found speaking (it was upgraded while we ran) is
// found afresh by the next connection, instead of failing for the rest of the run.
void SocketIOSession::forgetIfRememberedLocked()
{
    if (_fromMemory) FoundGenerations::instance().forget(_url.host);
}

std::string SocketIOSession::messagePacketLocked(std::string_view text) const
{
    if (_generation == SocketIOGeneration::V0_9) return socketio09::encodeMessage(text);
    return encodeEvent("message", text);
}

std::chrono::milliseconds SocketIOSession::timeLeftToConnect() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(_connectDeadline - std::chrono::steady_clock::now());
    // A deadline already passed, or less than a millisecond away, gives 1 ms rather than zero or a
    // negative time, so the timers that use it still get a positive delay.
    return std::max(left, std::chrono::milliseconds(1));
}

void SocketIOSession::failLocked(const std::string& reason)
{
    // The order matters: closeLocked changes the phase this test reads, and without a socket it
    // posts Close itself, so the Error must be posted before it.
    if (_phase < Phase::Connected) forgetIfRememberedLocked();
    reportLocked(SocketIOClient::EventKind::Error, reason);
    _errorReported = true;
    closeLocked();
}

void SocketIOSession::endLocked(const std::string& reason)
{
    // No phase test is needed, since the only caller is the failed 0.9 handshake, which is always
    // before Connected.
    forgetIfRememberedLocked();
    reportLocked(SocketIOClient::EventKind::Error, reason);
    _errorReported = true;
    _phase = Phase::Closed;
    _pending.clear();
    reportLocked(SocketIOClient::EventKind::Close, "");
}

void SocketIOSession::closeLocked()
{
    _phase = Phase::Closing;
    _pending.clear();
    if (_handshake) {
        _handshake->cancel();
        _handshake.reset();
    }
    // With a socket the Close event waits for onClosed, which comes once the socket has finished;
    // reporting it here too would send it twice.
    if (_socket) {
        _socket->close();
        return;
    }
    // Closed during the 0.9 handshake: no socket will report the end.
    _phase = Phase::Closed;
    reportLocked(SocketIOClient::EventKind::Close, "");
}

void SocketIOSession::reportLocked(SocketIOClient::EventKind kind, std::string text)
{
    _inbox->post([client = _client, kind, text = std::move(text)] { client->handleEvent(kind, text); });
}

void SocketIOSession::reportMessageLocked(std::string text)
{
    // Read before the lambda moves the text away. The size goes to the inbox with the task, and a
    // refused post ends the connection instead of silently losing one message.
    const std::size_t bytes = text.size();
    if (_inbox->post([client = _client, text = std::move(text)] {
            client->handleEvent(SocketIOClient::EventKind::Message, text);
        }, bytes))
        return;
    const std::string reason = "the main thread fell behind: more messages were waiting for it than allowed";
    logWarning("Socket.IO connection dropped: " + reason);
    failLocked(reason);
}

} // namespace engine
