#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Replaces the running scene through a colour: the old scene fades out during the first half,
// the new one fades in during the second. The new scene enters at the start (its updates run
// while hidden, as with any transition); the old scene exits and is cleaned up at the end,
// when the new one is told its entrance has finished.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return _inScene.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // The shown scene's, going through the curtain's colour with it.
    Backdrop getBackdrop() const override;

protected:
    TransitionFade() = default;
    ~TransitionFade() override;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void finish();
    // The old scene shows until the curtain is fully drawn, the new one after.
    bool isShowingOutScene() const;
    Scene* shownScene() const;

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    RefPtr<LayerColor> _curtain;
    float _duration = 0;
    float _elapsed = 0;
    bool _finished = false;
};

} // namespace engine
