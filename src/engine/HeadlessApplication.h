#pragma once

#include "engine/Application.h"

namespace engine {

// Runs the same scenes and timers with nothing on screen (the null renderer), the design area
// fitted to a view of the options' size. Frames are paced in real time unless a fixed step is
// asked for, in which case they run back to back with dt = 1/60 s each.
class HeadlessApplication : public Application {
public:
    using Application::Application;

    int run(ApplicationDelegate& delegate) override;
};

} // namespace engine
