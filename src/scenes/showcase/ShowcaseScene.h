#pragma once

namespace engine {
class Layer;
class Scene;
} // namespace engine

// A scene with one of every kind of node and widget the game draws, built from the game's own
// pictures, fonts, skeletons, emitters and sounds: what `reefa --showcase` opens, and what the
// visual test draws. Everything in it is live: the fish swims, bubbles rise, the net skeleton
// loops, the button plays a click and shows a toast, the check box turns the music on and off,
// the slider sets its volume, the edit box takes typing, the lists scroll. The back key ends
// the program.
engine::Scene* createShowcaseScene();

// The same content on a 720 x 1280 layer, for putting into a scene of one's own. Randomness in
// it (the bubbles) is seeded, so it draws the same on every run.
engine::Layer* createShowcaseLayer();
