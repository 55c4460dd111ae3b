/*
 * Turns the JSON text of a script into a list of ScriptStep values and compares trace events with
 * patterns. loadScript() reads the file and passes its text to parseScript(), which checks each
 * array element through readStep() and stops at the first bad one. Errors are built from the
 * inside out: readStep() gives the reason, parseScript() adds the step and loadScript() the path.
 * matchesPattern() stands apart from parsing and serves wait_for steps while a script runs.
 */
#include "app/Script.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <sstream>

namespace {

// Writes the value back as JSON on one line without the file's spacing, so a step spread over
// several lines still fits in one message.
std::string compact(const rapidjson::Value& value)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    return text.GetString();
}

bool readPoint(const rapidjson::Value& value, engine::Vec2& point)
{
    // The size is checked before the elements are indexed. On failure `point` is left alone.
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) return false;
    point = engine::Vec2(value[0].GetFloat(), value[1].GetFloat());
    return true;
}

bool readMilliseconds(const rapidjson::Value& value, double& ms)
{
    // Zero is accepted; a negative duration is refused.
    if (!value.IsNumber() || value.GetDouble() < 0) return false;
    ms = value.GetDouble();
    return true;
}

// Fills `step` from one object of the script; false with `why` when it is not a known step.
bool readStep(const rapidjson::Value& object, ScriptStep& step, std::string& why)
{
    using Kind = ScriptStep::Kind;
    // Counts the members that name an action. "note", "ms" and "timeout_ms" skip the count through
    // `continue`, so they can accompany an action in any order.
    int actions = 0;
    for (const auto& member : object.GetObject()) {
        const std::string name = member.name.GetString();
        const rapidjson::Value& value = member.value;
        if (name == "note") {
            // The comma operator sets `why` and then yields false as the return value; the error
            // returns below work the same way.
            if (!value.IsString()) return why = "\"note\" takes a text", false;
            step.note = value.GetString();
            continue;
        }
        if (name == "ms") {
            if (!readMilliseconds(value, step.ms)) return why = "\"ms\" must be a number of milliseconds", false;
            continue;
        }
        if (name == "timeout_ms") {
            if (!readMilliseconds(value, step.timeoutMs)) return why = "\"timeout_ms\" must be a number of milliseconds", false;
            continue;
        }
        ++actions;
        if (name == "tap" || name == "hold") {
            step.kind = name == "tap" ? Kind::TAP : Kind::HOLD;
            if (!readPoint(value, step.point)) return why = "\"" + name + "\" takes a point [x, y]", false;
        } else if (name == "tap_node" || name == "type" || name == "screenshot") {
            step.kind = name == "type" ? Kind::TYPE : name == "screenshot" ? Kind::SCREENSHOT : Kind::TAP_NODE;
            if (!value.IsString()) return why = "\"" + name + "\" takes a text", false;
            step.text = value.GetString();
        } else if (name == "back") {
            step.kind = Kind::BACK;
            if (!value.IsTrue()) return why = "\"back\" takes true", false;
        } else if (name == "wait") {
            step.kind = Kind::WAIT;
            if (!readMilliseconds(value, step.ms)) return why = "\"wait\" takes a number of milliseconds", false;
        } else if (name == "wait_for") {
            step.kind = Kind::WAIT_FOR;
            if (!value.IsObject()) return why = "\"wait_for\" takes an object to match trace events against", false;
            // The pattern gets a document and allocator of its own because the parsed script is
            // destroyed when parseScript() returns, while the step lives on. Copies of a step
            // share this one pattern.
            step.pattern = std::make_shared<rapidjson::Document>();
            step.pattern->CopyFrom(value, step.pattern->GetAllocator());
        } else {
            return why = "unknown action \"" + name + "\"", false;
        }
    }
    // {"note": "x"} counts 0 and {"tap": [1, 2], "back": true} counts 2, and both are refused.
    if (actions != 1) return why = "a step names exactly one action", false;
    // Tested after the loop because "ms" may be written before or after "hold". Testing for the
    // member rather than its value lets an explicit 0 pass.
    if (step.kind == Kind::HOLD && !object.HasMember("ms")) return why = "\"hold\" needs \"ms\"", false;
    if (step.kind == Kind::SCREENSHOT && step.text.empty()) return why = "\"screenshot\" needs a file name", false;
    return true;
}

} // namespace

bool loadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error)
{
    // Binary mode keeps the bytes as they are in the file, so the offset in a parse error fits the
    // file too.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parseScript(text.str(), steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset "
              + std::to_string(document.GetErrorOffset());
        return false;
    }
    if (!document.IsArray()) {
        error = "a script is a JSON array of steps";
        return false;
    }
    // Earlier contents survive a text that is not a JSON array, but are dropped from here on. If
    // the third step is bad, `steps` holds the first two when false is returned, so callers must
    // go by the result. An empty array succeeds with no steps.
    steps.clear();
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        const rapidjson::Value& object = document[i];
        ScriptStep step;
        // Stands as the reason when the element is no object, since readStep() is then not called;
        // otherwise readStep() replaces it on failure.
        std::string why = "a step is an object";
        if (!object.IsObject() || !readStep(object, step, why)) {
            // Steps are numbered from 1 in messages: a bad second element gives: step 2
            // {"tap":[5]}: "tap" takes a point [x, y].
            error = "step " + std::to_string(i + 1) + " " + compact(object) + ": " + why;
            return false;
        }
        step.source = compact(object);
        steps.push_back(std::move(step));
    }
    return true;
}

// Recurses along the pattern, so extra members in `value` go unnoticed: {"a": 1} matches {"a": 1,
// "b": 2}, and {} matches any object but no other type.
bool matchesPattern(const rapidjson::Value& pattern, const rapidjson::Value& value)
{
    if (pattern.IsObject()) {
        if (!value.IsObject()) return false;
        for (const auto& member : pattern.GetObject()) {
            const auto found = value.FindMember(member.name);
            if (found == value.MemberEnd() || !matchesPattern(member.value, found->value)) return false;
        }
        return true;
    }
    if (pattern.IsArray()) {
        // Arrays get no subset rule: [1] does not match [1, 2]. Objects inside them still match as
        // subsets.
        if (!value.IsArray() || value.Size() != pattern.Size()) return false;
        for (rapidjson::SizeType i = 0; i < pattern.Size(); ++i) {
            if (!matchesPattern(pattern[i], value[i])) return false;
        }
        return true;
    }
    // Compared as doubles, so 1 matches 1.0; integers beyond 2^53 may lose their last digits and
    // compare equal.
    if (pattern.IsNumber()) return value.IsNumber() && value.GetDouble() == pattern.GetDouble();
    // Texts, flags and nulls are left here; values of different types are unequal.
    return pattern == value;
}
