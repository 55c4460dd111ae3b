#pragma once

namespace engine {
class FiniteTimeAction;
class Node;
} // namespace engine

// How every panel, dialog and pop-up picture of the game comes and goes: it opens with a
// 0.3 s fade-in and a 0.25 s back-out scale from 0.4 of its size to its size, and closes with a
// 0.25 s fade-out and a 0.3 s back-in scale to nothing. Main thread only.

// Stops what `panel` is running and plays the opening, ending at `scale`.
void playPanelOpening(engine::Node* panel, float scale = 1);

// The closing motion, for the caller to follow with what comes after (hide, remove, a call).
engine::FiniteTimeAction* panelClosing();
