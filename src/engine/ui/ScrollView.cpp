/*
 * Turns finger drags, wheel notches and scroll calls into positions of one inner container, which
 * are zero or negative while inside the ends. Touches on the view itself and those passed on by
 * children meet in handleDrag, which moves the content through dragBy and hands the final speed to
 * onDragReleased. From there update carries the motion on, frame by frame, as an auto scroll or a
 * glide, and fades the scroll bar when neither runs. The container is made in init, so nearly
 * everything else here needs init to have run.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Scheduler.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Only the last moments of a drag say how fast the finger left.
constexpr double kVelocityWindow = 0.1;
// Speeds in points per second.
constexpr float kMinGlideSpeed = 50;
constexpr float kStopGlideSpeed = 10;
// Share of the glide speed left after one second.
constexpr float kGlideDecayPerSecond = 0.05f;
constexpr float kSpringSeconds = 0.3f;
constexpr float kScrollBarWidth = 4;
constexpr float kScrollBarMargin = 3;
constexpr float kScrollBarMinLength = 20;
constexpr float kScrollBarFadeSeconds = 0.5f;

bool scrollsVertically(ScrollView::Direction d)
{
    return d == ScrollView::Direction::VERTICAL || d == ScrollView::Direction::BOTH;
}
bool scrollsHorizontally(ScrollView::Direction d)
{
    return d == ScrollView::Direction::HORIZONTAL || d == ScrollView::Direction::BOTH;
}

} // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init()
{
    Layout::init();
    _inner = Layout::create();
    // The base version is named on purpose: this class's own addChild forwards to _inner and would
    // add the container to itself.
    Layout::addChild(_inner, 0, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // A cleanup (removal from a parent) drops the update; coming back brings it back.
    if (!scheduler().isUpdateScheduled(this)) scheduleUpdate();
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) { _inner->removeChild(child, cleanup); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

// ---------------------------------------------------------------- geometry

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // A size change can arrive before init has made the container.
    if (!_inner) return;
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // The container only grows here; one already larger than the view keeps its size.
    _inner->setContentSize(Size{std::max(inner.width, view.width), std::max(inner.height, view.height)});
    // The lowest y lines up the top edges: a view 200 high with content 500 high gives y = -300,
    // and -300 + 500 = 200. Any earlier scroll position is given up.
    _inner->setPosition(0, getMinPosition().y);
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    // The top edge stays where it is on the screen.
    const float top = _inner->getPositionY() + _inner->getContentSize().height;
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    _inner->setContentSize(fitted);
    // With the top at 200, growing from 500 to 800 moves y from -300 to -600, so the growth
    // appears below. The clamp matters when shrinking, where the kept top could leave a gap at the
    // bottom.
    _inner->setPosition(clampToEnds(Vec2{_inner->getPositionX(), top - fitted.height}));
}

Vec2 ScrollView::getMinPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // Capping at zero also keeps the lower bound from exceeding the upper one in clampToEnds,
    // which std::clamp requires.
    return Vec2{std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampToEnds(const Vec2& position) const
{
    const Vec2 low = getMinPosition();
    return Vec2{std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerTo(clampToEnds(position)); }

// Does not clamp, because bouncing needs positions past the ends; callers that must stay inside
// clamp first. A real move makes the scroll bar fully visible again, while an unchanged position
// leaves its fading alone.
void ScrollView::moveInnerTo(const Vec2& position)
{
    if (position == _inner->getPosition()) return;
    _inner->setPosition(position);
    _scrollBarOpacity = 1;
}

// ---------------------------------------------------------------- scroll functions

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
void ScrollView::scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
void ScrollView::scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    const float share = std::clamp(percent, 0.f, 100.f) / 100;
    // Vertical percent runs against y: with a lowest y of -300, 0 gives -300 (top), 25 gives -225
    // and 100 gives 0 (bottom). The other axis keeps its present position.
    startAutoScroll(Vec2{_inner->getPositionX(), getMinPosition().y * (1 - share)}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    const float share = std::clamp(percent, 0.f, 100.f) / 100;
    // Here percent and position run the same way: with a lowest x of -300, 25 gives -75.
    startAutoScroll(Vec2{getMinPosition().x * share, _inner->getPositionY()}, seconds, attenuated);
}

// Replaces any glide or auto scroll in progress, without calling onAutoScrollFinished for the one
// replaced. The target is taken as given, so callers supply one inside the ends.
void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated)
{
    _gliding = false;
    // Finishing at once also keeps update from dividing by a zero duration.
    if (seconds <= 0) {
        _autoScrolling = false;
        moveInnerTo(target);
        onAutoScrollFinished();
        return;
    }
    _autoScrolling = true;
    _autoStart = _inner->getPosition();
    _autoTarget = target;
    _autoSeconds = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
}

void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    _gliding = false;
}

void ScrollView::update(float dt)
{
    // This clock also stamps the drag samples, so finger moves between two updates share the same
    // time.
    _clock += dt;
    if (_autoScrolling) {
        _autoElapsed += dt;
        const float t = std::min(1.f, _autoElapsed / _autoSeconds);
        // The cubic curve covers most of the way early: at half the time, 1 - 0.125 = 0.875 of the
        // distance is done.
        const float eased = _autoAttenuated ? 1 - std::pow(1 - t, 3.f) : t;
        moveInnerTo(_autoStart + (_autoTarget - _autoStart) * eased);
        if (t >= 1) {
            // Cleared before the hook, so that an override can start another scroll without it
            // being switched off here.
            _autoScrolling = false;
            onAutoScrollFinished();
        }
    } else if (_gliding) {
        const Vec2 wanted = _inner->getPosition() + _glideVelocity * dt;
        const Vec2 inside = clampToEnds(wanted);
        // Raising to the power dt makes the slowdown independent of the frame rate: half a second
        // leaves about 22% of the speed, however many frames it took.
        _glideVelocity *= std::pow(kGlideDecayPerSecond, dt);
        if (!(inside == wanted)) {
            // Hit an end: stop there, or overshoot a little and spring back.
            _gliding = false;
            if (_bounce) {
                // The overshoot must come first, because startAutoScroll takes the current
                // position as the start of the spring.
                moveInnerTo(wanted);
                startAutoScroll(inside, kSpringSeconds, true);
            } else {
                moveInnerTo(inside);
            }
        } else {
            moveInnerTo(wanted);
            if (_glideVelocity.length() < kStopGlideSpeed) _gliding = false;
        }
    } else if (!_dragging && _scrollBarOpacity > 0) {
        _scrollBarOpacity = std::max(0.f, _scrollBarOpacity - dt / kScrollBarFadeSeconds);
    }
}

// ---------------------------------------------------------------- fingers

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Layout::onTouchBegan(touch, event)) return false;
    handleDrag(TouchEventType::BEGAN, touch, this);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    if (_heldTouch && !_heldTouchCancelled) handleDrag(TouchEventType::MOVED, touch, this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    // Read before the base handles the touch, since these fields may no longer describe it
    // afterwards.
    const bool mine = _heldTouch && !_heldTouchCancelled;
    Layout::onTouchEnded(touch, event);
    if (mine) handleDrag(TouchEventType::ENDED, touch, this);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    const bool mine = _heldTouch && !_heldTouchCancelled;
    Layout::onTouchCancelled(touch, event);
    if (mine) handleDrag(TouchEventType::CANCELED, touch, this);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // This view judges the finger before passing the event on, so of two nested views the inner
    // one gets the first chance to start a drag.
    if (isTouchEnabled() && _enabled && _direction != Direction::NONE) handleDrag(type, touch, sender);
    // A finger this view has not taken may still be taken by a view further out.
    if (!_dragging) Layout::interceptTouchEvent(type, sender, touch);
}

// Losing the finger in mid-drag counts as a release at zero speed: content past an end still
// springs back, but nothing glides.
void ScrollView::cancelTouch()
{
    Layout::cancelTouch();
    _trackedTouch = nullptr;
    if (!_dragging) return;
    _dragging = false;
    onDragReleased(Vec2::ZERO);
}

Vec2 ScrollView::wheelAlongView(const Vec2& notches) const
{
    const bool across = scrollsHorizontally(_direction), up = scrollsVertically(_direction);
    Vec2 along{across ? notches.x : 0, up ? notches.y : 0};
    // A wheel without a sideways axis still scrolls a row: turning it down goes right.
    if (across && !up && notches.x == 0) along.x = -notches.y;
    return along;
}

bool ScrollView::scrollByWheel(const Vec2& notches)
{
    if (!isTouchEnabled() || _dragging) return false;
    // Up shows what is above (the content goes down), right what is to the right.
    const Vec2 target = clampToEnds(_inner->getPosition() - wheelAlongView(notches) * kWheelStep);
    // Tested before stopAutoScroll, so a wheel event that cannot move the content leaves a running
    // scroll undisturbed.
    if (target == _inner->getPosition()) return false;
    stopAutoScroll();
    moveInnerTo(target);
    return true;
}

// Follows one finger from BEGAN to its end; sender is this view for its own touches, otherwise the
// child that was touched. BEGAN also halts moving content under the finger, and later events of
// other touches are ignored.
void ScrollView::handleDrag(TouchEventType type, Touch* touch, Widget* sender)
{
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (type == TouchEventType::BEGAN) {
        stopAutoScroll();
        _trackedTouch = touch;
        _dragging = false;
        _dragStart = _dragLast = point;
        _samples.clear();
        return;
    }
    if (touch != _trackedTouch) return;
    if (type == TouchEventType::MOVED) {
        if (!_dragging) {
            if (!passesThreshold(point - _dragStart)) return;
            _dragging = true;
            // Restarting from this point keeps the content from jumping by the distance spent on
            // the threshold: a finger going from 100 to 112 starts the drag, and only the next
            // step to 115 moves the content, by 3.
            _dragLast = point;
            if (sender != this) sender->cancelTouch();
            return;
        }
        const Vec2 delta = point - _dragLast;
        _dragLast = point;
        dragBy(delta);
        _samples.push_back({_clock, delta});
        while (_samples.size() > 1 && _clock - _samples.front().time > kVelocityWindow) _samples.pop_front();
        return;
    }
    // Lifted or cancelled.
    _trackedTouch = nullptr;
    if (!_dragging) return;
    // Set before onDragReleased, so that the handler and anything it calls see the drag as over.
    _dragging = false;
    Vec2 velocity;
    // The span runs up to the release, so resting before lifting lowers the speed: 30 points
    // followed by a full second of stillness give about 30 points per second, too slow to glide. A
    // zero span leaves the velocity at zero and avoids a division by zero.
    const double span = _samples.empty() ? 0 : _clock - _samples.front().time;
    if (span > 0) {
        for (const Sample& sample : _samples) velocity += sample.delta;
        velocity = velocity / static_cast<float>(span);
    }
    _samples.clear();
    onDragReleased(velocity);
}

bool ScrollView::passesThreshold(const Vec2& offset) const
{
    switch (_direction) {
    case Direction::VERTICAL: return std::abs(offset.y) > kDragThreshold;
    case Direction::HORIZONTAL: return std::abs(offset.x) > kDragThreshold;
    case Direction::BOTH: return offset.length() > kDragThreshold;
    case Direction::NONE: break;
    }
    return false;
}

void ScrollView::dragBy(Vec2 delta)
{
    if (!scrollsHorizontally(_direction)) delta.x = 0;
    if (!scrollsVertically(_direction)) delta.y = 0;
    const Vec2 current = _inner->getPosition();
    Vec2 wanted = current + delta;
    if (_bounce) {
        // Past an end the content lags behind the finger.
        const Vec2 inside = clampToEnds(wanted);
        // The whole step is halved once it would cross the end: from x = -4, a delta of 10 would
        // reach 6, so x becomes -4 + 5 = 1. Each axis is treated on its own.
        if (wanted.x != inside.x) wanted.x = current.x + delta.x / 2;
        if (wanted.y != inside.y) wanted.y = current.y + delta.y / 2;
        moveInnerTo(wanted);
    } else {
        moveInnerTo(clampToEnds(wanted));
    }
}

void ScrollView::onDragReleased(const Vec2& velocity)
{
    // Content already past an end springs back and the finger's speed is dropped; a glide starts
    // only from inside.
    const Vec2 inside = clampToEnds(_inner->getPosition());
    if (!(inside == _inner->getPosition())) {
        startAutoScroll(inside, kSpringSeconds, true);
        return;
    }
    Vec2 glide = velocity;
    if (!scrollsHorizontally(_direction)) glide.x = 0;
    if (!scrollsVertically(_direction)) glide.y = 0;
    if (_inertia && glide.length() > kMinGlideSpeed) {
        _gliding = true;
        _glideVelocity = glide;
    }
}

// ---------------------------------------------------------------- drawing

void ScrollView::visitContent(Renderer& renderer, const AffineTransform& transform)
{
    Layout::visitContent(renderer, transform);
    // Drawn after the content, so the bar lies on top of it.
    if (_scrollBarEnabled && _scrollBarOpacity > 0) drawScrollBar(renderer, transform);
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& transform) const
{
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    const Vec2 low = getMinPosition();
    const Vec2 position = _inner->getPosition();
    const auto alpha = static_cast<unsigned char>(128 * _scrollBarOpacity * getDisplayedOpacity() / 255);
    // The blend mode expects colours already multiplied by alpha: at full visibility alpha is 128,
    // and the red part becomes 52 * 128 / 255 = 26.
    const Color4B color{static_cast<unsigned char>(52 * alpha / 255), static_cast<unsigned char>(65 * alpha / 255),
                        static_cast<unsigned char>(87 * alpha / 255), alpha};
    std::vector<Quad> bars;
    auto addBar = [&](const Rect& r) {
        Quad quad;
        quad.tl.position = transform.apply(Vec2{r.getMinX(), r.getMaxY()});
        quad.bl.position = transform.apply(Vec2{r.getMinX(), r.getMinY()});
        quad.tr.position = transform.apply(Vec2{r.getMaxX(), r.getMaxY()});
        quad.br.position = transform.apply(Vec2{r.getMaxX(), r.getMinY()});
        quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color = color;
        bars.push_back(quad);
    };
    // Content larger than the view also means low.y is below zero, so the division below is sound.
    if (scrollsVertically(_direction) && inner.height > view.height) {
        // The bar takes the share of the view that the view takes of the content: 200 of 800 gives
        // 50 points. Content 4000 high would give 10, which the minimum raises to 20.
        const float length = std::max(kScrollBarMinLength, view.height * view.height / inner.height);
        // 0 at the top and 1 at the bottom; the clamp holds the bar at its end while the content
        // overshoots.
        const float fromTop = std::clamp((position.y - low.y) / -low.y, 0.f, 1.f);
        const float bottom = view.height - length - fromTop * (view.height - length);
        addBar(Rect{view.width - kScrollBarMargin - kScrollBarWidth, bottom, kScrollBarWidth, length});
    }
    if (scrollsHorizontally(_direction) && inner.width > view.width) {
        const float length = std::max(kScrollBarMinLength, view.width * view.width / inner.width);
        // Both values are zero or negative inside the ends, so the quotient runs from 0 at the
        // left to 1 at the right.
        const float fromLeft = std::clamp(position.x / low.x, 0.f, 1.f);
        addBar(Rect{fromLeft * (view.width - length), kScrollBarMargin, length, kScrollBarWidth});
    }
    if (!bars.empty()) renderer.drawQuads(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, bars.data(), bars.size());
}

} // namespace engine::ui
