/*
 * Drives one Socket.IO connection over a WebSocket and turns what arrives into delegate calls.
 * Incoming text is unwrapped as an Engine.IO packet, then a Socket.IO packet, then an event, and
 * the result is posted to the inbox, which runs handleEvent() on the main thread. In the other
 * direction the client encodes a text on the calling thread and the session writes it to the
 * socket or queues it. The session's phase only moves forward and decides which packets and sends
 * are accepted.
 */
#include "engine/network/SocketIOClient.h"

#include "engine/base/Log.h"

#include "engine/base/MainThreadInbox.h"
#include "engine/network/SocketIOPacket.h"
#include "engine/network/Url.h"
#include "engine/network/WebSocket.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

using namespace socketio;

// The Engine.IO and Socket.IO state of one connection. Runs on the network thread (as the
// WebSocket's handler) and takes send() and close() from the main thread; a mutex covers the
// state both sides touch. It reports to the client only through the client's inbox, which the
// client closes before it goes away, so the session may outlive its client.
class SocketIOSession final : public WebSocket::Handler, public std::enable_shared_from_this<SocketIOSession> {
public:
    // The deadline is fixed before the socket is opened, so opening, handshake and joining the
    // namespace share one budget: with 10 s allowed and 4 s gone when the open packet arrives, 6 s
    // remain to join.
    SocketIOSession(SocketIOClient* client, std::shared_ptr<MainThreadInbox> inbox, const SocketIOOptions& options)
        : _client(client), _inbox(std::move(inbox)), _options(options),
          _connectDeadline(std::chrono::steady_clock::now() + options.connectTimeout)
    {
    }

    void start(const Url& url)
    {
        Url socketUrl = url;
        socketUrl.scheme = url.isSecure() ? "wss" : "ws";
        const std::string target = handshakeTarget(url);
        // handshakeTarget() puts a '?' in every result, so the search succeeds and both substr()
        // calls split at a real position.
        const auto query = target.find('?');
        socketUrl.path = target.substr(0, query);
        socketUrl.query = target.substr(query + 1);
        WebSocketOptions options;
        options.idleTimeout = _options.connectTimeout;
        options.maxMessageBytes = _options.maxMessageBytes;
        // Held across open() so that a callback arriving early on the network thread waits here
        // until _socket is assigned; the handlers use it without a null check.
        std::lock_guard<std::mutex> lock(_mutex);
        _socket = WebSocket::open(socketUrl, options, shared_from_this());
    }

    void send(std::string packet)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Testing the phase and writing or queueing happen under one lock, so a text cannot slip
        // between the flush of _pending and the switch to direct sending. From Closing on, the
        // packet is dropped.
        if (_phase == Phase::Connected) _socket->sendText(std::move(packet));
        else if (_phase < Phase::Connected) _pending.push_back(std::move(packet));
    }

    void close()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_phase >= Phase::Closing) return;
        // "41" is an Engine.IO message holding a Socket.IO disconnect. It is sent only once the
        // namespace has been joined; before that there is nothing to leave.
        if (_phase == Phase::Connected) _socket->sendText("41");
        closeLocked();
    }

    void onOpen() override {}

    void onText(std::string text) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Packets that were still under way when closing began are ignored, so they cannot report
        // anything or close the socket a second time.
        if (_phase >= Phase::Closing) return;
        const auto packet = parseEnginePacket(text);
        if (!packet) return failLocked("not an Engine.IO packet");
        if (_phase == Phase::AwaitOpen && packet->type != EngineType::Open)
            return failLocked("the server did not start with the open packet");
        switch (packet->type) {
        case EngineType::Open: return handleOpenLocked(packet->payload);
        case EngineType::Ping:
            _socket->sendText("3");
            // Before the namespace is joined, a ping must not buy more time. The idle limit is cut
            // to what is left of the connect budget: a ping 7 s into a 10 s budget leaves 3 s.
            if (_phase != Phase::Connected) _socket->setIdleTimeout(timeLeftToConnect());
            return;
        case EngineType::Message: return handleSocketPacketLocked(packet->payload);
        case EngineType::Close: return closeLocked();
        case EngineType::Pong:
        case EngineType::Upgrade:
        case EngineType::Noop: return;
        }
    }

    void onBinary(std::string) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_phase < Phase::Closing) failLocked("binary messages are not supported");
    }

    void onClosed(const std::string& error) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // failLocked() may have reported the cause already; the flag keeps a socket error that
        // follows it from producing a second onError.
        if (!error.empty() && !_errorReported) {
            // Read before _phase is overwritten below, as it chooses between "connection lost" and
            // "connect failed".
            const bool wasConnected = _phase == Phase::Connected;
            reportLocked(SocketIOClient::EventKind::Error,
                         (wasConnected ? "connection lost: " : "connect failed: ") + error);
        }
        _phase = Phase::Closed;
        _pending.clear();
        reportLocked(SocketIOClient::EventKind::Close, "");
    }

