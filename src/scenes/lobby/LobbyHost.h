#pragma once

#include "ui/ModalStack.h"

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

class ParamObject;

namespace engine {
class Node;
namespace ui {
class Widget;
}
} // namespace engine

// What a lobby panel asks of the lobby it stands in: to open it over the lobby and close it,
// to ask the player a question, to give a button the lobby's feel, to keep the modal shield
// over the panels while the server answers, and to hand it the server's messages it owns.
// LobbyScreen is the host; a test builds a panel against a stub of it instead. Main thread only.
class LobbyHost {
public:
    // How one of the lobby's buttons answers a finger. When it lands: `press` (its pressed look)
    // and, when `ripples`, a ripple under the button; while it moves, ripples under the finger
    // when `ripplesOnMove`; when it leaves: `release`; when it is lifted inside, then a click and
    // `action`. Every member may be left empty.
    struct ButtonTouch {
        std::function<void()> press;
        std::function<void()> release;
        std::function<void()> action;
        bool ripples = true;
        bool ripplesOnMove = false;
    };
    // A server message's handler; a message without a body comes as an empty one.
    using Handler = std::function<void(ParamObject&)>;

    // Opens `panel`, a node of the lobby, over what is open, with the panel motion; under it
    // the modal shield unless it brings a backdrop of its own. `back` is what the back key does
    // to it while it is the topmost: what its back strip does.
    virtual void open(engine::Node* panel, ModalStack::Backdrop backdrop, std::function<void()> back) = 0;
    // Closes `panel` with the panel motion; it stays built, hidden.
    virtual void close(engine::Node* panel) = 0;
    // A question over the lobby's panels: "Yes" runs `onYes`, and either answer closes it.
    virtual void ask(const std::string& title, const std::string& content, std::function<void()> onYes) = 0;
    // The shield rises over the open panels until the lobby has the server's answer to what a
    // panel asked, so that nothing on them is pressed twice meanwhile.
    virtual void waitForAnswer() = 0;
    // Hands every server message `command` to `handler`. A command has one owner.
    virtual void handle(const std::string& command, Handler handler) = 0;
    // A ripple on the sea at `point` (lobby coordinates) of radius `radius`.
    virtual void ripple(const engine::Vec2& point, float radius) = 0;

    // Gives `button` the lobby's feel (see ButtonTouch).
    void addButtonTouch(engine::ui::Widget* button, ButtonTouch touch);

protected:
    ~LobbyHost() = default;
};
