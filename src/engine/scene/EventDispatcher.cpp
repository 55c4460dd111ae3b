/*
 * Turns raw touches, keys, scrolls, quit requests and named custom events into calls on registered
 * listeners. The input handlers build an event and pass it to dispatchEvent, which takes a sorted
 * snapshot of the listeners that want it and hands both to the delivery method for that kind. The
 * snapshot retains its listeners, so a callback may add or remove listeners while the event is
 * under way. Fingers that are down live in _touches from their begin to their end or cancel, and a
 * one-by-one listener that claims a finger at its begin is offered its later events.
 */
#include "engine/scene/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerBack.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventMouse.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <compare>

namespace engine {

namespace {

// One step down the tree towards a node, ordered as the node's parent draws: children with
// negative z, then the parent itself, then the other children; among children z, then arrival.
struct DrawStep {
    enum Side { Behind, Self, InFront };
    int side;
    int z;
    unsigned arrival;
    // Compares side, then z, then arrival, in the order the members are declared; together with
    // the order of the Side values this makes the drawing order, so neither may be rearranged.
    auto operator<=>(const DrawStep&) const = default;
};

// Lexicographic order on these keys is the drawing order of the nodes.
std::vector<DrawStep> drawKey(const Node* node)
{
    // The node's own Self step is pushed first and ends up last after the reversal. A child of the
    // root with z 2 and arrival 5 gets {InFront, 2, 5}, {Self, 0, 0}; the root gets only {Self, 0,
    // 0}, which is smaller, so the root counts as drawn before that child.
    std::vector<DrawStep> key{{DrawStep::Self, 0, 0}};
    for (const Node* n = node; n->getParent(); n = n->getParent()) {
        const int z = n->getLocalZOrder();
        key.push_back({z < 0 ? DrawStep::Behind : DrawStep::InFront, z, n->getOrderOfArrival()});
    }
    std::reverse(key.begin(), key.end());
    return key;
}

// An invisible ancestor hides the node too, whatever the node's own flag says.
bool isHidden(const Node* node)
{
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return true;
    return false;
}

// Asked right before a listener is called, not when the snapshot is taken, because an earlier
// callback of the same event may have removed, disabled or paused it since.
bool isReady(const EventListener& listener)
{
    return listener.isRegistered() && listener.isEnabled() && !listener.isPaused();
}

void collectTargets(Node* node, bool recursive, std::vector<const Node*>& targets)
{
    targets.push_back(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) collectTargets(child, true, targets);
}

std::vector<const Node*> targetsOf(Node* node, bool recursive)
{
    std::vector<const Node*> targets;
    if (node) collectTargets(node, recursive, targets);
    return targets;
}

bool contains(const std::vector<const Node*>& nodes, const Node* node)
{
    // Null never matches, so listeners with a fixed priority, which have no node, are left alone
    // by the calls that work on a target.
    return node && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

} // namespace

// One listener in the snapshot of a dispatch, with what is needed to sort it. The reference keeps
// the listener alive even when a callback removes it, and the Group values are declared in the
// order in which the groups are served.
struct EventDispatcher::Entry {
    enum Group { BeforeSceneGraph, SceneGraph, AfterSceneGraph };
    RefPtr<EventListener> listener;
    Group group;
    std::vector<DrawStep> drawKey; // scene-graph listeners only
    // Worked out once with the snapshot; hiding a node from a callback takes effect with the next
    // event.
    bool hidden = false;
};

EventDispatcher::~EventDispatcher()
{
    // Releasing a listener can free nodes whose destructors call back in here, so the lists
    // are emptied before anything is released.
    std::vector<RefPtr<EventListener>> listeners = std::move(_listeners);
    std::map<int, RefPtr<Touch>> touches = std::move(_touches);
    _listeners.clear();
    _touches.clear();
    // A listener that is still held elsewhere must not go on counting as registered, or
    // registerListener would refuse it later.
    for (auto& listener : listeners) unregister(*listener);
}

// ---------------------------------------------------------------- registration

bool EventDispatcher::registerListener(EventListener* listener)
{
    if (!listener) return false;
    if (listener->isRegistered()) {
        logWarning("event listener is already registered; ignored");
        return false;
    }
    if (!listener->checkAvailable()) {
        logWarning("event listener has no callbacks for its kind; ignored");
        return false;
    }
    listener->_registered = true;
    _listeners.emplace_back(listener);
    return true;
}

// Puts the listener back into a state in which it can be registered again; the caller takes it out
// of _listeners. If the claims stayed, a listener registered again in the middle of a touch would
// go on receiving that touch.
void EventDispatcher::unregister(EventListener& listener)
{
    listener._registered = false;
    listener._node = nullptr;
    if (listener.getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne&>(listener)._claimedTouches.clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        logWarning("event listener bound to no node; ignored");
        return;
    }
    // Registration comes before the fields are set: a listener refused because it is already
    // registered must keep its present node and priority.
    if (!registerListener(listener)) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener bound before its node is running starts paused and stays silent until
    // resumeEventListenersForTarget reaches the node.
    listener->_paused = !node->isRunning();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        logWarning("fixed priority 0 belongs to node-bound listeners; listener ignored");
        return;
    }
    if (!registerListener(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback)
{
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 serves the callback after the listeners bound to nodes. Having no node, it is
    // also untouched by pausing or removing listeners for a target.
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::removeListenersWhere(const std::function<bool(const EventListener&)>& match)
{
    // Held until the list is consistent again: releasing may run game code that calls back in.
    std::vector<RefPtr<EventListener>> removed;
    // The list is being compacted while the predicate runs, so `match` may only look at the
    // listener and must not call back into the dispatcher.
    std::erase_if(_listeners, [&](const RefPtr<EventListener>& listener) {
        if (!match(*listener)) return false;
        removed.push_back(listener);
        return true;
    });
    // Clearing the registered flag also reaches a dispatch that is under way: its snapshot still
    // holds the listener, but isReady now turns it down.
    for (auto& listener : removed) unregister(*listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->isRegistered()) return;
    removeListenersWhere([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    removeListenersWhere([&eventName](const EventListener& l) {
        return l.getType() == EventListener::Type::CUSTOM &&
               static_cast<const EventListenerCustom&>(l).getEventName() == eventName;
    });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node || _listeners.empty()) return; // every node calls in on enter, exit and cleanup
    const std::vector<const Node*> targets = targetsOf(node, recursive);
    removeListenersWhere([&targets](const EventListener& l) { return contains(targets, l.getSceneGraphNode()); });
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused)
{
    if (!node || _listeners.empty()) return; // every node calls in on enter, exit and cleanup
    const std::vector<const Node*> targets = targetsOf(node, recursive);
    // Pausing is a flag and not a count, so one resume undoes several pauses. Only listeners
    // already bound to the targets are changed.
    for (auto& listener : _listeners)
        if (contains(targets, listener->_node)) listener->_paused = paused;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    setPausedForTarget(node, recursive, false);
}

// ---------------------------------------------------------------- delivery

std::vector<EventDispatcher::Entry> EventDispatcher::listenersFor(const Event& event) const
{
    // Paused and disabled listeners are put in the snapshot as well: readiness is tested at
    // delivery, so one that an earlier callback wakes up still gets this event.
    std::vector<Entry> entries;
    for (const auto& listener : _listeners) {
        bool wanted = false;
        switch (event.getType()) {
        case Event::Type::TOUCH:
            wanted = listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE ||
                     listener->getType() == EventListener::Type::TOUCH_ALL_AT_ONCE;
            break;
        case Event::Type::KEYBOARD:
            wanted = listener->getType() == EventListener::Type::KEYBOARD;
            break;
        case Event::Type::CUSTOM:
            // The type is tested first because the cast to a custom listener holds only for that
            // type.
            wanted = listener->getType() == EventListener::Type::CUSTOM &&
                     static_cast<const EventListenerCustom&>(*listener).getEventName() ==
                         static_cast<const EventCustom&>(event).getEventName();
            break;
        // Scrolling has no listener kind of its own and goes to one-by-one touch listeners that
        // set a scroll callback. dispatchMouseEvent calls that callback without testing it and
        // relies on this filter.
        case Event::Type::MOUSE:
            wanted = listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE &&
                     static_cast<const EventListenerTouchOneByOne&>(*listener).onMouseScroll;
            break;
        case Event::Type::BACK: wanted = listener->getType() == EventListener::Type::BACK; break;
        case Event::Type::QUIT: wanted = listener->getType() == EventListener::Type::QUIT; break;
        }
        if (!wanted) continue;
        Entry entry{listener, Entry::SceneGraph, {}, false};
        if (const Node* node = listener->_node) {
            entry.drawKey = drawKey(node);
            entry.hidden = isHidden(node);
        } else {
            // addEventListenerWithFixedPriority refuses 0, so the sign alone picks the side: -5 is
            // served before the node-bound listeners, 3 after them.
            entry.group = listener->_fixedPriority < 0 ? Entry::BeforeSceneGraph : Entry::AfterSceneGraph;
        }
        entries.push_back(std::move(entry));
    }
    // The sort is stable, so listeners of equal rank, such as two on one node or two with the same
    // priority, are served in the order they were registered.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) return a.group < b.group;
        // The operands are swapped to reverse the drawing order: of two siblings with z 1 and z 3,
        // the second has the greater key and is served first.
        if (a.group == Entry::SceneGraph) return b.drawKey < a.drawKey; // front-most first
        return a.listener->_fixedPriority < b.listener->_fixedPriority;
    });
    return entries;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    // Only delivery is switched off here; the touch handlers go on recording which fingers are
    // down.
    if (!_enabled || !event) return;
    // Taken once per event, so a listener that a callback adds hears the next event, not this one.
    const std::vector<Entry> listeners = listenersFor(*event);
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch&>(*event), listeners);
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard&>(*event), listeners);
        break;
    case Event::Type::CUSTOM:
        dispatchCustomEventTo(static_cast<EventCustom&>(*event), listeners);
        break;
    case Event::Type::MOUSE:
        dispatchMouseEvent(static_cast<EventMouse&>(*event), listeners);
        break;
    case Event::Type::BACK:
    case Event::Type::QUIT:
        dispatchRequest(*event, listeners);
        break;
    }
    // Callers such as dispatchQuitRequest still read the event after delivery, and a callback may
    // have freed the node it last pointed to.
    event->_currentTarget = nullptr;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // The event lives on the stack, so a listener must not keep the pointer after its callback
    // returns.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event, const std::vector<Entry>& listeners)
{
    using Code = EventTouch::EventCode;
    const Code code = event.getEventCode();
    // A copy, because swallowed touches are erased from it while the loop below walks the event's
    // own list. What remains goes to the all-at-once listeners.
    std::vector<Touch*> unswallowed = event.getTouches();

    for (Touch* touch : event.getTouches()) {
        for (const Entry& entry : listeners) {
            if (entry.listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
            if (!isReady(*listener)) continue;
            if (code == Code::BEGAN) {
                // A hidden node cannot take a new touch. The branch for later stages does not ask
                // this, so a listener whose node is hidden in the middle of a touch still hears
                // how it ends.
                if (entry.hidden) continue;
                event._currentTarget = listener->_node;
                const bool claimed = listener->onTouchBegan(touch, &event);
                // onTouchBegan may have removed the listener; a claim added now would come after
                // unregister has cleared the others and would be left behind.
                if (claimed && listener->isRegistered()) listener->_claimedTouches.push_back(touch);
                // Stopping the event ends it for the remaining touches and for the all-at-once
                // listeners too, whereas swallowing concerns a single touch.
                if (event.isStopped()) return;
                if (!claimed) continue;
            } else {
                if (!listener->claims(touch)) continue;
                // The claim is dropped before the end or cancel callback runs, so code reached
                // from the callback no longer finds the touch claimed.
                if (code != Code::MOVED) listener->forget(touch);
                const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                       : code == Code::ENDED ? listener->onTouchEnded
                                                             : listener->onTouchCancelled;
                event._currentTarget = listener->_node;
                // The callback may be missing; the touch still counts as claimed, and a swallowing
                // listener still keeps it from the others.
                if (callback) callback(touch, &event);
                if (event.isStopped()) return;
            }
            // Reached only when the listener has claimed this touch. If fingers 1 and 2 move and a
            // swallowing listener claimed 1, finger 1 stops here, finger 2 is still offered to the
            // rest, and the all-at-once listeners get just finger 2.
            if (listener->isSwallowTouches()) {
                std::erase(unswallowed, touch);
                break;
            }
        }
    }

    if (unswallowed.empty()) return;
    // All-at-once listeners come after the one-by-one listeners, whatever their priority or place
    // in the tree, and get the remaining touches in a single call.
    for (const Entry& entry : listeners) {
        if (entry.listener->getType() != EventListener::Type::TOUCH_ALL_AT_ONCE) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.listener.get());
        // There are no claims for this kind, so the hidden test applies at each stage of a touch
        // and not just at its begin.
        if (!isReady(*listener) || entry.hidden) continue;
        const auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                               : code == Code::MOVED ? listener->onTouchesMoved
                               : code == Code::ENDED ? listener->onTouchesEnded
                                                     : listener->onTouchesCancelled;
        if (!callback) continue;
        event._currentTarget = listener->_node;
        callback(unswallowed, &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event, const std::vector<Entry>& listeners)
{
    for (const Entry& entry : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.listener.get());
        // Unlike touches, keys are not held back by entry.hidden: a listener on an invisible node
        // still hears them. Custom events are treated the same way.
        if (!isReady(*listener)) continue;
        const auto& callback = event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        event._currentTarget = listener->_node;
        callback(event.getKeyCode(), &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchCustomEventTo(EventCustom& event, const std::vector<Entry>& listeners)
{
    for (const Entry& entry : listeners) {
        auto* listener = static_cast<EventListenerCustom*>(entry.listener.get());
        if (!isReady(*listener)) continue;
        event._currentTarget = listener->_node;
        listener->_callback(&event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchMouseEvent(EventMouse& event, const std::vector<Entry>& listeners)
{
    for (const Entry& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener.get());
        if (!isReady(*listener) || entry.hidden) continue;
        event._currentTarget = listener->_node;
        // A scroll has one taker: the first callback to return true ends the delivery.
        if (listener->onMouseScroll(&event) || event.isStopped()) return;
    }
}

void EventDispatcher::dispatchRequest(Event& event, const std::vector<Entry>& listeners)
{
    for (const Entry& entry : listeners) {
        EventListener* listener = entry.listener.get();
        if (!isReady(*listener) || entry.hidden) continue;
        event._currentTarget = listener->_node;
        const bool taken = event.getType() == Event::Type::BACK
                               ? static_cast<EventListenerBack*>(listener)->onBack()
                               : static_cast<EventListenerQuit*>(listener)->onQuitRequested(
                                     static_cast<EventQuit&>(event).getReason());
        // Stopping the event is how the answer travels back: handleKey and dispatchQuitRequest
        // look at isStopped once delivery is over.
        if (taken) event.stopPropagation();
        if (event.isStopped()) return;
    }
}

// ---------------------------------------------------------------- input

bool EventDispatcher::acceptsNewTouches() const
{
    // Half of a transition's picture is a scene on its way out: nothing on screen takes taps.
    const Stage* stage = Stage::current();
    const Scene* scene = stage ? stage->getRunningScene() : nullptr;
    // With no stage or no running scene, touches are accepted. Moves, ends and cancels do not ask
    // here, so a finger that was down before a transition began is followed to its end.
    return !(scene && scene->isTransition());
}

Touch* EventDispatcher::getTouch(int id) const
{
    auto it = _touches.find(id);
    return it == _touches.end() ? nullptr : it->second.get();
}

void EventDispatcher::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    if (ids.size() != points.size()) logWarning("touch ids and points differ in number; extra ones ignored");
    const std::size_t count = std::min(ids.size(), points.size());

    // A finger reported down while we think it is still down lost its end on the way.
    std::vector<int> staleIds;
    std::vector<Vec2> stalePoints;
    for (std::size_t i = 0; i < count; ++i) {
        if (Touch* stale = getTouch(ids[i])) {
            staleIds.push_back(ids[i]);
            // Where the finger really left is unknown, so the cancel repeats its last known
            // position.
            stalePoints.push_back(stale->getLocation());
        }
    }
    // This comes before the transition check so that a lost finger is cancelled even then. It also
    // takes the old ids out of _touches; otherwise the loop below would skip the new touches as
    // duplicates.
    if (!staleIds.empty()) handleTouchesCancel(staleIds, stalePoints);

    // Refused fingers are never entered in _touches, so their later moves and ends find nothing
    // and are ignored as well, even once the transition is over.
    if (!acceptsNewTouches()) return;
    std::vector<Touch*> began;
    for (std::size_t i = 0; i < count; ++i) {
        if (_touches.contains(ids[i])) continue; // the same finger twice in one report
        Touch* touch = Touch::create(ids[i], points[i]);
        _touches.emplace(ids[i], touch);
        began.push_back(touch);
    }
    if (began.empty()) return;
    EventTouch event(EventTouch::EventCode::BEGAN, std::move(began));
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchesUpdate(EventTouch::EventCode code, const std::vector<int>& ids,
                                          const std::vector<Vec2>& points)
{
    if (ids.size() != points.size()) logWarning("touch ids and points differ in number; extra ones ignored");
    const std::size_t count = std::min(ids.size(), points.size());
    const bool lifted = code != EventTouch::EventCode::MOVED;

    std::vector<RefPtr<Touch>> held; // keeps lifted fingers alive through their last event
    std::vector<Touch*> touches;
    for (std::size_t i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        // Passes over fingers whose begin was refused or that have already ended, and the second
        // mention of an id within one end report.
        if (it == _touches.end()) continue;
        RefPtr<Touch> touch = it->second;
        // Done for ends and cancels too, so that listeners read the final position in their last
        // callback.
        touch->moveTo(points[i]);
        // The finger leaves the map before the event goes out, so a callback that causes a new
        // begin with the same id does not have it taken for a stale one.
        if (lifted) _touches.erase(it);
        touches.push_back(touch.get());
        held.push_back(std::move(touch));
    }
    if (touches.empty()) return;

    // The list is not moved into the event, because the claims are cleared from it after the
    // dispatch.
    EventTouch event(code, touches);
    dispatchEvent(&event);

    // Claims of listeners that were skipped (disabled, asleep) or stopped short end here too.
    if (lifted)
        for (auto& listener : _listeners)
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                for (Touch* touch : touches) static_cast<EventListenerTouchOneByOne*>(listener.get())->forget(touch);
}

void EventDispatcher::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouchesUpdate(EventTouch::EventCode::MOVED, ids, points);
}

void EventDispatcher::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouchesUpdate(EventTouch::EventCode::ENDED, ids, points);
}

void EventDispatcher::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points)
{
    handleTouchesUpdate(EventTouch::EventCode::CANCELLED, ids, points);
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode keyCode, bool pressed, unsigned modifiers)
{
    // The release of the back key is first offered as a BACK request. If a listener takes it, the
    // key event is not sent; otherwise it follows as an ordinary release. The press goes out as a
    // key event either way.
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK && !pressed) {
        Event back(Event::Type::BACK);
        dispatchEvent(&back);
        if (back.isStopped()) return;
    }
    EventKeyboard event(keyCode, pressed, modifiers);
    dispatchEvent(&event);
}

void EventDispatcher::handleMouseScroll(const Vec2& point, const Vec2& scroll)
{
    if (!acceptsNewTouches()) return;
    EventMouse event(point, scroll);
    dispatchEvent(&event);
}

bool EventDispatcher::dispatchQuitRequest(QuitReason reason)
{
    EventQuit event(reason);
    dispatchEvent(&event);
    // True when a listener took the request; false when none did, which includes having no quit
    // listener or delivery being switched off.
    return event.isStopped();
}

} // namespace engine
