/*
 * Turns a span of seconds into a deadline on a replaceable clock and reports its passing once,
 * with a trace event.
 */
#include "flow/ServerWait.h"

#include "trace/Trace.h"

namespace {

// A test's clock; empty for the steady clock.
std::function<ServerWait::Clock::time_point()>& testClock()
{
    static std::function<ServerWait::Clock::time_point()> clock;
    return clock;
}

ServerWait::Clock::time_point now() { return testClock() ? testClock()() : ServerWait::Clock::now(); }

} // namespace

void ServerWait::start(float seconds)
{
    _armed = true;
    _seconds = seconds;
    _deadline = now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

bool ServerWait::expired()
{
    // A poll exactly at the deadline counts as expired: started for 2 seconds at 10, it gives
    // false at 11.9 and true at 12.
    if (!_armed || now() < _deadline) return false;
    // Disarmed here, later polls return false until start() runs again.
    _armed = false;
    rapidjson::Document fields(rapidjson::kObjectType);
    auto& allocator = fields.GetAllocator();
    fields.AddMember("wait", rapidjson::Value(_name.c_str(), allocator), allocator);
    fields.AddMember("seconds", _seconds, allocator);
    Trace::write("timeout", fields);
    return true;
}

void ServerWait::setClock(std::function<Clock::time_point()> now) { testClock() = std::move(now); }
