#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

class MainThreadInbox;

// HTTP(S) GET and POST over libcurl on one background thread. Redirects are followed. Every
// callback runs on the main thread during a frame. Transfers that are still running when the
// client is destroyed (at exit, or by destroyInstance) are abandoned without a callback, and
// the thread is joined: nothing runs after.
class HttpClient {
public:
    // Told of every exchange that finishes, just before its request's callback, on the main
    // thread: whoever sends it, the client is the one place every HTTP request passes.
    using Observer = std::function<void(const HttpRequest& request, const HttpResponse& response)>;

    static HttpClient* getInstance();
    // Stops the thread; the next getInstance() starts afresh.
    static void destroyInstance();
    // Main thread. Replaces the observer (an empty one removes it); it outlives destroyInstance().
    static void setObserver(Observer observer);

    // Main thread. Queued requests run one at a time in the order sent.
    void send(HttpRequest* request);
    // Main thread. Starts at once, beside the queue and other immediate requests.
    void sendImmediate(HttpRequest* request);

    // For requests sent from now on. Defaults: 10 s to connect, 30 s for the whole exchange.
    void setConnectTimeout(std::chrono::milliseconds timeout) { _connectTimeout = timeout; }
    std::chrono::milliseconds getConnectTimeout() const { return _connectTimeout; }
    void setTotalTimeout(std::chrono::milliseconds timeout) { _totalTimeout = timeout; }
    std::chrono::milliseconds getTotalTimeout() const { return _totalTimeout; }

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Transfer;
    struct Result;

private:
    HttpClient();
    void start(HttpRequest* request, bool immediate);
    void finish(std::uint64_t id, const Result& result);

    class Worker;
    std::unique_ptr<Worker> _worker;
    std::shared_ptr<MainThreadInbox> _inbox;
    std::unordered_map<std::uint64_t, RefPtr<HttpRequest>> _inFlight; // main thread only
    std::uint64_t _nextId = 0;
    std::chrono::milliseconds _connectTimeout{10000};
    std::chrono::milliseconds _totalTimeout{30000};
};

} // namespace engine
