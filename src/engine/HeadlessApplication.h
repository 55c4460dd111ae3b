#pragma once

#include "engine/Application.h"

namespace engine {

// Runs the same scenes and timers with nothing on screen (the null renderer). Frames are
// paced in real time unless a fixed step is asked for, in which case they run back to back
// with dt = 1/60 s each.
class HeadlessApplication : public Application {
public:
    struct Options {
        long frames = -1; // -1: until the director ends
        bool fixedDelta = false;
    };

    explicit HeadlessApplication(Options options) : _options(options) {}

    int run(ApplicationDelegate& delegate) override;

private:
    Options _options;
};

} // namespace engine