private:
    // The order matters: comparisons such as `_phase < Phase::Connected` (still queueing) and
    // `_phase >= Phase::Closing` (finished) depend on it. Methods ending in "Locked" expect _mutex
    // to be held; it is not recursive, so they must not call send() or close().
    enum class Phase { AwaitOpen, AwaitConnect, Connected, Closing, Closed };

    void handleOpenLocked(std::string_view payload)
    {
        if (_phase != Phase::AwaitOpen) return failLocked("unexpected open packet");
        const auto handshake = parseHandshake(payload);
        if (!handshake) return failLocked("malformed open packet");
        // The server pings every interval and gives up after the time-out; no ping for both
        // together means the link is gone. The server must not make us wait for days.
        _linkTimeout = std::min(handshake->pingInterval + handshake->pingTimeout, _options.maxLinkSilence);
        _phase = Phase::AwaitConnect;
        _socket->sendText("40");
        // The link time-out computed above waits until the namespace is joined; until then the
        // connect deadline still rules.
        _socket->setIdleTimeout(timeLeftToConnect());
    }

    void handleSocketPacketLocked(std::string_view payload)
    {
        const auto packet = parseSocketPacket(payload);
        if (!packet) return failLocked("malformed Socket.IO packet");
        if (packet->nsp != "/") return; // another namespace: not ours
        switch (packet->type) {
        case SocketType::Connect:
            // A repeated connect packet is ignored, so onConnect is not reported twice and the
            // queue is not flushed again.
            if (_phase != Phase::AwaitConnect) return;
            _phase = Phase::Connected;
            _socket->setIdleTimeout(_linkTimeout);
            // The lock is held throughout, so a send() from another thread goes out after the
            // queued packets and the order of sending is kept.
            for (std::string& queued : _pending) _socket->sendText(std::move(queued));
            _pending.clear();
            return reportLocked(SocketIOClient::EventKind::Connect, "");
        case SocketType::ConnectError:
            return failLocked("refused by the server: " + connectErrorReason(packet->data));
        case SocketType::Disconnect: return closeLocked();
        case SocketType::Event: {
            const auto event = parseEvent(packet->data);
            if (!event) return failLocked("malformed event");
            // An event with another name, or one that comes before the namespace is joined, is
            // dropped quietly. A malformed one has already ended the connection above.
            if (_phase == Phase::Connected && event->name == "message") reportMessageLocked(event->firstArgument);
            return;
        }
        case SocketType::Ack: return; // we never ask for acknowledgements
        case SocketType::BinaryEvent:
        case SocketType::BinaryAck: return failLocked("binary events are not supported");
        }
    }

    std::chrono::milliseconds timeLeftToConnect() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_connectDeadline -
                                                                                std::chrono::steady_clock::now());
        // Never zero or negative: a deadline already passed yields 1 ms, so the idle limit runs
        // out almost at once.
        return std::max(left, std::chrono::milliseconds(1));
    }

    // A protocol fault: say so, then close; the close is reported when the socket is done.
    void failLocked(const std::string& reason)
    {
        // Posted before the socket is closed, so the error is in the inbox ahead of the close
        // event from onClosed().
        reportLocked(SocketIOClient::EventKind::Error, reason);
        _errorReported = true;
        closeLocked();
    }

    void closeLocked()
    {
        _phase = Phase::Closing;
        _pending.clear();
        _socket->close();
    }

    void reportLocked(SocketIOClient::EventKind kind, std::string text)
    {
        _inbox->post([client = _client, kind, text = std::move(text)] { client->handleEvent(kind, text); });
    }

    void reportMessageLocked(std::string text)
    {
        // Taken before the call because the lambda moves the text away, and C++ does not fix the
        // order in which arguments are evaluated; text.size() in the argument list could read an
        // emptied string.
        const std::size_t bytes = text.size();
        if (_inbox->post([client = _client, text = std::move(text)] {
                client->handleEvent(SocketIOClient::EventKind::Message, text);
            }, bytes))
            return;
        const std::string reason = "the main thread fell behind: more messages were waiting for it than allowed";
        logWarning("Socket.IO connection dropped: " + reason);
        failLocked(reason);
    }

    SocketIOClient* const _client; // touched only by inbox tasks, which never outlive it
    const std::shared_ptr<MainThreadInbox> _inbox;
    const SocketIOOptions _options;
    const std::chrono::steady_clock::time_point _connectDeadline;

    std::mutex _mutex;
    Phase _phase = Phase::AwaitOpen;
    std::shared_ptr<WebSocket> _socket;
    std::vector<std::string> _pending;
    std::chrono::milliseconds _linkTimeout{45000};
    bool _errorReported = false;
};

