/*
 * Builds the shared opening and closing motions, each a fade and an eased scale running in
 * parallel.
 */
#include "ui/PanelMotion.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kOpeningScale = 0.4f;
constexpr float kOpenFadeSeconds = 0.3f;
constexpr float kOpenScaleSeconds = 0.25f;
constexpr float kCloseFadeSeconds = 0.25f;
constexpr float kCloseScaleSeconds = 0.3f;
} // namespace

void playPanelOpening(engine::Node* panel, float scale)
{
    // A closing still running would otherwise fight the opening over scale and opacity.
    panel->stopAllActions();
    // With `scale` 0.5 the panel starts at 0.2 and ends at 0.5.
    panel->setScale(kOpeningScale * scale);
    panel->setOpacity(0);
    panel->runAction(engine::Spawn::create(engine::FadeIn::create(kOpenFadeSeconds),
                                           engine::EaseBackOut::create(engine::ScaleTo::create(kOpenScaleSeconds, scale))));
}

engine::FiniteTimeAction* panelClosing()
{
    return engine::Spawn::create(engine::FadeOut::create(kCloseFadeSeconds),
                                 engine::EaseBackIn::create(engine::ScaleTo::create(kCloseScaleSeconds, 0)));
}
