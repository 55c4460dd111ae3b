#pragma once

namespace engine {
class ClippingNode;
class Node;
class Sprite;
} // namespace engine

// The lobby's title at the top of the screen, "res/cross/n_menu_chac.png", with a streak of
// light ("spark.png") that sweeps across it and back, resting 8 to 10 s between sweeps, clipped
// to the title's letters; and the mascot "res/cross/fish.png" hanging under it. Both scale with
// the window's height / 1280.
struct LogoShine {
    static LogoShine build(engine::Node* layer);

    engine::ClippingNode* clip = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* spark = nullptr;
    engine::Sprite* mascot = nullptr;
};
