/*
 * Keeps a running byte total in step with the queued responses.
 */
#include "net/ResponseController.h"

#include <cassert>

bool ResponseController::add(Response* response)
{
    // Stored with the item, so remove() subtracts the same number even if the body grows
    // meanwhile.
    const std::size_t bytes = response->getMemoryBytes();
    _items.push_back({response, bytes});
    _waitingBytes += bytes;
    return _waitingBytes <= _maxWaitingBytes;
}

void ResponseController::remove()
{
    assert(hasNext());
    _waitingBytes -= _items.front().bytes;
    _items.pop_front();
}

void ResponseController::clear()
{
    _items.clear();
    _waitingBytes = 0;
}
