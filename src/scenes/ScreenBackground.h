#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The picture behind a whole scene: drawn for the 1280-point design height, it is centred and
// stretched vertically to the visible height (the width is always the design width). It goes on
// into the window's margin as continueIntoMargin says.
engine::Sprite* addScreenBackground(engine::Node* layer, const std::string& picture);

// From when `node` is on stage, the scene that holds it shows `picture` in the margin a window
// of another shape than the design area leaves around it, stretched to cover the window and
// dimmed, so the scene's background goes on there instead of the screen looking cut off.
void continueIntoMargin(engine::Node* node, const std::string& picture);
