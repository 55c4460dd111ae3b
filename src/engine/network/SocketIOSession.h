#pragma once

#include "engine/network/HttpGet.h"
#include "engine/network/SocketIOClient.h"
#include "engine/network/SocketIOGeneration.h"
#include "engine/network/Url.h"
#include "engine/network/WebSocket.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MainThreadInbox;

// The wire side of one SocketIOClient connection, in whichever generation the server speaks.
// Internal to engine/network.
//
// It runs on the network thread (as the WebSocket's handler, and in the handshake's answer) and
// takes send() and close() from other threads; a mutex covers the state both sides touch. It
// reports to the client only through the client's inbox, which the client closes before it
// goes away, so the session may outlive its client.
//
// How each generation is spoken:
// - Socket.IO 3 and 4 (Engine.IO 4): "EIO=4"; we join the default namespace ("40") and answer
//   the server's pings.
// - Socket.IO 1 and 2 (Engine.IO 3): "EIO=3"; the server joins us by itself and we send the
//   pings, at its interval, which it answers.
// - Socket.IO 0.9: the HTTP handshake names the session, whose WebSocket the server opens with
//   "1::"; we answer its heartbeats.
// A generation left to "auto" is found from the server's own answers to an Engine.IO 4 request:
// one that announces its largest message, or answers our join with its socket's id, is 3 or
// later; one that joins us unasked, or without naming the socket, is 1 or 2; one that refuses the
// upgrade may be 0.9, whose handshake comes next. All of it within the connect time-out.
class SocketIOSession final : public WebSocket::Handler, public std::enable_shared_from_this<SocketIOSession> {
public:
    SocketIOSession(SocketIOClient* client, std::shared_ptr<MainThreadInbox> inbox, const SocketIOOptions& options);

    // Main thread, once, right after construction.
    void start(const Url& url);
    // Any thread. `text` goes as the socket's message once the connection is up.
    void send(std::string_view text);
    // Any thread. Leaves the namespace and closes.
    void close();

    void onOpen() override {}
    void onText(std::string text) override;
    void onBinary(std::string bytes) override;
    void onClosed(const WebSocketEnd& end) override;

    // Forgets what "auto" found of every host's generation (SocketIOClient::forgetFoundGenerations).
    static void forgetFoundGenerations();

private:
    enum class Phase { Handshaking, AwaitOpen, AwaitConnect, Connected, Closing, Closed };

    void openEngineIOLocked();
    void startLegacyHandshakeLocked();
    void onLegacyHandshake(const HttpGet::Answer& answer);
    void openSocketLocked(const std::string& target);

    void handleEngineTextLocked(std::string_view text);
    void handleOpenLocked(std::string_view payload);
    void handleSocketPacketLocked(std::string_view payload);
    void handleJoinLocked(std::string_view data);
    void askToJoinLocked();
    void handleLegacyTextLocked(std::string_view text);

    void connectedLocked(SocketIOGeneration generation);
    void forgetIfRememberedLocked();
    void pingLaterLocked();
    std::string messagePacketLocked(std::string_view text) const;
    std::chrono::milliseconds timeLeftToConnect() const;

    // A protocol fault: say so, then close; the close is reported when the socket is done.
    void failLocked(const std::string& reason);
    // A failure with no socket left to close: the error, then the close.
    void endLocked(const std::string& reason);
    void closeLocked();
    void reportLocked(SocketIOClient::EventKind kind, std::string text);
    void reportMessageLocked(std::string text);

    SocketIOClient* const _client; // touched only by inbox tasks, which never outlive it
    const std::shared_ptr<MainThreadInbox> _inbox;
    const SocketIOOptions _options;
    const std::chrono::steady_clock::time_point _connectDeadline;

    std::mutex _mutex;
    Url _url;
    Phase _phase = Phase::AwaitOpen;
    // The generation spoken; Auto while an Engine.IO 4 request has still to tell 2 from 4.
    SocketIOGeneration _generation = SocketIOGeneration::Auto;
    bool _detecting = false; // the options said Auto and nothing is known of the host yet
    bool _fromMemory = false; // the options said Auto and the host's generation was known
    bool _joinAsked = false; // we sent the Engine.IO CONNECT for the default namespace
    std::shared_ptr<WebSocket> _socket;
    std::shared_ptr<HttpGet> _handshake;
    std::vector<std::string> _pending; // texts sent before the connection was up
    std::chrono::milliseconds _linkTimeout{45000};
    std::chrono::milliseconds _pingInterval{25000}; // Engine.IO 3: how often we ping
    std::string _engineIORefusal; // while detecting: why the Engine.IO request was refused
    bool _errorReported = false;
};

} // namespace engine
