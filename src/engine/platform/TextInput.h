#pragma once

#include <functional>
#include <string>

namespace engine {

// Typed text for the edit box. While text input is on, the window backend hands every piece
// of text the player types (UTF-8, possibly several characters at once, as an input method
// commits them) to the handler, on the main thread. An input method (Vietnamese with Telex or
// VNI) also shows what it is composing before it commits: each new composition replaces the
// last, and an empty one ends it; the committed text then comes as typed text. Headless runs
// have no keyboard: start() and stop() only flip the flag there, and tests feed text with
// deliver() and compose().
class TextInput {
public:
    using Handler = std::function<void(const std::string& utf8)>;

    // Replaces the handlers; empty ones drop what comes.
    static void setHandler(Handler typed, Handler composing = {});
    // Shows the on-screen keyboard where there is one and starts text events.
    static void start();
    static void stop();
    static bool isActive();
    // Gives `utf8` to the typed-text handler when text input is on; backends and tests call it.
    static void deliver(const std::string& utf8);
    // Gives the input method's composition to its handler when text input is on.
    static void compose(const std::string& utf8);
};

} // namespace engine
