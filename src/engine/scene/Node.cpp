/*
 * Nodes form a tree in which a parent holds one reference to each child and the child points back
 * without one. The child list is sorted lazily by z and arrival, and both drawing and lookups rely
 * on that order. Opacity and colour are pushed down as displayed values whenever they change,
 * while transforms are computed afresh on request. Entering and leaving the stage walks the tree,
 * resuming or pausing the actions, schedules and listeners that the current stage's managers hold
 * for each node; cleanup discards them for good.
 */
#include "engine/scene/Node.h"

#include "engine/base/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Shared by all nodes, so a higher number means added or reordered later, whatever the parent.
unsigned s_nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 0.017453292f;
} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node()
{
    // A node released without cleanup (removed with cleanup off, or never added) must not
    // leave callbacks behind that point at it.
    if (Stage* current = Stage::current()) {
        current->getScheduler().unscheduleAllForTarget(this);
        current->getEventDispatcher().removeEventListenersForTarget(this);
    }
    // A child held elsewhere outlives this node, so its parent pointer is cleared before the
    // reference from insertChild is given back. No exit or cleanup handlers run on this path.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

// The destructor tests Stage::current() itself instead of calling this, since a node may be
// destroyed when no stage exists.
Stage& Node::stage()
{
    Stage* current = Stage::current();
    assert(current && "nodes schedule, run actions and listen only while a director runs the frames");
    return *current;
}

Scheduler& Node::scheduler() const { return stage().getScheduler(); }
ActionManager& Node::actionManager() const { return stage().getActionManager(); }
EventDispatcher& Node::eventDispatcher() const { return stage().getEventDispatcher(); }

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }

// The child's present tag is passed on, so adding with only a z keeps both tag and name. Null
// passes through and is ignored by the overload below.
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int z, int tag)
{
    if (!child) return;
    insertChild(child, z, tag, child->_name);
}

void Node::addChild(Node* child, int z, const std::string& name)
{
    if (!child) return;
    insertChild(child, z, child->_tag, name);
}

void Node::insertChild(Node* child, int z, int tag, const std::string& name)
{
    assert(child != this && "a node cannot be its own child");
    if (child->_parent) {
        assert(!"child already has a parent");
        return;
    }
    child->retain();
    _children.push_back(child);
    // Sorting waits until someone needs the order, so adding many children in a row costs one
    // sort.
    _childrenDirty = true;
    child->_parent = this;
    child->_localZOrder = z;
    child->_tag = tag;
    child->_name = name;
    child->_orderOfArrival = s_nextOrderOfArrival++;
    // Displayed values depend on the parent, so they are recomputed for the new one. 255 and white
    // are neutral: they leave the child's own values unchanged.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    // A parent already on the stage will not send its entry calls again, so the child receives
    // both stages at once. This comes last because the handlers may look at the parent, tag or
    // name.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The reference is to the live list: adding or removing a child while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const
{
    if (!_childrenDirty) return;
    // Arrival breaks ties between equal z. Children with z 0, -1, 0 that arrived as 1, 2, 3 end up
    // in the order 2, 1, 3.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

// With duplicate tags the first in drawing order wins, which is the one furthest back. Only direct
// children are searched.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : getChildren())
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : getChildren())
        if (child->_name == name) return child;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive through its exit and cleanup, which may run game code.
    RefPtr<Node> keep(child);
    // The exit calls come while the child is still linked, so its handlers can reach the parent. A
    // parent off the stage skips them, but cleanup still runs if asked for.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The search comes after the handlers because they may have changed the list. If one of them
    // already removed this child, its reference is gone too and must not be released twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

// Removes one child at most, even when several share the tag.
void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Children may remove siblings from their exit handlers; take them one at a time.
    while (!_children.empty()) detachChild(_children.back(), cleanup);
}

// The parent's reference may be the last one, so the node may no longer exist when this returns
// unless the caller holds it.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z)
{
    if (!child || child->_parent != this) return;
    child->_localZOrder = z;
    // The fresh arrival number puts the child in front of its siblings with the same z, even when
    // z itself does not change.
    child->_orderOfArrival = s_nextOrderOfArrival++;
    _childrenDirty = true;
}

void Node::setLocalZOrder(int z)
{
    // Unlike reorderChild, an unchanged z leaves the order among equals alone.
    if (_localZOrder == z) return;
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) { _position = position; }

