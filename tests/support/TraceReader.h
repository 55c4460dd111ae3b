#pragma once

#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// One request that left the client, as the trace recorded it.
struct SentRequest {
    std::string command; // the game command ("_cmd_"), or for any other request its route
    rapidjson::Document body;
};

// Every line of the trace file at `path` whose event is `kind`, parsed, in order.
inline std::vector<rapidjson::Document> tracedEvents(const std::string& path, const std::string& kind)
{
    std::vector<rapidjson::Document> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        if (!event.HasParseError() && event.IsObject() && event["event"] == kind.c_str()) events.push_back(std::move(event));
    }
    return events;
}

// Every request the trace file at `path` records as sent, in order.
inline std::vector<SentRequest> sentRequests(const std::string& path)
{
    std::vector<SentRequest> requests;
    for (const rapidjson::Document& event : tracedEvents(path, "send")) {
        SentRequest request;
        request.body.CopyFrom(event["body"], request.body.GetAllocator());
        request.command = request.body.HasMember("_cmd_") ? request.body["_cmd_"].GetString() : event["route"].GetString();
        requests.push_back(std::move(request));
    }
    return requests;
}

} // namespace engine::testing
