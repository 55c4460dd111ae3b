/*
 * Shows one short message at a time through static pointers to the current scene's layer, box and
 * label. initToast builds them and hangs the layer under the scene's node; toast() then fits the
 * box to the text and restarts its fade. When the layer exits, its callback clears the pointers,
 * and toast() stops after the trace record until initToast runs again.
 */
#include "ui/Toast.h"

#include "trace/Trace.h"
#include "utils/Utils.h"

#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

engine::Layer* Toast::layerToast = nullptr;
engine::ui::Button* Toast::buttonToast = nullptr;
engine::Label* Toast::labelToast = nullptr;

Toast* Toast::getInstance()
{
    static Toast* instance = new Toast();
    return instance;
}

void Toast::initLayerToast()
{
    engine::Layer* layer = engine::Layer::create();
    layer->setCascadeOpacityEnabled(true);
    // The pointers follow the layer: once its scene has gone, toasts wait for the next one.
    layer->setOnExitCallback([layer] {
        // A new scene may build its layer before the old one exits. The late exit of the old layer
        // must then leave the new pointers alone.
        if (layerToast != layer) return;
        layerToast = nullptr;
        buttonToast = nullptr;
        labelToast = nullptr;
    });

    engine::ui::Button* box = engine::ui::Button::create(kBoxImage, kBoxImage, kBoxImage);
    box->setScale9Enabled(true);
    box->setCapInsets(engine::Rect{11, 0, 11, 22});
    box->setTouchEnabled(false);
    box->setCascadeOpacityEnabled(true);
    box->setVisible(false);

    engine::Label* label = engine::Label::createWithTTF("", kFont, kFontSize);
    label->setTextColor(engine::Color4B::WHITE);
    label->setDimensions(label->getContentSize().width + 22, 22);
    label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(label);
    layer->addChild(box);

    layerToast = layer;
    buttonToast = box;
    labelToast = label;
}

void Toast::initToast(engine::Node* parent, int z)
{
    initLayerToast();
    parent->addChild(layerToast, z);
    // The height is that of the still empty box. toast() changes the box's size later but not this
    // position.
    buttonToast->setPosition(parent->getContentSize().width * 0.5f, buttonToast->getContentSize().height + 50);
}

void Toast::toast(const std::string& text)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    fields.AddMember("text", rapidjson::Value(text.c_str(), fields.GetAllocator()), fields.GetAllocator());
    Trace::write("toast", fields);
    if (!layerToast) return;

    labelToast->setString(text);
    const engine::Size line = Utils::sizeWithFont(text, kFont, kFontSize);
    if (line.width > kMaxTextWidth) {
        // The division keeps its fraction, so a text 900 points wide and 30 high gets (1.5 + 1) *
        // 30 = 75 points of height.
        labelToast->setDimensions(kMaxTextWidth, (line.width / kMaxTextWidth + 1) * line.height);
    } else {
        labelToast->setDimensions(line.width, line.height);
    }
    labelToast->setAlignment(engine::TextHAlignment::CENTER);
    labelToast->setAnchorPoint({0.5f, 0.5f});

    const engine::Size textSize = labelToast->getContentSize();
    buttonToast->setContentSize({textSize.width + 20, textSize.height + 10});
    labelToast->setPosition(buttonToast->getContentSize().width / 2, buttonToast->getContentSize().height / 2);

    engine::ui::Button* box = buttonToast;
    engine::Label* label = labelToast;
    // Ends the previous message's sequence first; otherwise its last step would hide the box while
    // the new text is showing.
    box->stopAllActions();
    box->runAction(engine::Sequence::create(
        engine::CallFunc::create([box, label] {
            box->setVisible(true);
            label->setVisible(true);
        }),
        engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kHoldSeconds),
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([box, label] {
            box->setVisible(false);
            label->setVisible(false);
        })));
}
