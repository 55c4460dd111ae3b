#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventListenerQuit.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class EventCustom;
class EventListenerCustom;
class EventMouse;
class Node;

// Hands touches, keys and custom events to listeners, owned by the Director.
//
// Order: listeners with a negative fixed priority first (lowest first), then the listeners
// bound to nodes, front-most node first (the reverse of the drawing order: z-order, then
// insertion order, children with negative z behind their parent), then positive fixed
// priorities (lowest first). Equal places keep the order of registration.
//
// A node's listeners sleep while the node is not running and are removed by its cleanup.
// Touches are aimed at what the player sees: listeners of a hidden node, or of a node with a
// hidden ancestor, are not offered new fingers; a one-by-one claimer keeps hearing of the
// fingers it already holds until they are lifted, so a button that hides itself still sees its
// release. The mouse wheel goes the way a new finger would. Keys and custom events reach
// hidden nodes too: they are not aimed at a place. The back key and quit requests are offered
// only to what is shown (EventListenerBack, EventListenerQuit). While a transition scene is
// running, new fingers and the wheel are ignored, fingers for their whole life.
//
// Listeners may be added or removed from inside a callback: each dispatch works on the list as
// it was when the event started, skipping listeners removed since; a listener added during a
// dispatch hears from the next event on. Main thread only.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration ---
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the place of the node-bound listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for the custom events named `eventName`.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // A disabled dispatcher delivers nothing; fingers are still followed, so a touch that ends
    // while it is off is forgotten as usual.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // --- delivery ---
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // --- input from the platform backends and tests, in design points (world space) ---
    // `ids[i]` is the finger at `points[i]`; an id stays the same from began to ended.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points);
    // `modifiers`: EventKeyboard::Modifier bits. A released KEY_BACK goes to the back
    // listeners first, and to the keyboard listeners only when none of them takes it.
    void handleKey(EventKeyboard::KeyCode keyCode, bool pressed, unsigned modifiers = 0);
    // The wheel turned by `scroll` notches over `point` (see EventMouse).
    void handleMouseScroll(const Vec2& point, const Vec2& scroll);
    // Offers a request to end the run to the quit listeners; true when one took it.
    bool dispatchQuitRequest(QuitReason reason);

    // The finger with this id while it is down, else nullptr.
    Touch* getTouch(int id) const;

private:
    struct Entry;

    bool registerListener(EventListener* listener);
    static void unregister(EventListener& listener);
    // The registered listeners of `event`'s kind, in delivery order, retained for the dispatch.
    std::vector<Entry> listenersFor(const Event& event) const;
    void removeListenersWhere(const std::function<bool(const EventListener&)>& match);
    void setPausedForTarget(Node* node, bool recursive, bool paused);

    void dispatchTouchEvent(EventTouch& event, const std::vector<Entry>& listeners);
    void dispatchKeyboardEvent(EventKeyboard& event, const std::vector<Entry>& listeners);
    void dispatchCustomEventTo(EventCustom& event, const std::vector<Entry>& listeners);
    void dispatchMouseEvent(EventMouse& event, const std::vector<Entry>& listeners);
    // The back key and quit requests: offered to what is shown until one takes it, which
    // stops the event.
    void dispatchRequest(Event& event, const std::vector<Entry>& listeners);
    // Moves or lifts known fingers and delivers the phase; unknown ids are ignored.
    void handleTouchesUpdate(EventTouch::EventCode code, const std::vector<int>& ids, const std::vector<Vec2>& points);
    bool acceptsNewTouches() const;

    std::vector<RefPtr<EventListener>> _listeners; // in registration order
    std::map<int, RefPtr<Touch>> _touches;         // fingers down, by id
    bool _enabled = true;
};

} // namespace engine
