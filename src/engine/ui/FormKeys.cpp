/*
 * Gives a group of edit boxes shared Tab and Enter handling, and lets a node block keys from going
 * further. Both functions register keyboard listeners at the scene-graph priority of a node and
 * check on each key that the node and its ancestors are visible. Focus is not stored here: nextBox
 * asks the boxes which one is editing, and moving on means closing that box and opening another.
 */
#include "engine/ui/FormKeys.h"

#include "engine/event/EventListenerBack.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Stage.h"
#include "engine/ui/EditBox.h"

namespace engine::ui {

namespace {

// Walks up to the root, as a node whose own flag is visible is still hidden by an invisible
// ancestor.
bool isShown(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool takesFocus(const EditBox* box) { return isShown(box) && box->isEnabled() && box->isRunning(); }

// The box after (or before) the one being edited, or the first (the last) when none is.
EditBox* nextBox(const std::vector<RefPtr<EditBox>>& boxes, bool backwards)
{
    const long count = static_cast<long>(boxes.size());
    long current = -1;
    for (long i = 0; i < count; ++i)
        if (boxes[static_cast<std::size_t>(i)]->isEditing()) current = i;
    const long step = backwards ? -1 : 1;
    // With no box being edited, the start is one step short of the wanted end. For three boxes,
    // forwards starts at 2 and steps to 0; backwards starts at 0 and steps to 2.
    long at = current >= 0 ? current : (backwards ? 0 : count - 1);
    for (long tried = 0; tried < count; ++tried) {
        // Adding count keeps the sum from going negative when stepping back from 0. The last try
        // lands on the starting box itself, so a lone usable box is found again.
        at = (at + step + count) % count;
        if (takesFocus(boxes[static_cast<std::size_t>(at)].get())) return boxes[static_cast<std::size_t>(at)].get();
    }
    return nullptr;
}

} // namespace

EventListenerKeyboard* addFormKeys(Node* holder, std::vector<EditBox*> boxes, std::function<void()> submit)
{
    std::vector<RefPtr<EditBox>> kept(boxes.begin(), boxes.end());
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [holder, kept = std::move(kept), submit = std::move(submit)](EventKeyboard::KeyCode key,
                                                                                         Event* event) {
        if (!isShown(holder)) return;
        const auto& keys = static_cast<const EventKeyboard&>(*event);
        if (key == EventKeyboard::KeyCode::KEY_TAB) {
            // Looked up before any box closes, because closing clears the isEditing flag the
            // search starts from.
            EditBox* next = nextBox(kept, keys.isShiftDown());
            // With no box to go to, the current editing goes on and the event is not stopped.
            if (!next) return;
            for (const RefPtr<EditBox>& box : kept)
                box->closeKeyboard(keys.isShiftDown() ? EditBoxDelegate::EditBoxEndAction::TAB_TO_PREVIOUS
                                                      : EditBoxDelegate::EditBoxEndAction::TAB_TO_NEXT);
            next->openKeyboard();
            event->stopPropagation();
        } else if (key == EventKeyboard::KeyCode::KEY_ENTER) {
            // Boxes that aren't editing ignore the call, so just the active one reports RETURN.
            // This precedes submit, which therefore runs after the delegate has heard the end.
            for (const RefPtr<EditBox>& box : kept) box->closeKeyboard(EditBoxDelegate::EditBoxEndAction::RETURN);
            if (submit) submit();
            event->stopPropagation();
        }
    };
    Stage::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, holder);
    return listener;
}

void addKeyShield(Node* shield)
{
    EventDispatcher& dispatcher = Stage::current()->getEventDispatcher();
    auto* keys = EventListenerKeyboard::create();
    // Releases are stopped as well as presses, so nodes behind don't get a release without its
    // press.
    keys->onKeyPressed = keys->onKeyReleased = [shield](EventKeyboard::KeyCode, Event* event) {
        if (isShown(shield)) event->stopPropagation();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, shield);
    dispatcher.addEventListenerWithSceneGraphPriority(EventListenerBack::create([] { return true; }), shield);
}

} // namespace engine::ui
