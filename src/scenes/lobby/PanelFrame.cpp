#include "scenes/lobby/PanelFrame.h"

#include "scenes/lobby/PanelDressing.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// The heading's lights stand this high above the plate's foot.
constexpr float kLightsY = 120;

} // namespace

PanelFrame PanelFrame::build(LobbyScreen* lobby, engine::Node* parent, const std::string& frameImage,
                             const std::string& heading, std::function<void()> onBack)
{
    PanelFrame built;
    built.frame = PanelDressing::addFrame(parent, frameImage.c_str());
    // The dialogs' lights, high behind the plate.
    built.heading = PanelDressing::addHeading(built.frame, heading, kLightsY).plate;
    const PanelDressing::Strip back = PanelDressing::addBackStrip(lobby, built.frame, "back", std::move(onBack));
    built.backStrip = back.holder;
    built.backButton = back.button;
    return built;
}
