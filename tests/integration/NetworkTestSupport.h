#pragma once

#include "support/EngineTest.h"

#include <chrono>
#include <functional>
#include <thread>

namespace engine::testing {

// Steps frames until `done` holds or `seconds` pass; network answers arrive during frames.
inline bool stepUntil(Director* director, const std::function<bool()>& done, double seconds = 10)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        director->stepFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps frames for a while, for checks that something does not happen.
inline void stepFor(Director* director, double seconds)
{
    stepUntil(director, [] { return false; }, seconds);
}

} // namespace engine::testing
