/*
 * Turns the dispatcher's touches and wheel turns into highlights, reports and clicks, and handles
 * a widget's size and drawing. Each touch handler shows the finger to the widgets above before it
 * reports to its own listener, so one of them can call cancelTouch() in the middle; _heldTouch and
 * _heldTouchCancelled carry that state from one handler to the next. Handlers that run callbacks
 * hold a reference to the widget, since a callback may remove it from the scene. Size changes end
 * in onSizeChanged(), and drawing puts the decor first.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventMouse.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/HitTest.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init()
{
    // The decor is not in the children list, so Node does not reach it: visitContent() draws it
    // and the updateDisplayed methods pass opacity and colour on by hand. visitContent() uses it
    // unchecked, so init() must run before the first visit.
    _decor = Node::create();
    _decor->setCascadeOpacityEnabled(true);
    _decor->setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Scale9Sprite* Widget::addPicture(Node* holder)
{
    Scale9Sprite* picture = Scale9Sprite::create();
    picture->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
    holder->addChild(picture);
    return picture;
}

Widget::~Widget()
{
    // The listener's lambdas hold a bare `this`, so it must not stay registered after the widget
    // is gone. There may be no current stage by now, hence the check.
    if (_listener && _listener->isRegistered())
        if (Stage* current = Stage::current()) current->getEventDispatcher().removeEventListener(_listener);
}

// ---------------------------------------------------------------- touch

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerListener();
        return;
    }
    if (_listener && _listener->isRegistered()) eventDispatcher().removeEventListener(_listener);
    // Enabling touch again builds a new listener, which picks up the current swallow setting.
    _listener = nullptr;
    _heldTouch = nullptr;
    setHighlighted(false);
}

void Widget::registerListener()
{
    // Reached from both setTouchEnabled() and onEnter(), so it may run when the listener already
    // exists or is already registered; each step is done only if still needed.
    if (!_listener) {
        _listener = EventListenerTouchOneByOne::create();
        _listener->setSwallowTouches(_swallowTouches);
        _listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        _listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        _listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        _listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        _listener->onMouseScroll = [this](EventMouse* event) { return onMouseScroll(event); };
    }
    if (!_listener->isRegistered())
        eventDispatcher().addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A cleanup (removal from a parent) unregisters the listener; coming back brings it back.
    if (_touchEnabled) registerListener();
}

void Widget::setSwallowTouches(bool swallow)
{
    // Kept even without a listener; registerListener() applies it to the one it makes.
    _swallowTouches = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    return isPointInside(this, worldPoint) && ancestorsEnabledAndClipContains(worldPoint);
}

// Starts at the parent: the widget's own enabled flag is left to the callers of hitTest(). Plain
// nodes are passed over without ending the walk. For a button that sticks out to x = 120 of a
// clipping panel 100 wide, a point at 110 is on the button but fails here.
bool Widget::ancestorsEnabledAndClipContains(const Vec2& worldPoint) const
{
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget) continue;
        if (!widget->isEnabled()) return false;
        if (widget->clipsChildren() && !isPointInside(widget, worldPoint)) return false;
    }
    return true;
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Cleared directly, not through setHighlighted(), so that onPressStateChanged() runs once for
    // both changes.
    if (!enabled) _highlighted = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright)
{
    if (bright == _bright) return;
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) return false;
    const RefPtr<Widget> keepAlive(this);
    // Set before the finger is shown to the widgets above, because cancelTouch() does nothing
    // while no touch is held.
    _heldTouch = touch;
    _heldTouchCancelled = false;
    _touchBeganPosition = _touchMovePosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    return true;
}

bool Widget::onMouseScroll(EventMouse* event)
{
    if (!_enabled || !_touchEnabled || !hitTest(event->getLocation())) return false;
    const RefPtr<Widget> keepAlive(this);
    // The hit test above has already looked at the ancestors, so the climb only asks which widget
    // scrolls, starting with this one.
    for (Node* node = this; node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->scrollByWheel(event->getScroll())) return true;
    }
    return _swallowTouches;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    const RefPtr<Widget> keepAlive(this);
    _touchMovePosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    // Tested after the propagation, which may itself have cancelled the touch. A cancelled finger
    // is still passed up on every move, so the widget that took it over can go on following it.
    if (_heldTouchCancelled) return;
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    const RefPtr<Widget> keepAlive(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Copied before the reset. The state is cleared ahead of the callbacks, so a cancelTouch()
    // from one of them finds no held finger and reports nothing.
    const bool cancelled = _heldTouchCancelled;
    _heldTouch = nullptr;
    _heldTouchCancelled = false;
    if (cancelled) return;
    // Enabled is checked again, as the widget may have been disabled while the finger was down;
    // the release then counts as CANCELED.
    const bool inside = _enabled && hitTest(touch->getLocation());
    setHighlighted(false);
    if (!inside) {
        report(TouchEventType::CANCELED);
        return;
    }
    // The subclass hook runs first, so state it changes is already new when the touch listener and
    // then the click callback run.
    onReleasedInside();
    report(TouchEventType::ENDED);
    if (_clickCallback) _clickCallback(this);
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    const RefPtr<Widget> keepAlive(this);
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    const bool cancelled = _heldTouchCancelled;
    _heldTouch = nullptr;
    _heldTouchCancelled = false;
    // cancelTouch() has already reported CANCELED for this finger; going on would report it twice.
    if (cancelled) return;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

// _heldTouch stays set until the finger is really lifted or taken away; the flag makes a second
// call do nothing, so one finger gives one CANCELED.
void Widget::cancelTouch()
{
    if (!_heldTouch || _heldTouchCancelled) return;
    const RefPtr<Widget> keepAlive(this);
    _heldTouchCancelled = true;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    propagateTouchEvent(type, sender, touch);
}

// Stops at the first widget found; that one's interceptTouchEvent() decides whether the finger
// climbs further. By default it comes back here with the same sender, so a widget in between with
// propagation off ends the climb.
void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!_propagateTouchEvents) return;
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->interceptTouchEvent(type, sender, touch);
            return;
        }
}

void Widget::report(TouchEventType type)
{
    if (_touchCallback) _touchCallback(this, type);
}

// ---------------------------------------------------------------- size

void Widget::setContentSize(const Size& size)
{
    // Remembered even while the widget adapts. Given 200 x 50 over a text of 80 x 20, an adapting
    // widget is 80 x 20, and turning adaptation off makes it 200 x 50.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getAdaptedSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    updateSizeFromContent();
}

void Widget::updateSizeFromContent()
{
    // Calls Node's version because the widget's own would overwrite _customSize with the adapted
    // size.
    Node::setContentSize(_ignoreSize ? getAdaptedSize() : _customSize);
    onSizeChanged();
}

// ---------------------------------------------------------------- look

void Widget::updateDisplayedOpacity(unsigned char parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    // _decor is empty until init() has made it.
    if (_decor) _decor->updateDisplayedOpacity(_displayedOpacity);
}

void Widget::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (_decor) _decor->updateDisplayedColor(_displayedColor);
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!_visible) return;
    visitContent(renderer, parentTransform.concat(getNodeToParentTransform()));
}

void Widget::visitContent(Renderer& renderer, const AffineTransform& transform)
{
    _decor->visit(renderer, transform);
    // The split below relies on sorted children. With z-orders -1, 0 and 2 the order is decor, -1,
    // draw(), 0, 2; `i` carries on from the first loop, so no child is drawn twice.
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i) _children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

} // namespace engine::ui
