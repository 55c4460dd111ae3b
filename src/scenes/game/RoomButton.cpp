/*
 * Gives a button its touch feedback and its tap: one listener shrinks the button on press and
 * restores it on cancel or release, and a release alone also plays the click and runs the action.
 */
#include "scenes/game/RoomButton.h"

#include "audio/AudioManager.h"

#include "engine/action/ScaleActions.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 0.9f;

} // namespace

void addRoomButtonTouch(engine::ui::Button* button, std::function<void()> action)
{
    using Type = engine::ui::Widget::TouchEventType;
    button->addTouchEventListener([button, action = std::move(action)](engine::Ref*, Type type) {
        switch (type) {
        case Type::BEGAN: button->runAction(engine::ScaleTo::create(kPressSeconds, kPressedScale)); break;
        case Type::CANCELED: button->runAction(engine::ScaleTo::create(kPressSeconds, 1)); break;
        case Type::ENDED:
            button->runAction(engine::ScaleTo::create(kPressSeconds, 1));
            AudioManager::getInstance()->playSound(SoundName::CLICK);
            // An empty action is allowed: the button still moves and clicks.
            if (action) action();
            break;
        case Type::MOVED: break;
        }
    });
}
