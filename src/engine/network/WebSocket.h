#pragma once

#include "engine/network/Url.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WebSocketOptions {
    // The connection fails with "timed out" when no message arrives for this long; the count
    // starts when open() is called (so it bounds the TCP connect and the upgrade too) and
    // restarts at every message. setIdleTimeout() changes it later.
    std::chrono::milliseconds idleTimeout{10000};
    // A message larger than this closes the connection (status 1009) with an error.
    std::size_t maxMessageBytes = 16u << 20;
};

// How a connection ended. `error` is empty after a close handshake (started by either side) or
// after close(); otherwise it says what went wrong (refused, timed out, reset, bad frame...).
// `upgradeRefused` marks the one failure after which the address may still serve something
// else: the server was reached and answered the upgrade request, but with no switch to a
// WebSocket (an HTTP status, or hanging up on the request).
struct WebSocketEnd {
    std::string error;
    bool upgradeRefused = false;
};

// A client WebSocket (RFC 6455) over TCP, or over TLS for "wss" and "https" addresses. All
// connections share one network thread, which also runs the handler.
class WebSocket {
public:
    // Called on the network thread, one call at a time: onOpen at most once, then one call per
    // received message, and onClosed exactly once as the very last call.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void onOpen() = 0;
        virtual void onText(std::string text) = 0;
        virtual void onBinary(std::string bytes) = 0;
        virtual void onClosed(const WebSocketEnd& end) = 0;
    };

    // Starts connecting at once and returns without waiting. The connection keeps the handler
    // until onClosed has returned.
    static std::shared_ptr<WebSocket> open(const Url& url, const WebSocketOptions& options,
                                           std::shared_ptr<Handler> handler);

    virtual ~WebSocket() = default;

    // Any thread. Texts leave in the order given, once the connection is open; they are dropped
    // after close() or once the connection has ended. The text must be valid UTF-8.
    virtual void sendText(std::string text) = 0;
    // Any thread. Sends what is queued, then the close handshake (bounded to a few seconds).
    virtual void close() = 0;
    // Any thread. Restarts the idle count with a new length.
    virtual void setIdleTimeout(std::chrono::milliseconds timeout) = 0;
    // Any thread. Runs `task` on the network thread after `delay`, one call at a time with the
    // handler's, unless the connection has ended or close() was called by then. A later call
    // replaces a task that has not run yet.
    virtual void setTimer(std::chrono::milliseconds delay, std::function<void()> task) = 0;

protected:
    WebSocket() = default;
};

} // namespace engine
