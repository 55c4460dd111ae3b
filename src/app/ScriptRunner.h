#pragma once

#include "app/Script.h"
#include "trace/TraceListener.h"

#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Plays a script's steps against the running client, one frame at a time, the way a player's
// fingers and keys would, and ends the run when the last step is done (exit code 0) or a step
// fails (exit code 1, with the step and the reason on standard error), or as soon as a wait for
// the server runs out (a trace "timeout" event: the game has given up, so the run cannot
// succeed). The notes of the steps
// are printed on standard output as the steps are done, after the runner's name ("script: ..."). It watches the trace for
// the events its wait_for steps name, so it works whether or not --trace writes a file.
// Main thread only, but for the trace observer it installs.
class ScriptRunner {
public:
    // `name` begins every line the runner prints ("script", "autoplay").
    ScriptRunner(std::vector<ScriptStep> steps, std::string name);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Starts watching the trace and schedules the steps on the director's per-frame update.
    void start();
    // Advances the current step by one frame of `dt` seconds (the director calls it; tests too).
    void step(float dt);

    bool isFinished() const { return _finished; }
    // 0 when every step was done, 1 when one failed or the run ended before the last one.
    int exitCode() const { return _finished && _failure.empty() ? 0 : 1; }
    // The step that failed, or the one under way when the run ended before the last.
    std::size_t currentStep() const { return _current; }
    // Why the run failed, naming the step; empty while it has not.
    const std::string& failure() const { return _failure; }

private:
    using Clock = std::chrono::steady_clock;

    // Runs the current step; true when it is done and the next may start in the same frame.
    bool runCurrent(float dt);
    // Offers each new trace event to the first wait_for step still without its event.
    void collectEvents();
    // The index of that step, or the number of steps when every wait_for ahead has its event.
    std::size_t nextUnmatchedWait() const;
    void fail(const std::string& why);
    void finish();
    static bool inTransition();
    static engine::Vec2 worldCentre(const engine::Node* node);
    static engine::Node* findVisibleNode(engine::Node* node, const std::string& name);

    std::vector<ScriptStep> _steps;
    std::string _name;
    std::size_t _current = 0;
    bool _finished = false;
    std::string _failure;

    // State of the current step.
    bool _begun = false;
    bool _fingerDown = false;
    double _elapsedMs = 0;
    Clock::time_point _startedAt;
    engine::Vec2 _fingerAt;
    enum class Capture { WAITING, SAVED, FAILED };
    Capture _captured = Capture::WAITING;
    std::string _captureFailure;

    // A wait_for takes the first event after the one the wait_for before it took, so each event
    // is offered, as it comes, to the first wait_for ahead still without one, and then dropped:
    // nothing is kept but how many of the wait_for steps ahead (from the current one on) have
    // their event already, so a long run holds no more than a short one.
    TraceListener _trace;
    std::size_t _matchedWaits = 0;
};
