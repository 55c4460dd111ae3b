#pragma once

#include "engine/ui/Layout.h"

#include <deque>
#include <vector>

namespace engine::ui {

// A clipped window onto a larger inner container that the finger drags. Children added to
// the scroll view go into the inner container (so do getChildren and the removals), whose
// lower-left corner sits at the inner position: 0 at the bottom and left ends, and
// (view size - inner size) at the top and right ends. The inner container is never smaller
// than the view; a new or resized one shows its top (and left) edge.
//
// Dragging: the content follows the finger only once it has moved more than kDragThreshold
// points along a direction the view scrolls in; a finger that began on a touchable child is
// then taken from the child, which reports CANCELED and does not click. A shorter movement is a
// tap and goes to the child as usual. Past the ends the content follows at half speed when
// bounce is on (and springs back on release) and stops at the end otherwise. On release the
// content keeps going and slows down (inertia) when it was moving fast. With touch disabled
// the finger never scrolls the view; the scroll functions still do.
//
// The mouse wheel moves the content kWheelStep points a notch, at once, within the ends: up
// shows what is above, right what is to the right; a view that scrolls only sideways takes the
// ordinary wheel as sideways (down shows what is to the right). A view at the end the wheel
// points to, or with touch disabled, leaves the wheel to a view further out.
//
// The scroll bar is a thin bar along the right (vertical) or bottom (horizontal) edge, shown
// while the content moves and fading out after it stops.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kDragThreshold = 10;
    static constexpr float kWheelStep = 80;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner.get(); }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    // Clamped to the ends.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top (left), 100 = bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over `seconds`, slowing down towards the end when `attenuated`.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void stopAutoScroll();
    // Dragged, gliding, springing back or scrolling by itself.
    bool isScrolling() const { return _dragging || _gliding || _autoScrolling; }

    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    bool isInertiaScrollEnabled() const { return _inertia; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    // --- the children are the inner container's ---
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const { return _inner->getChildren(); }
    std::size_t getChildrenCount() const { return _inner->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return _inner->getChildByName(name); }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void cancelTouch() override;
    bool scrollByWheel(const Vec2& notches) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    void visitContent(Renderer& renderer, const AffineTransform& transform) override;

    // The finger let go after dragging: glide, or spring back inside the ends.
    virtual void onDragReleased(const Vec2& velocity);
    // A scroll started by a scroll function or by the spring came to its end.
    virtual void onAutoScrollFinished() {}

    // The lowest inner position (top and right ends); the highest is (0, 0).
    Vec2 getMinPosition() const;
    Vec2 clampToEnds(const Vec2& position) const;
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    bool isDragging() const { return _dragging; }
    // The wheel's notches along the view's own directions (x right, y up), sideways for a view
    // that scrolls only sideways; zero where the view does not scroll.
    Vec2 wheelAlongView(const Vec2& notches) const;

private:
    void handleDrag(TouchEventType type, Touch* touch, Widget* sender);
    bool passesThreshold(const Vec2& offset) const;
    void dragBy(Vec2 delta);
    void moveInnerTo(const Vec2& position);
    void drawScrollBar(Renderer& renderer, const AffineTransform& transform) const;

    RefPtr<Layout> _inner;
    Direction _direction = Direction::VERTICAL;
    bool _bounce = false;
    bool _inertia = true;
    bool _scrollBarEnabled = true;
    float _scrollBarOpacity = 0; // 0..1

    // The finger being followed (its own or a child's), in the view's space.
    Touch* _trackedTouch = nullptr;
    bool _dragging = false;
    Vec2 _dragStart, _dragLast;
    struct Sample {
        double time;
        Vec2 delta;
    };
    std::deque<Sample> _samples;
    double _clock = 0;

    bool _gliding = false;
    Vec2 _glideVelocity;

    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoSeconds = 0, _autoElapsed = 0;
    bool _autoAttenuated = false;
};

} // namespace engine::ui
