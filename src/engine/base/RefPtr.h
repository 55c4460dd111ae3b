/*
 * Ties a counted object's lifetime to C++ scope: a non-null pointer held here stands for one
 * reference. Copies take a reference of their own, while moves hand over the existing one and
 * leave the source null.
 */
#pragma once

#include <utility>

namespace engine {

// An owning pointer to a reference-counted object: retains on copy and assignment, releases on
// destruction, so game code never calls retain() or release() by hand.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds to the creator's reference: wrapping an object with count 1 makes it 2.
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (_object) _object->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other._object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(_object, std::exchange(other._object, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr)
    {
        // Retaining first matters when `object` is already held: a count of 1 goes to 2 and back,
        // never to 0.
        if (object) object->retain();
        T* old = std::exchange(_object, object);
        if (old) old->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    T* _object = nullptr;
};

} // namespace engine
