#pragma once

#include "engine/base/RefPtr.h"
#include "net/Response.h"

#include <cstddef>
#include <cstdint>
#include <deque>

// A first-in, first-out queue of responses; every response in it is retained by the queue.
//
// It takes no lock of its own: producers on the connector's side hold Config::_queue_manager_
// while they add, and the game scene holds it while it takes. obtain() and remove() are only
// called when hasNext() is true.
//
// A queue may be bounded: add() then tells its producer once the responses waiting hold more
// than the bound (Response::getMemoryBytes), so a server that floods faster than the scene takes
// its messages is found out instead of filling the memory.
class ResponseController {
public:
    // Unbounded, or telling past `maxWaitingBytes`.
    explicit ResponseController(std::size_t maxWaitingBytes = SIZE_MAX) : _maxWaitingBytes(maxWaitingBytes) {}

    // Appends and retains it, always. False when the queue now holds more than its bound.
    bool add(Response* response);
    bool hasNext() const { return !_items.empty(); }
    // The head, still in the queue.
    Response* obtain() const { return _items.front().response.get(); }
    std::size_t size() const { return _items.size(); }
    // What the responses waiting hold, as counted when each was added.
    std::size_t waitingBytes() const { return _waitingBytes; }
    // Releases the head and takes it out.
    void remove();
    void clear();

private:
    struct Item {
        engine::RefPtr<Response> response;
        std::size_t bytes;
    };
    std::deque<Item> _items;
    std::size_t _maxWaitingBytes;
    std::size_t _waitingBytes = 0;
};
