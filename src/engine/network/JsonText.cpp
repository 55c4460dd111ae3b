/*
 * Reads a server's JSON into a rapidjson document after a flat scan for depth, and turns single
 * values back into text for handing on.
 */
#include "engine/network/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine::socketio {

namespace {

constexpr int kMaxJsonDepth = 256;

// Counts open brackets outside strings; the 257th open at once is too many. Mismatched brackets
// are left for the parser to reject.
bool nestsTooDeep(std::string_view json)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

bool parseJson(std::string_view json, rapidjson::Document& document)
{
    if (nestsTooDeep(json)) return false;
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    return !document.HasParseError();
}

std::string textOf(const rapidjson::Value& value)
{
    // The explicit length keeps zero characters inside the string.
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace engine::socketio