SocketIOClient* SocketIOClient::connect(const std::string& uri, Delegate& delegate, const SocketIOOptions& options)
{
    return createAutoreleased<SocketIOClient>(uri, delegate, options);
}

SocketIOClient::SocketIOClient() = default;

// Closes the inbox before the members go, since queued tasks hold a plain pointer to this client.
SocketIOClient::~SocketIOClient() { disconnect(); }

bool SocketIOClient::init(const std::string& uri, Delegate& delegate, const SocketIOOptions& options)
{
    _uri = uri;
    _delegate = &delegate;
    // The limit is raised to at least one message of the largest accepted size: 1 MiB waiting with
    // 16 MiB messages gives 16 MiB. Otherwise a permitted message could be refused even with
    // nothing else waiting.
    _inbox = MainThreadInbox::create(std::max(options.maxWaitingBytes, options.maxMessageBytes));
    const auto url = Url::parse(uri, "ws");
    if (!url) {
        // Posted rather than called, so the delegate hears of it after connect() has returned the
        // client. _session stays null on this path, which is why send() and disconnect() test it.
        _inbox->post([this] { handleEvent(EventKind::Error, "invalid address: " + _uri); });
        _inbox->post([this] { handleEvent(EventKind::Close, ""); });
        return true;
    }
    _session = std::make_shared<SocketIOSession>(this, _inbox, options);
    // Kept out of the constructor because start() uses shared_from_this(), which works only once a
    // shared_ptr owns the session.
    _session->start(*url);
    return true;
}

void SocketIOClient::send(const std::string& text)
{
    if (_session) _session->send(encodeEvent("message", text));
}

void SocketIOClient::disconnect()
{
    _connected = false;
    // Closed before the session, so the close event that the socket produces later is dropped
    // instead of reaching the delegate.
    if (_inbox) _inbox->close();
    if (_session) _session->close();
}

void SocketIOClient::handleEvent(EventKind kind, const std::string& text)
{
    switch (kind) {
    case EventKind::Connect:
        // Set before the delegate call, so isConnected() is already true inside onConnect; the
        // close case clears it first in the same way.
        _connected = true;
        _delegate->onConnect(this);
        return;
    case EventKind::Message: _delegate->onMessage(this, text); return;
    case EventKind::Error: _delegate->onError(this, text); return;
    case EventKind::Close:
        _connected = false;
        // Closing first makes onClose the last call, even if something is still queued behind it.
        _inbox->close();
        _delegate->onClose(this);
        return;
    }
}

} // namespace engine
