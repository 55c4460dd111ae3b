/*
 * Queues trace lines on the threads that write them and parses them later on the thread that calls
 * take.
 */
#include "trace/TraceListener.h"

#include "trace/Trace.h"

TraceListener::~TraceListener()
{
    // Removal waits for the trace's lock, so no callback is still using _lines when it is
    // destroyed.
    if (_observer) Trace::removeObserver(_observer);
}

void TraceListener::start()
{
    if (_observer) return;
    _observer = Trace::addObserver([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

void TraceListener::take(const std::function<void(const rapidjson::Document& event)>& handle)
{
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping under the lock and parsing outside it lets `handle` write to the trace: that
        // calls the observer above, which locks _mutex again. Such lines wait for the next take.
        lines.swap(_lines);
    }
    for (const std::string& line : lines) {
        rapidjson::Document event;
        event.Parse(line.c_str(), line.size());
        if (event.IsObject()) handle(event);
    }
}
