/*
 * Keeps a list of pending releases, which add() extends and clear() carries out.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear()
{
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // A release may autorelease further objects. Swapping keeps the list being walked
        // unchanged, and the outer loop picks up the newcomers.
        batch.swap(_objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
