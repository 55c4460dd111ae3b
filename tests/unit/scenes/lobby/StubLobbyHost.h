#pragma once

#include "scenes/lobby/LobbyHost.h"
#include "scenes/lobby/LobbyRoutes.h"

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// A lobby panel's host without a lobby: it notes what the panel asks of it, shows and hides
// the panel at once (no motion, no shield), keeps the messages the panel registered so that a
// test can deliver them, and leaves every question for the test to answer.
class StubLobbyHost : public LobbyHost {
public:
    struct Opened {
        Node* panel;
        ModalStack::Backdrop backdrop;
        std::function<void()> back;
    };
    struct Question {
        std::string title;
        std::string content;
        std::function<void()> onYes;
    };

    void open(Node* panel, ModalStack::Backdrop backdrop, std::function<void()> back) override
    {
        opened.push_back({panel, backdrop, std::move(back)});
        panel->setVisible(true);
    }
    void close(Node* panel) override
    {
        closed.push_back(panel);
        panel->setVisible(false);
    }
    void ask(const std::string& title, const std::string& content, std::function<void()> onYes) override
    {
        questions.push_back({title, content, std::move(onYes)});
    }
    void waitForAnswer() override { ++waits; }
    void handle(const std::string& command, Handler handler) override
    {
        commands.push_back(command);
        routes.add(command, std::move(handler));
    }
    void ripple(const Vec2&, float) override {}

    std::vector<Opened> opened;
    std::vector<Node*> closed;
    std::vector<Question> questions;
    int waits = 0;
    // The commands the panel registered, in order, and their handlers.
    std::vector<std::string> commands;
    LobbyRoutes routes;
};

} // namespace engine::testing
