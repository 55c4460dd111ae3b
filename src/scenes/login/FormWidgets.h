#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/EditBox.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The pieces the login scene's forms and panels are built of: buttons that shrink while
// pressed and act on release with a click, the form's edit boxes, and the form panel itself.
// Pictures are frames of the main sprite sheet.
class FormWidgets {
public:
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kPressedScale = 0.9f;
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr float kFontSize = 22;
    static constexpr int kMaxInputLength = 20;

    // A press scales `button` to `pressedScale` over kPressSeconds, a release or a cancel back
    // to `restScale`; a release inside then clicks and calls `onRelease`.
    static void scaleOnPress(engine::ui::Button* button, float pressedScale, float restScale,
                             std::function<void()> onRelease);
    // A button of the picture `frame` at `position` in `parent`, pressed to kPressedScale.
    static engine::ui::Button* addButton(engine::Node* parent, const std::string& frame, const engine::Vec2& position,
                                         std::function<void()> onRelease);
    // A one-line box named `name` of at most kMaxInputLength characters on the "frame_button.png"
    // slice, white text and a grey placeholder in kFont.
    static engine::ui::EditBox* addEditBox(engine::Node* parent, const std::string& name, const engine::Vec2& position,
                                           const std::string& placeholder, engine::ui::EditBox::InputFlag flag);
    // A form's two buttons at the foot of its panel, either side of the centre line: cancel on the
    // left (named prefix + "_cancel"), `confirmFrame` on the right (prefix + "_submit"). While the
    // panel shows, the keys work them too: Enter is the confirm button and the back key the
    // cancel button, and Tab and Shift+Tab go through `boxes` in their order (ui/FormKeys.h).
    static void addFormButtons(engine::Sprite* panel, const std::string& prefix, const std::string& confirmFrame,
                               std::function<void()> onCancel, std::function<void()> onConfirm,
                               std::vector<engine::ui::EditBox*> boxes);

    // The panel "frame_caidat.png" at the centre of `layer`, its title picture centred 55 points
    // below its top edge and the inner frame with its top edge 50 points below it.
    struct Panel {
        engine::Sprite* panel;
        engine::Sprite* inner;
    };
    static Panel addPanel(engine::Node* layer, const std::string& titleFrame, const std::string& innerFrame);
};
