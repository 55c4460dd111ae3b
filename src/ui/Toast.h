#pragma once

#include <string>

namespace engine {
class Label;
class Layer;
class Node;
namespace ui {
class Button;
}
} // namespace engine

// A short message in a white-bordered box near the bottom of the screen: it fades in over
// 0.3 s, holds for 3 s and fades out over 0.3 s. A new message replaces the one on screen at
// once (there is no queue). Each scene builds its own toast layer with initToast at its start;
// before that, or once that scene has gone, toast() only records the message in the trace.
// Main thread only.
class Toast {
public:
    static constexpr const char* kBoxImage = "border_white_32x32.png";
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr float kFontSize = 26;
    // Wider messages wrap into a box of this width.
    static constexpr float kMaxTextWidth = 600;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHoldSeconds = 3.0f;

    static Toast* getInstance();

    // Builds a new layer, box and label (replacing the previous scene's) and puts the layer into
    // `parent` at z-order `z`, the box centred horizontally, 50 points above its own height.
    void initToast(engine::Node* parent, int z);
    void toast(const std::string& text);

    // The current scene's toast; nullptr before initToast and after that scene has gone.
    static engine::Layer* layerToast;
    // A button used only as a nine-slice picture; it never takes touches.
    static engine::ui::Button* buttonToast;
    static engine::Label* labelToast;

private:
    Toast() = default;
    void initLayerToast();
};
