/*
 * Stamps each text with the current connection's tag and lets the worker send it only while that
 * tag still holds.
 */
#include "net/ConnectionWriter.h"

#include "engine/base/Log.h"

void ConnectionWriter::setConnection(Connection connection)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _connection = std::move(connection);
    ++_tag;
}

void ConnectionWriter::write(std::string text)
{
    std::uint64_t tag;
    bool connected;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        tag = _tag;
        connected = static_cast<bool>(_connection);
    }
    if (!connected) return;
    _worker.enqueue([this, tag, text = std::move(text)] {
        // Held through the send, so setConnection() returns only once no write to the old
        // connection is running.
        std::lock_guard<std::mutex> lock(_mutex);
        if (tag != _tag) {
            engine::logWarning("connector: dropped a request made for a connection that has since closed");
            return;
        }
        _connection(text);
    });
}
