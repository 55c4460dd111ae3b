/*
 * Applies one change to a node, or calls a function, in a single update that ignores its fraction.
 * Arguments given to create are stored by init and used again by clone, so a copy depends on
 * nothing the first run did. The actions that work on a node do nothing when the target is null.
 * Show and Hide reverse into each other, and the flips into the flip with the opposite flag.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) { if (_target) _target->setVisible(true); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) { if (_target) _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) { if (_target) _target->setVisible(!_target->isVisible()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// A toggle is its own opposite, since flipping the visibility twice restores it.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}
void Place::update(float) { if (_target) _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }
// The position the node had before is not recorded, so the reverse places it at the same point
// again.
Place* Place::reverse() const { return clone(); }

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }
bool CallFunc::init(std::function<void()> function)
{
    _function = std::move(function);
    return true;
}
// The test matters because calling an empty std::function throws std::bad_function_call. The
// target plays no part here, so the call does not depend on one.
void CallFunc::update(float) { if (_function) _function(); }
// Copies the function object: state captured by value is separate in the clone, while anything
// captured by pointer or reference stays shared with it.
CallFunc* CallFunc::clone() const { return create(_function); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased<CallFuncN>(std::move(function));
}
bool CallFuncN::init(std::function<void(Node*)> function)
{
    _function = std::move(function);
    return true;
}
void CallFuncN::update(float) { if (_function && _target) _function(_target); }
CallFuncN* CallFuncN::clone() const { return create(_function); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float)
{
    // Cleanup stops this action, which clears _target: work from a copy.
    if (Node* target = _target) target->removeFromParentAndCleanup(true);
}
RemoveSelf* RemoveSelf::clone() const { return create(); }
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

FlipX* FlipX::create(bool flipped) { return createAutoreleased<FlipX>(flipped); }
bool FlipX::init(bool flipped)
{
    _flipped = flipped;
    return true;
}
void FlipX::update(float)
{
    // The cast yields null for a null target as well as for a node that is not a Sprite, so this
    // one test covers both.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}
FlipX* FlipX::clone() const { return create(_flipped); }
// Inverts the stored flag and does not look at the sprite: an action that sets true reverses to
// one that sets false, even if the sprite was flipped before either ran.
FlipX* FlipX::reverse() const { return create(!_flipped); }

FlipY* FlipY::create(bool flipped) { return createAutoreleased<FlipY>(flipped); }
bool FlipY::init(bool flipped)
{
    _flipped = flipped;
    return true;
}
void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }

} // namespace engine
