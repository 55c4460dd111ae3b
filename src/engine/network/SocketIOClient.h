#pragma once

#include "engine/base/Ref.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class MainThreadInbox;
class SocketIOSession;

struct SocketIOOptions {
    // From connect() until the server has accepted us on the default namespace.
    std::chrono::milliseconds connectTimeout{10000};
    // A larger message from the server ends the connection with an error.
    std::size_t maxMessageBytes = 16u << 20;
    // Once connected, silence for the server's ping interval plus its ping time-out means the
    // link is dead; the server announces both, so the wait is never longer than this.
    std::chrono::milliseconds maxLinkSilence{60000};
    // Received messages wait for the main thread's next frame. When more than this (at least
    // maxMessageBytes) is waiting, the main thread is not keeping up: the connection is
    // dropped with a logged reason, after the messages already waiting.
    std::size_t maxWaitingBytes = 64u << 20;
};

// A Socket.IO 5 client (Engine.IO 4, WebSocket transport only) on the default namespace. It
// answers the server's pings by itself, on the network thread, so a busy main thread never
// costs the connection. There is no automatic reconnection.
//
// Delegate calls always run on the main thread, during a frame, in this order: onConnect once
// the namespace is joined, onMessage for every "message" event, and exactly one onClose at the
// end. A failure (refused, timed out, lost, garbage from the server) calls onError first and
// then onClose. Nothing is called once disconnect() has returned or the client is freed.
class SocketIOClient : public Ref {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onConnect(SocketIOClient* client) = 0;
        // The event's first argument: a string as its characters (UTF-8), anything else as
        // compact JSON.
        virtual void onMessage(SocketIOClient* client, const std::string& data) = 0;
        virtual void onClose(SocketIOClient* client) = 0;
        virtual void onError(SocketIOClient* client, const std::string& reason) = 0;
    };

    // Main thread. `uri` is "ws://host:port", "wss://...", "http(s)://..." or just "host:port";
    // a path other than "/" replaces "/socket.io/", and a query is passed on. Returns an
    // autoreleased client that is already connecting: retain it (RefPtr) to keep it. The
    // delegate must outlive the client or its disconnect(). A malformed address is reported as
    // onError then onClose on the next frame.
    static SocketIOClient* connect(const std::string& uri, Delegate& delegate, const SocketIOOptions& options = {});

    // Any thread, while the client is alive (the game's writer thread sends from its worker; the
    // session serialises sends under its lock). Emits the event "message" with `text` as its one
    // argument. Texts sent before the connection is up wait for it; all leave in order. Dropped
    // once closed. Text that is not valid UTF-8 has its bad bytes replaced by U+FFFD.
    void send(const std::string& text);
    // Main thread. Leaves the namespace and closes the WebSocket cleanly in the background;
    // no delegate call follows. Safe to call twice or from inside a delegate call.
    void disconnect();

    // True between onConnect and onClose (or disconnect()).
    bool isConnected() const { return _connected; }
    const std::string& getUri() const { return _uri; }

    SocketIOClient();
    ~SocketIOClient() override;
    bool init(const std::string& uri, Delegate& delegate, const SocketIOOptions& options);

private:
    friend class SocketIOSession;
    enum class EventKind { Connect, Message, Error, Close };
    // Main thread, from the inbox.
    void handleEvent(EventKind kind, const std::string& text);

    std::string _uri;
    Delegate* _delegate = nullptr;
    bool _connected = false;
    std::shared_ptr<MainThreadInbox> _inbox;
    std::shared_ptr<SocketIOSession> _session;
};

} // namespace engine
