#pragma once

#include <rapidjson/document.h>

#include <string>

// A log of observable events for tests and bug reports: one JSON object per line, each starting
// with "frame" (the director's frame number), "ms" (milliseconds since the program started) and
// "event" (the kind: "scene", "send", "recv", "http", "toast", ...), followed by the members of
// `fields` in their order. Tests parse this file, so the member names are a stable contract.
//
// Secrets never reach the file: the values of "password", "pass", "secret_key", "access_key"
// and "card_pin" are written as "***" wherever they appear, at any depth.
//
// Writing is a no-op while no file is open. Safe from any thread; lines are flushed as they are
// written so a crash keeps everything before it.
class Trace {
public:
    // Opens (truncates) `path`; false when it cannot be created. Closes a previous file first.
    static bool open(const std::string& path);
    static void close();
    static bool isOpen();
    // `fields` must be a JSON object; any other kind writes the line without extra members.
    static void write(const std::string& event, const rapidjson::Value& fields);
};
