#pragma once

#include "engine/base/ThreadPool.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// The connector's writer: encoded requests leave on one worker thread, one at a time and in the
// order they were handed over, so sending never waits on the network.
//
// A request goes to the connection that was current when it was handed over. If that
// connection has been closed or replaced by the time the worker reaches the request (the gate's
// connection giving way to the connector's, a reconnection), the request is dropped with a log
// line: it never leaves on another connection. A request handed over while there is no
// connection is lost without a word.
class ConnectionWriter {
public:
    // Writes one text to a connection; called on the worker. Empty: no connection.
    using Connection = std::function<void(const std::string& text)>;

    // Writes on `worker`, which must finish its tasks (be destroyed) before this writer is.
    explicit ConnectionWriter(engine::ThreadPool& worker) : _worker(worker) {}
    ConnectionWriter(const ConnectionWriter&) = delete;
    ConnectionWriter& operator=(const ConnectionWriter&) = delete;

    // Main thread: requests handed over from now on go to `connection`.
    void setConnection(Connection connection);
    // Main thread: queues `text` for the current connection.
    void write(std::string text);

private:
    engine::ThreadPool& _worker;
    std::mutex _mutex;          // the worker reads what the main thread sets
    Connection _connection;
    std::uint64_t _tag = 0;     // which connection _connection is: each write carries it
};