// The fraction is resolved once against the parent's present size and not stored, so a later
// resize does not move the node. Half and half in an 800 by 600 parent gives (400, 300); without a
// parent the result is (0, 0).
void Node::setNormalizedPosition(const Vec2& fraction)
{
    const Size parentSize = _parent ? _parent->getContentSize() : Size::ZERO;
    setPosition(Vec2{fraction.x * parentSize.width, fraction.y * parentSize.height});
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

AffineTransform Node::getNodeToParentTransform() const
{
    // Scale, then rotate clockwise about the anchor, then move the anchor to the position.
    const Vec2 anchor = getAnchorPointInPoints();
    // Rotation is clockwise with y pointing up: at 90 degrees and scale 1, a = 0 and b = -1, so
    // the node's x axis points down in the parent.
    const float radians = _rotation * kDegreesToRadians;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    AffineTransform t;
    t.a = cosR * _scaleX;
    t.b = -sinR * _scaleX;
    t.c = sinR * _scaleY;
    t.d = cosR * _scaleY;
    // Ignoring the anchor shifts the target by the anchor offset. At position (10, 20) with anchor
    // offset (50, 25), no rotation and scale 1, the origin is (60, 45) and the translation comes
    // out as (10, 20), the lower-left corner.
    const Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // The translation is solved so that the scaled and rotated anchor lands exactly on origin; the
    // anchor therefore stays put when scale or rotation changes.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left because its transform applies after those below it. The
    // result is not cached, so every call walks up to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// The box is in the parent's space and covers this node's content size only, not children that
// reach outside it.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect{0, 0, _contentSize.width, _contentSize.height});
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor: a world point lying on the anchor gives (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------- look

void Node::setOpacity(unsigned char opacity)
{
    _realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque.
    const unsigned char parentOpacity =
        _parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(unsigned char parentOpacity)
{
    // The product is formed as an int, so 255 * 255 does not overflow, and the division truncates:
    // 128 under a parent at 128 shows as 64.
    _displayedOpacity = static_cast<unsigned char>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    const Color3B parentColor = _parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent)
{
    _displayedColor = {static_cast<unsigned char>(_realColor.r * parent.r / 255),
                       static_cast<unsigned char>(_realColor.g * parent.g / 255),
                       static_cast<unsigned char>(_realColor.b * parent.b / 255)};
    // The walk stops at a node that does not cascade, since nothing below it depends on its
    // colour.
    if (_cascadeColor)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Switching off hands the children the neutral 255, so they return to their own opacity
    // instead of keeping the last product.
    const unsigned char own = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(own);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    const Color3B own = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(own);
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter()
{
    _running = true;
    // An index rather than an iterator, because a handler may add or remove children and so
    // reallocate the list.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onEnter();
    resume();
    eventDispatcher().resumeEventListenersForTarget(this);
    // Called last, so the callback finds the children entered and this node's actions and
    // schedules resumed.
    if (_onEnterCallback) _onEnterCallback();
}

void Node::onEnterTransitionDidFinish()
{
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onExitTransitionDidStart();
}

void Node::onExit()
{
    // Actions and schedules are only paused here, so a node that leaves without cleanup picks them
    // up again at its next onEnter.
    pause();
    eventDispatcher().pauseEventListenersForTarget(this);
    _running = false;
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onExit();
    if (_onExitCallback) _onExitCallback();
}

// Works whether or not the node is running, and covers the whole subtree.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher().removeEventListenersForTarget(this);
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // Off the stage or while paused, the action is added in the paused state and waits for
    // resume(), which onEnter calls.
    actionManager().addAction(action, this, !_running || scheduler().isTargetPaused(this));
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate()
{
    // The callback holds a plain pointer to the node, which is why cleanup and the destructor
    // unschedule everything for it.
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, !_running || scheduler().isTargetPaused(this));
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key)
{
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    // Every keyed schedule ends up here, so the rule of starting paused off the stage holds for
    // all the overloads.
    scheduler().schedule(std::move(callback), this, interval, repeat, delay,
                         !_running || scheduler().isTargetPaused(this), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // A repeat of 0 means a single call, made once the delay has passed.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Affects this node alone: children keep running, and event listeners are handled separately by
// onEnter and onExit.
void Node::pause()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Hiding a node hides its whole subtree, since the children are never reached.
    if (!_visible) return;
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // The split below needs sorted children, as the first loop stops at the first z that is not
    // negative. With z of -2, -1, 0 and 3, two are drawn before the node and two after.
    sortChildrenIfNeeded();
    // Children with negative z are drawn behind the node, the rest in front.
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, transform);
    draw(renderer, transform);
    // The index carries on from the first loop, so each child is visited on one side of the node
    // only.
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

void Node::draw(Renderer& renderer, const AffineTransform& transform) { renderer.drawNode(*this, transform); }

} // namespace engine
