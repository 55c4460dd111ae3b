#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from the moment it goes down until it is lifted or cancelled.
// Locations are in design points, in world space (origin at the lower-left corner).
// The dispatcher keeps one per finger id; listeners may retain it past the event.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    // Where the finger was before its last move; the start location until it moves.
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    Touch() = default;

protected:
    ~Touch() override = default;

private:
    int _id = 0;
    Vec2 _location, _previousLocation, _startLocation;
};

} // namespace engine
