#pragma once

#include <functional>
#include <string>

namespace engine {

// Typed text for the edit box. While text input is on, the window backend hands every piece
// of text the player types (UTF-8, possibly several characters from an input method) to the
// handler, on the main thread. Headless runs have no keyboard: start() and stop() only flip
// the flag there, and tests feed text with deliver().
class TextInput {
public:
    using Handler = std::function<void(const std::string& utf8)>;

    // Replaces the handler; an empty one drops typed text.
    static void setHandler(Handler handler);
    // Shows the on-screen keyboard where there is one and starts text events.
    static void start();
    static void stop();
    static bool isActive();
    // Gives `utf8` to the handler when text input is on; backends and tests call it.
    static void deliver(const std::string& utf8);
};

} // namespace engine
