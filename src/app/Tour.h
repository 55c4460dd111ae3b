#pragma once

#include "app/Script.h"

#include <string>
#include <vector>

// The guided tour of --tour DIR: for people who check screens rather than code (testers,
// translators, whoever makes the store pictures). It plays a script that logs in as a guest,
// opens each screen in turn (the login forms, every lobby panel and its tabs, the dialogs) and
// saves one picture of each as DIR/NN-name.png, NN in visiting order. Every screen is one line of
// the list in Tour.cpp: its name and the way to it from the screen before.
class Tour {
public:
    explicit Tour(const std::string& dir);

    const std::vector<ScriptStep>& steps() const { return _steps; }
    std::size_t screenCount() const { return _screens.size(); }
    // "NN-name" of the screen the step at `index` leads to.
    const std::string& screenOf(std::size_t index) const { return _screens[_screenOfStep[index]]; }

private:
    std::vector<ScriptStep> _steps;
    std::vector<std::string> _screens;
    std::vector<std::size_t> _screenOfStep;
};
