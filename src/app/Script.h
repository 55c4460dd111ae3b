#pragma once

#include "engine/base/Geometry.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

// One step of a scripted run (--script FILE). The file is a JSON array of objects, each naming
// one action:
//   {"tap": [x, y]}                 a finger down and, on the next frame, up, at a design point
//                                   (720 x 1280 design space, origin at the bottom left)
//   {"hold": [x, y], "ms": 800}     a finger held there for that long on the client's clock
//   {"tap_node": "name"}            a tap at the centre of the first visible node of that name in
//                                   the running scene, waiting for it up to "timeout_ms" (a long
//                                   list's row is scrolled into view first)
//   {"type": "text"}                text typed into the edit box that has the focus
//   {"back": true}                  the back key (Escape on the desktop)
//   {"screenshot": "a.png"}         the next frame drawn saved as a PNG file (runs that draw:
//                                   a window, --screenshot or --tour; others fail the step)
//   {"wait": 500}                   that many milliseconds on the client's clock
//   {"wait_for": {...}}             the first trace event, since the last one a wait_for matched,
//                                   that holds every member of the pattern with an equal value
//                                   (objects match as subsets, at any depth), waiting up to
//                                   "timeout_ms" of wall-clock time (default 10000)
// Any step may carry a "note" text, which the runner prints when the step is done. The client's clock advances 1/60 s a frame
// under --fixed-dt, so holds and waits mean the same there; time-outs are wall-clock so that a
// server that answers in real time is not outrun.
struct ScriptStep {
    enum class Kind { TAP, HOLD, TAP_NODE, TYPE, BACK, WAIT, WAIT_FOR, SCREENSHOT };
    static constexpr double kDefaultTimeoutMs = 10000;

    Kind kind = Kind::WAIT;
    engine::Vec2 point;                         // TAP, HOLD
    double ms = 0;                              // HOLD, WAIT
    double timeoutMs = kDefaultTimeoutMs;       // TAP_NODE, WAIT_FOR
    std::string text;                           // TYPE: the text; TAP_NODE: the node's name; SCREENSHOT: the file
    std::shared_ptr<rapidjson::Document> pattern; // WAIT_FOR
    std::string note;                           // what the step is for, in a reader's words
    std::string source;                         // the step as written, for messages
};

// Reads the script in the file at `path`; false with the reason in `error` when it cannot be read
// or is not a script.
bool loadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);
// Reads a script's text. On failure returns false and says why in `error` (naming the step).
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// True when `value` holds everything `pattern` holds: equal texts, numbers, flags and nulls,
// objects as subsets of members, arrays element by element with equal lengths.
bool matchesPattern(const rapidjson::Value& pattern, const rapidjson::Value& value);
