#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The picture behind a whole scene: drawn for the 1280-point design height, it is centred and
// stretched vertically to the visible height (the width is always the design width).
engine::Sprite* addScreenBackground(engine::Node* layer, const std::string& picture);
