#pragma once

#include "engine/network/Url.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One HTTP GET on the network thread, over TCP or, for "https" and "wss" addresses, over TLS
// with the WebSocket's certificate checks: the handshake some servers ask for before their
// WebSocket (Socket.IO 0.9). It answers on the network thread, where the socket code runs;
// HttpClient is the one for everything else.
class HttpGet {
public:
    struct Answer {
        std::string error; // empty when the server answered; else why there is no answer
        int status = 0;
        std::string body;
    };
    using Done = std::function<void(const Answer& answer)>;

    // Any thread. Asks for the address's path and query at once and returns without waiting;
    // `done` is called once on the network thread, unless cancel() came first. The whole
    // exchange (lookup, connection, TLS, request, answer) fails with "timed out" past
    // `timeout`, and a body longer than `maxBodyBytes` fails it too.
    static std::shared_ptr<HttpGet> start(const Url& url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes,
                                          Done done);

    virtual ~HttpGet() = default;
    // Any thread. Stops the exchange; `done` is not called, unless it was already under way
    // (so its caller checks that it still waits for the answer).
    virtual void cancel() = 0;

protected:
    HttpGet() = default;
};

} // namespace engine
