#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// A horizontal bar with a ball the finger drags. The percent is always a whole number from 0
// to 100: the ball sits at that share of the bar's width, and the progress bar shows that
// share of its picture from the left. Touching the bar (or the ball) jumps the ball under the
// finger, dragging moves it, clamped at both ends; every change of the percent made by the
// finger reports ON_PERCENTAGE_CHANGED. setPercent does not report. Takes the bar's size.
// Touch is on.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball, TextureResType type = TextureResType::LOCAL);

    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Empty names leave that state with the normal ball.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // The bar, or the ball where it sticks out of the bar.
    bool hitTest(const Vec2& worldPoint) const override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onPressStateChanged() override;
    Size getAdaptedSize() const override { return _bar->getOriginalSize(); }
    void onSizeChanged() override;

private:
    void followFinger(const Vec2& worldPoint);
    void placeBall();

    RefPtr<Scale9Sprite> _bar, _progress, _ballNormal, _ballPressed, _ballDisabled;
    RefPtr<Node> _progressClip; // as wide as the share of the bar the percent fills
    RefPtr<Node> _ball;         // holds the three ball pictures
    int _percent = 0;
    EventCallback _eventCallback;
};

} // namespace engine::ui
