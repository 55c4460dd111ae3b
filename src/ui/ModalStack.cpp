/*
 * Keeps a vector of open nodes, last on top, and derives the shield's visibility from it. Changes
 * to entries or the hold end in refresh(), which prunes detached nodes and then recomputes
 * visibility; dropShield() alone bypasses it. build() must run first, since the other calls use
 * the shield unchecked.
 */
#include "ui/ModalStack.h"

#include "ui/TouchShield.h"

#include "engine/ui/ImageView.h"

#include <algorithm>

void ModalStack::build(engine::Node* parent, int restZ)
{
    _restZ = restZ;
    _shield = createTouchShield();
    _shield->setVisible(false);
    parent->addChild(_shield, restZ);
}

void ModalStack::push(engine::Node* node, Backdrop backdrop, std::function<void()> back)
{
    // A second push of an open node moves it up rather than stacking it twice.
    std::erase_if(_entries, [node](const Entry& entry) { return entry.node.get() == node; });
    // The node must already have a parent, or the refresh() below drops the entry at once.
    _entries.push_back({node, backdrop, std::move(back)});
    refresh();
}

void ModalStack::remove(engine::Node* node)
{
    std::erase_if(_entries, [node](const Entry& entry) { return entry.node.get() == node; });
    refresh();
}

bool ModalStack::closeTopmost()
{
    // Prunes first, so the back action never goes to a node that has already left the scene.
    refresh();
    if (_entries.empty()) return false;
    // A copy: the action removes the entry, and may open another.
    const std::function<void()> back = _entries.back().back;
    if (back) {
        back();
    } else {
        // Without an action only the entry goes; the node itself stays in its parent.
        remove(_entries.back().node.get());
    }
    return true;
}

bool ModalStack::isOpen(const engine::Node* node) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [node](const Entry& entry) { return entry.node.get() == node && node->getParent(); });
}

bool ModalStack::empty() const { return topmost() == nullptr; }

engine::Node* ModalStack::topmost() const
{
    // Being const, this cannot prune, so it skips detached entries from the top down.
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        if (entry->node->getParent()) return entry->node.get();
    }
    return nullptr;
}

void ModalStack::hold(int z)
{
    _held = true;
    _shield->setLocalZOrder(z);
    refresh();
}

void ModalStack::release()
{
    _held = false;
    _shield->setLocalZOrder(_restZ);
    refresh();
}

void ModalStack::dropShield()
{
    _held = false;
    // No refresh() here: a kShield entry still open would show the shield again.
    _shield->setVisible(false);
}

void ModalStack::refresh()
{
    std::erase_if(_entries, [](const Entry& entry) { return !entry.node->getParent(); });
    const bool needed = std::any_of(_entries.begin(), _entries.end(),
                                    [](const Entry& entry) { return entry.backdrop == Backdrop::kShield; });
    _shield->setVisible(_held || needed);
}
