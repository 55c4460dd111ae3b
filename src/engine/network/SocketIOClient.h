#pragma once

#include "engine/base/Ref.h"
#include "engine/network/SocketIOGeneration.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class MainThreadInbox;
class SocketIOSession;

struct SocketIOOptions {
    // The generation the server speaks. Auto finds it within the connect time-out from the
    // server's own answers, and the client then speaks that generation to the same host for the
    // rest of the run (until a connection with it fails: the next one finds it afresh). One that
    // cannot be found, or a pinned generation the server does not speak, fails the connection
    // like any other fault.
    SocketIOGeneration generation = SocketIOGeneration::Auto;
    // From connect() until the server has accepted us on the default namespace: for 0.9, the
    // handshake too, and for Auto every attempt it makes.
    std::chrono::milliseconds connectTimeout{10000};
    // A larger message from the server ends the connection with an error.
    std::size_t maxMessageBytes = 16u << 20;
    // Once connected, silence for the server's ping interval plus its ping time-out (0.9: its
    // heartbeat time-out) means the link is dead; the server announces both, so the wait is
    // never longer than this.
    std::chrono::milliseconds maxLinkSilence{60000};
    // Received messages wait for the main thread's next frame. When more than this (at least
    // maxMessageBytes) is waiting, the main thread is not keeping up: the connection is
    // dropped with a logged reason, after the messages already waiting.
    std::size_t maxWaitingBytes = 64u << 20;
};

// A Socket.IO client on the default namespace, WebSocket transport only, for servers of every
// generation: Socket.IO 3 and 4 (Engine.IO 4), 1 and 2 (Engine.IO 3) and 0.9. It keeps the link
// alive by itself (answering the server's pings, or sending its own where the generation wants
// the client to), on the network thread, so a busy main thread never costs the connection.
// There is no automatic reconnection.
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
        // The socket's message, as the server sent it with socket.send(): its first argument, a
        // string as its characters (UTF-8), anything else as compact JSON.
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
    // argument (0.9: the message packet), which the server reads as socket.on('message'). Texts
    // sent before the connection is up wait for it; all leave in order. Dropped once closed.
    // Text that is not valid UTF-8 has its bad bytes replaced by U+FFFD.
    void send(const std::string& text);
    // Main thread. Leaves the namespace and closes the WebSocket cleanly in the background;
    // no delegate call follows. Safe to call twice or from inside a delegate call.
    void disconnect();

    // True between onConnect and onClose (or disconnect()).
    bool isConnected() const { return _connected; }
    const std::string& getUri() const { return _uri; }
    // The generation the connection speaks, from onConnect on; Auto before.
    SocketIOGeneration getGeneration() const { return _generation; }

    // Main thread. Forgets the generations Auto found, as if the run had just begun (tests).
    static void forgetFoundGenerations();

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
    SocketIOGeneration _generation = SocketIOGeneration::Auto;
    std::shared_ptr<MainThreadInbox> _inbox;
    std::shared_ptr<SocketIOSession> _session;
};

} // namespace engine
