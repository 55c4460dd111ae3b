#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

// Intrusive reference count. An object starts with one reference owned by its creator;
// autorelease() hands that reference to the frame's pool, which drops it when the frame ends.
// Everything below runs on the main thread, except liveCount() which is only read by tests.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Defers one release() to the end of the current frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Number of Ref objects alive in the process; tests use it to prove a tree was freed.
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned _referenceCount = 1;
    static std::atomic<long> s_live;
};

// Creates a T, runs its init(args...) and returns it autoreleased, or nullptr when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
