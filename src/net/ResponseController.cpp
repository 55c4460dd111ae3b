/*
 * Appends responses at the back and releases them from the front; removal requires a non-empty
 * queue.
 */
#include "net/ResponseController.h"

#include <cassert>

void ResponseController::add(Response* response)
{
    _items.emplace_back(response);
}

void ResponseController::remove()
{
    assert(hasNext());
    _items.pop_front();
}

void ResponseController::clear()
{
    _items.clear();
}
