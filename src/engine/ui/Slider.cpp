/*
 * Turns a finger position into a whole percent and shows it with a ball and a clipped progress
 * picture. Touches pass through followFinger, which calls setPercent and then the listener, while
 * a call to setPercent from outside only stores the value and places the ball. Size changes
 * stretch both bar pictures and end in placeBall too, so the ball and the clip follow from the
 * stored percent and the current size.
 */
#include "engine/ui/Slider.h"

#include "engine/event/Touch.h"
#include "engine/ui/ClipBox.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider* Slider::create() { return createAutoreleased<Slider>(); }

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type)
{
    Slider* slider = create();
    slider->loadBarTexture(bar, type);
    slider->loadSlidBallTextures(ball, "", "", type);
    return slider;
}

bool Slider::init()
{
    Widget::init();
    _bar = addPicture(decor());
    _progressClip = BoxClipNode::create();
    _ball = Node::create();
    // Cascading carries the slider's opacity and colour through these plain nodes to the pictures
    // inside them.
    for (Node* holder : {_progressClip.get(), _ball.get()}) {
        holder->setCascadeOpacityEnabled(true);
        holder->setCascadeColorEnabled(true);
        decor()->addChild(holder);
    }
    // placeBall sets the ball's centre, so at 0 and 100 percent half of it sticks out past the
    // bar.
    _ball->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _progress = addPicture(_progressClip);
    for (RefPtr<Scale9Sprite>* ball : {&_ballNormal, &_ballPressed, &_ballDisabled}) *ball = addPicture(_ball);
    _ignoreSize = true;
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type)
{
    _bar->setPicture(name, type);
    if (_ignoreSize) _customSize = getAdaptedSize();
    updateSizeFromContent();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type)
{
    _progress->setPicture(name, type);
    // The slider's size does not depend on this picture, so the layout is run directly to stretch
    // the new picture to the bar.
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type)
{
    const std::pair<Scale9Sprite*, const std::string*> pictures[] = {
        {_ballNormal.get(), &normal}, {_ballPressed.get(), &pressed}, {_ballDisabled.get(), &disabled}};
    for (const auto& [renderer, name] : pictures) renderer->setPicture(*name, type);
    const Size ball = _ballNormal->getOriginalSize();
    // The normal picture alone sets the ball's box, which hitTest uses; the other states are
    // centred on it at their own sizes.
    _ball->setContentSize(ball);
    for (Scale9Sprite* renderer : {_ballNormal.get(), _ballPressed.get(), _ballDisabled.get()}) {
        renderer->setContentSize(renderer->getOriginalSize());
        renderer->setPosition(ball.width / 2, ball.height / 2);
    }
    // A newly loaded picture may be the right one for the current state, so the choice is made
    // again.
    onPressStateChanged();
}

void Slider::setPercent(int percent)
{
    _percent = std::clamp(percent, 0, 100);
    placeBall();
}

void Slider::onSizeChanged()
{
    const Size& size = getContentSize();
    // The progress picture gets the full bar size as well; the clip hides the part beyond the
    // percent, so the picture is cut off rather than squeezed.
    for (Scale9Sprite* bar : {_bar.get(), _progress.get()}) {
        bar->setContentSize(size);
        bar->setPosition(size.width / 2, size.height / 2);
    }
    placeBall();
}

void Slider::placeBall()
{
    const Size& size = getContentSize();
    // At 30 percent of a 200 wide bar the clip is 60 wide and the ball's centre is at 60.
    const float x = size.width * static_cast<float>(_percent) / 100;
    _progressClip->setContentSize(Size{x, size.height});
    _ball->setPosition(x, size.height / 2);
}

bool Slider::hitTest(const Vec2& worldPoint) const
{
    if (Widget::hitTest(worldPoint)) return true;
    // The ball is drawn by the slider, so its box is in the slider's space.
    return _ball->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint)) &&
           ancestorsEnabledAndClipContains(worldPoint);
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event)) return false;
    followFinger(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    // A held touch that has been cancelled, as when a scroll view takes the finger, no longer
    // moves the ball.
    if (_heldTouch && !_heldTouchCancelled) followFinger(touch->getLocation());
}

void Slider::followFinger(const Vec2& worldPoint)
{
    const float width = getContentSize().width;
    // Guards the division below while the slider has no width.
    if (width <= 0) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // On a 400 wide bar a finger at 101 gives 25.25, rounded to 25, and the ball settles at 100.
    // Positions beyond the bar are clamped to its ends.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    // Finger movement within the same percent is not reported.
    if (percent == _percent) return;
    setPercent(percent);
    if (_eventCallback) _eventCallback(this, EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onPressStateChanged()
{
    // Disabled wins over pressed, and a state without a picture falls back to the normal ball.
    const bool disabled = !_enabled || !_bright;
    Scale9Sprite* shown = _ballNormal.get();
    if (disabled && _ballDisabled->getSpriteFrame()) shown = _ballDisabled.get();
    else if (!disabled && _highlighted && _ballPressed->getSpriteFrame()) shown = _ballPressed.get();
    for (Scale9Sprite* ball : {_ballNormal.get(), _ballPressed.get(), _ballDisabled.get()}) ball->setVisible(ball == shown);
}

} // namespace engine::ui
