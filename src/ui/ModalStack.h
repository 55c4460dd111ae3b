#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace engine::ui {
class ImageView;
}

// What is open over a scene, in the order it opened, and the modal shield under it: the 9-slice
// "marquee.png" over the whole window, taking every touch that lands on it so that nothing
// under it reacts. The stack alone shows, hides and places the shield: it is shown while
// something that needs it is open, or while the scene holds it because it waits for the server.
//
// The stack does not move what it holds: the scene plays the opening and the closing. An entry
// whose node has left its parent is forgotten. Main thread only.
class ModalStack {
public:
    // Whether an entry lies over the stack's shield or brings a backdrop of its own.
    enum class Backdrop { kShield, kOwn };

    // Builds the shield into `parent` at z-order `restZ`, hidden. Call once, before the rest.
    void build(engine::Node* parent, int restZ);

    // Puts `node` on top (once: a node already open moves to the top). `back` is what the
    // back key does to it while it is the topmost, normally what its own back button does.
    void push(engine::Node* node, Backdrop backdrop, std::function<void()> back);
    // Takes `node` out, wherever it is; nothing happens when it is not open.
    void remove(engine::Node* node);
    // The back key: runs the topmost's back action, and only that one. False when nothing is
    // open, for the scene to do what it does then.
    bool closeTopmost();

    bool isOpen(const engine::Node* node) const;
    bool empty() const;
    // nullptr when nothing is open.
    engine::Node* topmost() const;

    // Shows the shield at z-order `z` until release(), whatever opens or closes meanwhile: the
    // scene waits for the server, and nothing under the shield may be pressed again.
    void hold(int z);
    // Back at its resting z-order, shown only while an open entry needs it.
    void release();
    // The scene gives way (to another scene, to a notice whose only button leaves it): the
    // shield goes at once, over whatever is open, and the hold with it.
    void dropShield();

    engine::ui::ImageView* getShield() const { return _shield; }

private:
    struct Entry {
        engine::RefPtr<engine::Node> node;
        Backdrop backdrop;
        std::function<void()> back;
    };

    // Forgets the entries whose node has left its parent, and shows the shield as they and the
    // hold need it.
    void refresh();

    engine::ui::ImageView* _shield = nullptr;
    int _restZ = 0;
    bool _held = false;
    std::vector<Entry> _entries;
};
