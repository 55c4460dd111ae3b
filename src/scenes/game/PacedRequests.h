#pragma once

#include "engine/base/RefPtr.h"

#include <deque>
#include <string>

class ParamObject;

// Requests that leave one at a time, no faster than one every ResponsePump::kRequestInterval,
// in the order they were added, on a line of their own beside the connector's request queue:
// what waits here never holds up a "fire", and what is added after a request never leaves
// before it. The room sends its torpedo's hit reports this way, and the torpedo's
// "confirm_item_time_out" behind them, so that the server hears every hit of the item before
// it ends the item. Main thread only.
class PacedRequests {
public:
    // `command` is a group prefix and a command name ("game.fire_hit_item"), as Connector::send takes it.
    void add(const std::string& command, ParamObject* params);
    // The frame's time (seconds): the head leaves when the interval since the last one has passed.
    void tick(float dt);
    // Requests still waiting.
    std::size_t size() const { return _waiting.size(); }

private:
    struct Request {
        std::string command;
        engine::RefPtr<ParamObject> params;
    };
    std::deque<Request> _waiting;
    // Seconds since the last request left; the first of a burst leaves at once.
    float _sinceLast = 1e9f;
};
