/*
 * Runs a scene change as a scene of its own: it holds the old and the new scene and draws the one
 * that is due beneath a coloured curtain, whose opacity a scheduled callback sets from the elapsed
 * time. When the time is up, finish() asks the stage to swap in the new scene, and onExit() then
 * passes the news on to both. cleanup() drops both scenes, so it has to come after onExit().
 */
#include "engine/scene/TransitionFade.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Stage.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!scene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    // Read at creation, so the old scene must already be running by then; null when there is none,
    // which is why later uses check it.
    _outScene = stage().getRunningScene();
    _curtain = LayerColor::create(Color4B{color, 0});
    addChild(_curtain.get(), 1);
    return true;
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    schedule(
        [this](float dt) {
            _elapsed += dt;
            const float half = _duration / 2;
            // With a duration of 2, half is 1: the curtain is 0.5 (opacity 128) at 0.5 s, 1 at 1 s
            // and 0.5 again at 1.5 s. A zero duration skips the division and finishes on the first
            // tick.
            float curtain = 1;
            if (half > 0)
                curtain = isShowingOutScene() ? _elapsed / half : 1.0f - (_elapsed - half) / half;
            _curtain->setOpacity(static_cast<unsigned char>(std::clamp(curtain, 0.0f, 1.0f) * 255 + 0.5f));
            if (_elapsed + 1e-5f >= _duration) finish();
        },
        "transition");
}

bool TransitionFade::isShowingOutScene() const { return !_finished && _elapsed < _duration / 2; }

void TransitionFade::finish()
{
    if (_finished) return;
    _finished = true;
    unschedule("transition");
    stage().replaceScene(_inScene.get());
}

void TransitionFade::onExit()
{
    Scene::onExit();
    if (_outScene) _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionFade::cleanup()
{
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    _outScene = nullptr;
    _inScene = nullptr;
}

Scene* TransitionFade::shownScene() const
{
    return _outScene && isShowingOutScene() ? _outScene.get() : _inScene.get();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // The shown scene is not a child, so it is visited by hand, and first, to let the curtain land
    // on top.
    if (Scene* shown = shownScene()) shown->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

Backdrop TransitionFade::getBackdrop() const
{
    Scene* shown = shownScene();
    Backdrop backdrop = shown ? shown->getBackdrop() : Scene::getBackdrop();
    const float curtain = _curtain->getOpacity() / 255.f;
    const Color4F colour{_curtain->getColor()};
    Color4F& margin = backdrop.colour;
    margin = Color4F{margin.r + (colour.r - margin.r) * curtain, margin.g + (colour.g - margin.g) * curtain,
                     margin.b + (colour.b - margin.b) * curtain, margin.a};
    // The picture fades out with the scene; the margin's colour takes over as it goes.
    if (curtain >= 1) backdrop.picture = nullptr;
    backdrop.brightness *= 1 - curtain;
    return backdrop;
}

} // namespace engine
