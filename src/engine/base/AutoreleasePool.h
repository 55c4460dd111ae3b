#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() until the end of the frame.
// An autoreleased object is valid until then unless someone retains it.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every held reference; objects autoreleased while draining are released too.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
