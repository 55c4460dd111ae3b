/*
 * Keeps the count that decides when an object is deleted, along with a process-wide tally of live
 * objects.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

std::atomic<long> Ref::s_live{0};

Ref::Ref() { ++s_live; }

Ref::~Ref() { --s_live; }

void Ref::retain()
{
    assert(_referenceCount > 0 && "retain of a freed object");
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0 && "release of a freed object");
    // The object may be gone after this, so no member may be touched below.
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

long Ref::liveCount() { return s_live.load(); }

} // namespace engine
