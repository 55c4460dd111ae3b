#pragma once

#include <functional>
#include <vector>

namespace engine {
class EventListenerKeyboard;
class Node;
} // namespace engine

namespace engine::ui {

class EditBox;

// The keys of a form, declared once by the node that shows it (its layer or panel): Tab moves
// the editing to the next of its boxes in the order given, Shift+Tab to the one before
// (wrapping around, skipping boxes that are hidden or disabled; from no box, to the first or
// the last), and Enter does what the form's main button does (after the box being edited has
// ended its editing). The form hears these keys while its holder is running and shown, the
// front-most form first, and keeps them from everything behind it.
//
// The boxes are kept while the holder is on the stage; the listener goes with the holder's
// cleanup. `submit` may be empty: Enter then only ends the editing.
EventListenerKeyboard* addFormKeys(Node* holder, std::vector<EditBox*> boxes, std::function<void()> submit);

// While `shield` is running and shown (a spinner over a form while its request is under way, a
// dialog's backdrop), keys and the back key stop at it: nothing behind it hears them, as
// nothing behind a touch-swallowing shield hears a finger. Typed text still reaches the box
// being edited.
void addKeyShield(Node* shield);

} // namespace engine::ui
