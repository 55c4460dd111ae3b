#pragma once

namespace engine::ui {
class ImageView;
}

// The lobby's modal backdrop: the 9-slice "marquee.png" over the whole window, taking every
// touch that lands on it so that nothing under it reacts. The lobby's shield and the panels
// that bring their own backdrop (the gift exchange, the event board) are one of these.
engine::ui::ImageView* createTouchShield();
