#pragma once

namespace engine::ui {
class ImageView;
}

// A modal backdrop: the 9-slice "marquee.png" over the whole window, taking every touch that
// lands on it so that nothing under it reacts. A modal stack's shield and the lobby's panels
// that bring their own backdrop (the gift exchange, the player's card, the event board) are one
// of these.
engine::ui::ImageView* createTouchShield();
