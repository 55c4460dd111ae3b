#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Listens to the trace from start() on, on whatever thread writes it, and hands the events to
// the main thread, parsed, when asked. What runs against the client (scripted runs, the autoplay
// player) watches for events with one.
class TraceListener {
public:
    TraceListener() = default;
    ~TraceListener();
    TraceListener(const TraceListener&) = delete;
    TraceListener& operator=(const TraceListener&) = delete;

    void start();
    // Hands `handle` each event written since the last take (or start), in order, parsed one at
    // a time: a burst of events costs the lines' text, not a parsed document each.
    void take(const std::function<void(const rapidjson::Document& event)>& handle);

private:
    int _observer = 0;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};
