#pragma once

#include <string>

namespace engine {

// The desktop the game runs on.
class Desktop {
public:
    // True while SDL shows a real window: not in headless runs, nor in offscreen ones (tests,
    // screenshots). What opens a browser or a dialog asks this first: without a window there is
    // nobody to show it to.
    static bool hasWindowOnScreen();
    // The machine's model as its firmware gives it (for example "ThinkPad X1 Carbon Gen 9"),
    // else its host name, else "desktop".
    static std::string getMachineName();
};

} // namespace engine
