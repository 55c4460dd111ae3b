#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens a web address in the system's browser, outside the game: the fan page, the links of
// the server's notices. Only http and https addresses are handed on (the scheme in any case):
// a link that comes from the server must never start a program, dial, or open a local file.
//
// With a window on screen the address goes to the desktop's opener: `xdg-open` is started
// with the address as its one argument, never through a shell. A run without a window
// (headless, offscreen screenshots) has no one to show a browser to: it logs the address and
// opens nothing. Main thread.
class SystemBrowser {
public:
    // Receives the accepted address; true when a browser was started.
    using Opener = std::function<bool(const std::string& url)>;

    // False when the address is refused or nothing could open it.
    static bool openURL(const std::string& url);
    // Replaces what opens accepted addresses (tests); an empty opener restores the system's.
    static void setOpener(Opener opener);
    // "http://" or "https://" followed by at least one character.
    static bool isWebAddress(const std::string& url);
};

} // namespace engine
