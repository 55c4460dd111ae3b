#pragma once

#include "engine/base/RefPtr.h"
#include "net/Response.h"

#include <cstddef>
#include <deque>

// A first-in, first-out queue of responses; every response in it is retained by the queue.
//
// It takes no lock of its own: producers on the connector's side hold Config::_queue_manager_
// while they add, and the game scene holds it while it takes. obtain() and remove() are only
// called when hasNext() is true.
class ResponseController {
public:
    void add(Response* response);
    bool hasNext() const { return !_items.empty(); }
    // The head, still in the queue.
    Response* obtain() const { return _items.front().get(); }
    std::size_t size() const { return _items.size(); }
    // Releases the head and takes it out.
    void remove();
    void clear();

private:
    std::deque<engine::RefPtr<Response>> _items;
};
