/*
 * Adds three light sprites behind a heading and sets two of them turning in opposite directions.
 */
#include "ui/HeadingLights.h"

#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kTurnSeconds = 0.5f;
constexpr float kTurnDegrees = 20;

} // namespace

void addHeadingLights(engine::Node* heading, const engine::Vec2& centre)
{
    const float turns[] = {0, kTurnDegrees, -kTurnDegrees};
    const char* pictures[] = {"light_1.png", "light_2.png", "light_3.png"};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* light = engine::Sprite::createWithSpriteFrameName(pictures[i]);
        light->setCascadeOpacityEnabled(true);
        light->setPosition(centre);
        // RotateBy is relative, so each repeat goes on from the last angle: 20 degrees per 0.5 s
        // makes a full turn in 9 s.
        if (turns[i] != 0) light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, turns[i])));
        heading->addChild(light, -1);
    }
}
