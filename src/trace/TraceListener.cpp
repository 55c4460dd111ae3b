/*
 * Buffers the trace's raw lines under a mutex and parses them only when take() is called. An
 * observer id of 0 means not registered, so a second start() adds nothing.
 */
#include "trace/TraceListener.h"

#include "trace/Trace.h"

TraceListener::~TraceListener()
{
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

std::vector<rapidjson::Document> TraceListener::take()
{
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping empties the buffer at once, so parsing runs without holding up threads that
        // write.
        lines.swap(_lines);
    }
    std::vector<rapidjson::Document> events;
    for (const std::string& line : lines) {
        rapidjson::Document event;
        event.Parse(line.c_str(), line.size());
        if (event.IsObject()) events.push_back(std::move(event));
    }
    return events;
}
