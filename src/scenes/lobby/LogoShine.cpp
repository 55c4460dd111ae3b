/*
 * Builds the title group at the top of the lobby and hands back pointers to its nodes. The clip
 * node goes on the given layer and holds the title and the spark in coordinates whose origin is
 * the title's middle. The spark then runs an endless sweep by itself, so nothing needs calling
 * after build.
 */
#include "scenes/lobby/LogoShine.h"

#include "objects/RandomUnit.h"

#include "engine/Director.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kTitle = "res/cross/n_menu_chac.png";
constexpr const char* kSpark = "spark.png";
constexpr const char* kMascot = "res/cross/fish.png";
constexpr float kSweepSeconds = 0.8f;
// Each rest lasts this long plus up to kRestSpread more, drawn once for good.
constexpr float kRestSeconds = 8;
constexpr float kRestSpread = 2;

} // namespace

LogoShine LogoShine::build(engine::Node* layer)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float scale = window.height / 1280;
    LogoShine logo;

    // The stencil marks the letters; a copy of the title inside shows them, the spark crosses them.
    engine::Sprite* stencil = engine::Sprite::create(kTitle);
    const engine::Size size = stencil->getContentSize();
    logo.clip = engine::ClippingNode::create(stencil);
    logo.clip->setAlphaThreshold(0);
    logo.clip->setContentSize(size);
    logo.clip->setPosition(window.width / 2, window.height - size.height / 2);
    logo.clip->setScale(scale);
    layer->addChild(logo.clip);

    logo.title = engine::Sprite::create(kTitle);
    logo.clip->addChild(logo.title);

    logo.spark = engine::Sprite::create(kSpark);
    // The first sweep starts half a window left of the title's middle; later ones run between plus
    // and minus one title width.
    logo.spark->setPosition(-window.width / 2, 0);
    logo.clip->addChild(logo.spark);
    const float firstRest = kRestSeconds + kRestSpread * randomUnit();
    const float secondRest = kRestSeconds + kRestSpread * randomUnit();
    // Stops lie a full title width from the middle, while the letters end at half of it. One loop
    // takes 2 x 0.8 s plus two rests, so 17.6 to 21.6 s.
    logo.spark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kSweepSeconds, engine::Vec2{size.width, 0}), engine::DelayTime::create(firstRest),
        engine::MoveTo::create(kSweepSeconds, engine::Vec2{-size.width, 0}), engine::DelayTime::create(secondRest))));

    logo.mascot = engine::Sprite::create(kMascot);
    logo.mascot->setAnchorPoint({0.5f, 1});
    // With its anchor at the top middle, the mascot hangs from the scaled title's lower edge.
    logo.mascot->setPosition(window.width / 2, logo.clip->getPositionY() - size.height / 2 * scale);
    logo.mascot->setScale(scale);
    layer->addChild(logo.mascot);
    return logo;
}
