#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/Assets.h"

#include <functional>

namespace engine {
class EventMouse;
}

namespace engine::ui {

class Scale9Sprite;

// The base of every interface widget: a node that takes fingers and reports them.
//
// Touch: off by default (buttons, check boxes, sliders and scroll views turn it on). A touch
// begins on the widget when it lands on the content rectangle (in the widget's own space, so
// rotation and scale count), inside every clipping ancestor, while the widget and all its
// ancestors are visible and enabled. The widget then swallows the finger (unless told not
// to) and reports BEGAN, MOVED while it moves, and on release ENDED plus a click when the
// finger is lifted inside, or CANCELED when it is lifted outside or the system takes it away.
// While held, the widget is highlighted as long as the finger stays inside.
//
// Widgets pass the fingers they hold on to the widgets above them (interceptTouchEvent), so a
// scroll view can take over a finger that drags across one of its children: the child then
// reports CANCELED and hears nothing more of that finger.
//
// The mouse wheel goes where a finger would: the front-most touchable widget under the mouse
// offers it to itself and then to its widget ancestors, and the first that scrolls by it
// (scrollByWheel) takes it; a swallowing widget keeps it from what lies behind even when
// nothing scrolled, as it would a finger.
//
// Widgets are centred on their position (layouts and scroll views are placed by their
// lower-left corner).
//
// Size: a widget that adapts to its content (ignoreContentAdaptWithSize(true)) takes the
// size of its picture or text; otherwise it keeps the size given to setContentSize (the custom
// size) and fits its content to it. Opacity cascades to the children by default.
//
// What a widget draws for itself (its pictures, a title) lives outside the children list, so
// removeAllChildren() takes away only what the game added. It is drawn before the children.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TextureResType = ui::TextureResType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;

    // --- touch ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On by default: a claimed finger is hidden from everything behind the widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // On by default: held fingers are shown to the widgets above (scroll views).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // Whether a point in world space is on the widget and inside its clipping ancestors.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // A disabled widget takes no touch and shows its disabled look where it has one.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright shows its disabled look but still takes touches.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed look; set while a finger is held inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // World positions of the current finger.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // A widget above the one holding a finger hears of it here; by default it passes it up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Gives up the held finger as if the system had cancelled it: reports CANCELED now and
    // ignores the rest of that finger. Nothing happens when no finger is held.
    virtual void cancelTouch();
    // The wheel turned by `notches` (see EventMouse) over this widget or one inside it: true
    // when the widget scrolled by it. Widgets that do not scroll say false.
    virtual bool scrollByWheel(const Vec2& /*notches*/) { return false; }
    // True for widgets that clip their children to their box (layouts with clipping on).
    virtual bool clipsChildren() const { return false; }

    // --- size ---
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }

    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;

protected:
    ~Widget() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    bool onMouseScroll(EventMouse* event);

    // A held finger was lifted inside: runs before ENDED and the click are reported.
    virtual void onReleasedInside() {}
    // The highlighted, enabled or bright state changed.
    virtual void onPressStateChanged() {}
    // The size of the picture or text, used while the widget adapts to its content.
    virtual Size getAdaptedSize() const { return _customSize; }
    // The content size changed: place and stretch the pictures.
    virtual void onSizeChanged() {}
    // Call when the picture or text changed: an adapting widget takes its new size.
    void updateSizeFromContent();
    // Draws the widget's own pictures, then the children in z-order, in the widget's space.
    virtual void visitContent(Renderer& renderer, const AffineTransform& transform);

    // Holder of what the widget draws for itself; its displayed opacity and colour are the
    // widget's own.
    Node* decor() const { return _decor.get(); }
    // A new picture of the widget, in `holder` (the decor or a node in it): empty, and unsliced
    // until nine-slice is turned on. Scale9Sprite::setPicture fills it.
    static Scale9Sprite* addPicture(Node* holder);
    // Shows the finger to the nearest widget above `this`.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void report(TouchEventType type);
    // Every enabled ancestor widget, and every clipping one holds the point.
    bool ancestorsEnabledAndClipContains(const Vec2& worldPoint) const;

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _ignoreSize = false;
    Size _customSize;
    Touch* _heldTouch = nullptr; // alive while down: the dispatcher holds it
    bool _heldTouchCancelled = false;

private:
    void registerListener();

    RefPtr<Node> _decor;
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
};

} // namespace engine::ui
