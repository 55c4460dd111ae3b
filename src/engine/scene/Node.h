#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Stage;

// The scene-graph node. Position is where the anchor point sits in the parent's space; the
// anchor is a fraction of the content size; rotation is in degrees, clockwise positive; all
// lengths are design points. Children are drawn in z-order, equal z in insertion order.
// Every method runs on the main thread.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    static Node* create();
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    // Children in drawing order (z-order, then insertion order).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Removing with cleanup stops the child's actions, schedules and listeners for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    // --- identity ---
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int z);

    // --- geometry ---
    const Vec2& getPosition() const { return _position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& fraction);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setAnchorPoint(const Vec2& anchor);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    // When set, the position names the lower-left corner instead of the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);

    // The box of the content in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- look ---
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    unsigned char getOpacity() const { return _realOpacity; }
    unsigned char getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(unsigned char opacity);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled);
    virtual void updateDisplayedOpacity(unsigned char parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- lifecycle ---
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and event listeners of this node and its descendants.
    virtual void cleanup();
    void setOnEnterCallback(std::function<void()> callback) { _onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules (all keyed by this node) ---
    // Calls update(dt) every frame, in registration order with the other updates.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // `repeat` counts extra runs after the first; REPEAT_FOREVER never stops.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's schedules and actions together.
    void pause();
    void resume();

    // --- drawing ---
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // --- user data ---
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserObject(Ref* object) { _userObject = object; }

    // Order in which the node was added among its siblings; ties in z-order break on it.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

protected:
    ~Node() override;

    void insertChild(Node* child, int z, int tag, const std::string& name);
    void detachChild(Node* child, bool cleanup);
    void sortChildrenIfNeeded() const;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children; // retained
    mutable bool _childrenDirty = false;

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;

    bool _visible = true;
    unsigned char _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;

    bool _running = false;
    std::function<void()> _onEnterCallback, _onExitCallback;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;

    // What this node runs on: the current stage's scheduler, action manager and dispatcher.
    static Stage& stage();
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    EventDispatcher& eventDispatcher() const;
};

} // namespace engine
