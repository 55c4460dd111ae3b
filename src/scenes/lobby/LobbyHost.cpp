/*
 * Translates a widget's touch events into the optional callbacks of a ButtonTouch, adding ripples
 * and the click sound. The listener keeps pointers to the host and the button, so the host must
 * live as long as the button can be touched.
 */
#include "scenes/lobby/LobbyHost.h"

#include "audio/AudioManager.h"

#include "engine/ui/Widget.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// A pressed button's ripple is this wide.
constexpr float kButtonRippleRadius = 20;

} // namespace

void LobbyHost::addButtonTouch(engine::ui::Widget* button, ButtonTouch touch)
{
    button->addTouchEventListener([this, button, touch = std::move(touch)](engine::Ref*, TouchType type) {
        switch (type) {
        case TouchType::BEGAN:
            if (touch.press) touch.press();
            // The zero vector stands for the button's anchor point, so the ripple starts there and
            // not under the finger.
            if (touch.ripples) ripple(button->convertToWorldSpaceAR(engine::Vec2::ZERO), kButtonRippleRadius);
            break;
        case TouchType::MOVED:
            if (touch.ripplesOnMove) ripple(button->getTouchMovePosition(), kButtonRippleRadius);
            break;
        case TouchType::CANCELED:
            if (touch.release) touch.release();
            break;
        case TouchType::ENDED:
            // The pressed look is undone before the action runs, and the click sounds even when
            // there is no action.
            if (touch.release) touch.release();
            AudioManager::getInstance()->playSound(SoundName::CLICK);
            if (touch.action) touch.action();
            break;
        }
    });
}
