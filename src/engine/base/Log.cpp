/*
 * Filters messages by level and passes the rest to a sink or standard error, with one mutex
 * guarding sink, name and output.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex s_mutex;
LogSink s_sink = nullptr;
// Atomic, so log() can drop a line without taking the mutex.
std::atomic<LogLevel> s_level{LogLevel::Info};
std::string s_name = "engine";

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "";
}
} // namespace

void log(LogLevel level, const std::string& message)
{
    if (level < s_level.load()) return;
    // Held while the sink runs, which keeps lines from mixing. A sink must therefore not call
    // setLogSink(), setLogName() or log a line that passes the filter.
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_sink) {
        s_sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s %s] %s\n", s_name.c_str(), levelName(level), message.c_str());
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    LogSink previous = s_sink;
    s_sink = sink;
    return previous;
}

void setLogLevel(LogLevel level) { s_level = level; }

void setLogName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_name = name;
}

} // namespace engine
