#pragma once

#include <chrono>
#include <functional>
#include <string>

// A wait for a server's answer, counted in wall-clock time in every mode: under --fixed-dt the
// frames run faster than real time, and a wait counted in frames would give up on a server that
// has had no time to answer. Its owner polls it once a frame. When it runs out it writes a trace
// "timeout" event naming it ("wait"), so a scripted run knows it did not get what it waited for.
// Main thread only.
class ServerWait {
public:
    using Clock = std::chrono::steady_clock;

    // `name` goes into the trace ("login").
    explicit ServerWait(std::string name) : _name(std::move(name)) {}

    // Starts the wait of `seconds` from now, replacing one that was running.
    void start(float seconds);
    void stop() { _armed = false; }
    bool isArmed() const { return _armed; }
    // True once, at the first poll after the time has passed; the wait is then over.
    bool expired();

    // What every wait reads as now: the steady clock, unless a test sets its own (an empty
    // function puts the steady clock back).
    static void setClock(std::function<Clock::time_point()> now);

private:
    std::string _name;
    bool _armed = false;
    float _seconds = 0;
    Clock::time_point _deadline;
};
