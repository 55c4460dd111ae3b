#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

#include <functional>

namespace engine {

// Instant actions that have no opposite (Place, the calls, RemoveSelf) reverse to a copy of
// themselves, so a reversed sequence still runs them at the mirrored moment.

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 _position;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _function;
};

// Calls its function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> _function;
};

// Removes the target from its parent with cleanup, which also stops this action and the
// sequence it belongs to.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
};

// Sets a sprite's horizontal flip; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool _flipped = false;
};

// Sets a sprite's vertical flip; other nodes are left alone.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool _flipped = false;
};

} // namespace engine
