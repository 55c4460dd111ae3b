/*
 * Builds the login scene's form parts so that touch and keyboard behave alike. Touch releases,
 * Enter and the back key all end in the same click helper, which plays the sound and then runs the
 * caller's action. addPanel lays out the frame, and its result is where callers hang the boxes and
 * buttons made by the other functions. No state is kept here: nodes belong to their parents, and
 * actions live in the listeners.
 */
#include "scenes/login/FormWidgets.h"

#include "audio/AudioManager.h"
#include "audio/SoundName.h"

#include "engine/Director.h"
#include "engine/action/ScaleActions.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/FormKeys.h"

using namespace engine;

namespace {

// Marks the press animation, so that a new one replaces it without stopping other actions on the
// same node.
constexpr int kPressActionTag = 0x5ca1e;
constexpr const char* kBoxFrame = "frame_button.png";
const Size kBoxSize{440, 64};
constexpr const char* kPanelFrame = "frame_caidat.png";
constexpr float kTitleBelowTop = 55;
constexpr float kInnerBelowTop = 50;
constexpr const char* kCancelFrame = "button_cancell.png";
constexpr float kFormButtonSpread = 123; // either side of the panel's centre line
constexpr float kFormButtonY = 62;       // above the panel's bottom edge

void click(const std::function<void()>& action)
{
    AudioManager::getInstance()->playSound(SoundName::CLICK);
    // Calling an empty std::function throws, so a button without an action just plays the sound.
    if (action) action();
}

void scaleTo(Node* node, float scale)
{
    // A quick tap can release before the shrinking has ended. Without this stop, both scalings
    // would run at once and pull the node's size in two directions.
    node->stopActionByTag(kPressActionTag);
    ScaleTo* action = ScaleTo::create(FormWidgets::kPressSeconds, scale);
    action->setTag(kPressActionTag);
    node->runAction(action);
}

} // namespace

// The button's present scale is not changed here, so a caller whose restScale isn't 1 sets that
// scale first. The targets are absolute, so repeated presses don't add up: 0.7 goes to 0.63 and
// back to 0.7 each time.
void FormWidgets::scaleOnPress(ui::Button* button, float pressedScale, float restScale, std::function<void()> onRelease)
{
    button->addTouchEventListener(
        [button, pressedScale, restScale, onRelease = std::move(onRelease)](Ref*, ui::Widget::TouchEventType type) {
            switch (type) {
            case ui::Widget::TouchEventType::BEGAN:
                scaleTo(button, pressedScale);
                break;
            case ui::Widget::TouchEventType::ENDED:
                scaleTo(button, restScale);
                click(onRelease);
                break;
            case ui::Widget::TouchEventType::CANCELED:
                // A cancelled touch restores the size but makes no click and runs no action.
                scaleTo(button, restScale);
                break;
            case ui::Widget::TouchEventType::MOVED:
                break;
            }
        });
}

ui::Button* FormWidgets::addButton(Node* parent, const std::string& frame, const Vec2& position,
                                   std::function<void()> onRelease)
{
    // Only the normal picture is given; the pressed look comes from the scaling alone.
    ui::Button* button = ui::Button::create(frame, "", "", ui::TextureResType::PLIST);
    button->setPosition(position);
    scaleOnPress(button, kPressedScale, 1, std::move(onRelease));
    parent->addChild(button);
    return button;
}

ui::EditBox* FormWidgets::addEditBox(Node* parent, const std::string& name, const Vec2& position,
                                     const std::string& placeholder, ui::EditBox::InputFlag flag)
{
    ui::EditBox* box = ui::EditBox::create(kBoxSize, kBoxFrame, ui::TextureResType::PLIST);
    box->setName(name);
    box->setPosition(position);
    box->setFont(kFont, kFontSize);
    box->setFontColor(Color3B::WHITE);
    box->setPlaceholderFont(kFont, kFontSize);
    box->setPlaceholderFontColor(Color3B::GRAY);
    box->setPlaceHolder(placeholder);
    box->setMaxLength(kMaxInputLength);
    box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(flag);
    parent->addChild(box);
    return box;
}

void FormWidgets::addFormButtons(Sprite* panel, const std::string& prefix, const std::string& confirmFrame,
                                 std::function<void()> onCancel, std::function<void()> onConfirm,
                                 std::vector<ui::EditBox*> boxes)
{
    const float centre = panel->getContentSize().width * 0.5f;
    // Both actions are passed on as copies, because the key handlers below need them as well. On a
    // panel 600 wide the buttons are centred at 300 - 123 = 177 and 300 + 123 = 423.
    addButton(panel, kCancelFrame, Vec2{centre - kFormButtonSpread, kFormButtonY}, onCancel)->setName(prefix + "_cancel");
    addButton(panel, confirmFrame, Vec2{centre + kFormButtonSpread, kFormButtonY}, onConfirm)
        ->setName(prefix + "_submit");
    // Enter goes through click, so it sounds just like a touch on the confirm button.
    ui::addFormKeys(panel, std::move(boxes), [onConfirm] { click(onConfirm); });
    // The listener is tied to the panel's place in the scene graph, so it lives no longer than the
    // panel does.
    Stage::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerBack::create([onCancel] {
        click(onCancel);
        return true;
    }),
                                                                                  panel);
}

FormWidgets::Panel FormWidgets::addPanel(Node* layer, const std::string& titleFrame, const std::string& innerFrame)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* panel = Sprite::createWithSpriteFrameName(kPanelFrame);
    panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    layer->addChild(panel);
    const Size size = panel->getContentSize();

    Sprite* inner = Sprite::createWithSpriteFrameName(innerFrame);
    // Turns a top-edge distance into a centre position: with a panel 500 high and an inner frame
    // 300 high, the centre is at 500 - 50 - 150 = 300 and the top edge at 450.
    inner->setPosition(size.width * 0.5f, size.height - kInnerBelowTop - inner->getContentSize().height * 0.5f);
    panel->addChild(inner);

    // Added after the inner frame at the same z-order, so the title is drawn over it where the two
    // overlap.
    Sprite* title = Sprite::createWithSpriteFrameName(titleFrame);
    title->setPosition(size.width * 0.5f, size.height - kTitleBelowTop);
    panel->addChild(title);
    return {panel, inner};
}
