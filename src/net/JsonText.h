#pragma once

#include <rapidjson/document.h>

#include <string_view>

// JSON that comes from outside the program: a server's message, the configuration, the fish
// paths (downloaded, cached or built in), an upload's answer. It is parsed without recursion
// and its nesting is bounded, so no document, however deep, can exhaust the stack: reading it
// takes a loop, and what later walks it (copies, writing it out, the trace) recurses at most
// kMaxDepth deep.
class JsonText {
public:
    // Objects and arrays inside one another; deeper documents do not parse.
    static constexpr int kMaxDepth = 64;

    // Parses all of `text` into `document`, whose allocator keeps the values. False when the
    // text is not one JSON value or nests deeper than kMaxDepth; `document` is then left as it
    // was.
    static bool parse(rapidjson::Document& document, std::string_view text);
};
