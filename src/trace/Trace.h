#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

// A log of observable events for tests and bug reports: one JSON object per line, each starting
// with "frame" (the director's frame number), "ms" (milliseconds since the program started) and
// "event" (the kind: "scene", "send", "recv", "http", "toast", ...), followed by the members of
// `fields` in their order. Tests parse this file, so the member names are a stable contract.
//
// Secrets never reach the file: the values of "password", "pass", "secret_key", "access_key",
// "card_pin" and "device_id" are written as "***" wherever they appear, at any depth, as members or as
// parameters of a query in any text ("...?access_key=***&game=reefa").
//
// Writing is a no-op while neither a file nor an observer listens. Safe from any thread; lines
// are flushed as they are written so a crash keeps everything before it.
class Trace {
public:
    // Called with every line (masked, without its line end) on the thread that wrote it, under
    // the trace's lock: it must be quick and must not write to the trace itself.
    using Observer = std::function<void(const std::string& line)>;

    // Opens (truncates) `path`; false when it cannot be created. Closes a previous file first.
    static bool open(const std::string& path);
    static void close();
    // Adds an observer (scripted runs and the autoplay player wait on events with one); the
    // number it returns removes it again. Observers hear every line in the order they were added.
    static int addObserver(Observer observer);
    static void removeObserver(int id);
    // Replaces the observer set through here, if any (an empty one only removes it); observers
    // added with addObserver stay.
    static void setObserver(Observer observer);
    // True while a file or an observer listens: callers may skip building fields otherwise.
    static bool isOpen();
    // `fields` must be a JSON object; any other kind writes the line without extra members.
    static void write(const std::string& event, const rapidjson::Value& fields);
};
