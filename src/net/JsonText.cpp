/*
 * Runs the streaming reader directly instead of the document's own Parse, so that a handler can
 * stand between the two and count the nesting. Each event passes through that handler to the
 * document, which stacks the values. They become the root only when the whole text has been read
 * without an error.
 */
#include "net/JsonText.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

namespace {

// Passes parse events on to the document and fails the parse once nesting passes the limit.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : _document(document) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _document.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _document.Key(s, n, copy); }
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { --_depth; return _document.EndObject(n); }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --_depth; return _document.EndArray(n); }

private:
    // Counts before comparing, so the 64th level still passes and the 65th returns false, which
    // makes the reader stop with an error. The closing events count down again, so siblings do not
    // add up.
    bool enter() { return ++_depth <= JsonText::kMaxDepth; }

    rapidjson::Document& _document;
    int _depth = 0;
};

} // namespace

bool JsonText::parse(rapidjson::Document& document, std::string_view text)
{
    bool parsed = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        rapidjson::Reader reader;
        DepthLimitedHandler handler(target);
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return parsed;
    };
    // Populate returns the document and not the outcome, hence the flag the generator sets by
    // reference.
    document.Populate(generator);
    return parsed;
}
