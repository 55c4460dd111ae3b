/*
 * Converts between XML property lists and ValueMap, with pugixml handling the markup and this code
 * the text inside elements. Parsing loads the document, finds the root dict and lets Reader
 * descend through it, each container calling readValue for its members; the first failure stops
 * everything and its reason travels back to the caller. Formatting walks the values with
 * writeValue and saves the tree. The two directions depend on each other's escaping: pugixml's own
 * is switched off both ways, so text must pass through escapedText when written and textOf when
 * read.
 */
#include "engine/platform/PropertyList.h"

#include "engine/base/Unicode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <initializer_list>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Deeper nesting than this is taken as a damaged file rather than risking the stack.
constexpr int kMaxDepth = 256;

constexpr std::string_view kBinaryMagic = "bplist00";

// Builds a message by appending; GCC 12 warns falsely (-Wrestrict) on literal + std::string.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// Text made only of spaces gives an empty string, which the number readers then refuse.
std::string trimmed(std::string_view text)
{
    const char* spaces = " \t\r\n";
    std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

// Texts are escaped and unescaped here, not by the XML library, whose C strings end at the
// first NUL: every byte of a key or a string is kept. CR is written as a character reference
// because XML reads a raw CR or CRLF as LF; so line ends come back as they were written.
std::string escapedText(std::string_view text)
{
    // One pass over the input, so the '&' of a reference just added is not escaped again. Tab and
    // LF stay raw, other control characters become decimal references: "a<b" followed by CR gives
    // "a&lt;b&#13;".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
            out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        else out += c;
    }
    return out;
}

// Appends what the reference "&<name>;" stands for; false when it is not one XML defines.
bool appendReference(std::string_view name, std::string& out)
{
    static const std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named) {
        if (name == entity) {
            out += c;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') return false;
    // For "#x41" the digits are "41" in base 16, code 65; "#65" gives the same character in base
    // 10. Only a lowercase x marks hexadecimal.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The digits must be used up to the last one, so "#12z", a bare "#x" and a number too large
    // for 32 bits are all refused.
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) return false;
    // Codes past the end of Unicode and the surrogate range are not characters and have no valid
    // UTF-8 form.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    appendUtf8(out, code);
    return true;
}

// Anything that is not a well-formed reference stays as written.
std::string unescapedText(std::string_view raw)
{
    // The longest reference XML defines, "&#x10FFFF;", has 8 characters between '&' and ';'.
    constexpr std::size_t kLongestName = 8;
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '&') {
            // The search window holds the longest name plus its ';', so a stray '&' in a long text
            // costs only a few characters of looking ahead.
            const std::size_t end = raw.substr(i + 1, kLongestName + 1).find(';');
            if (end != std::string_view::npos && appendReference(raw.substr(i + 1, end), out)) {
                // Skips the '&', the name and the ';': for "&lt;" end is 2 and i moves by 4. The
                // result is not scanned again, so "&amp;lt;" yields the text "&lt;".
                i += end + 2;
                continue;
            }
        }
        out += raw[i++];
    }
    return out;
}

// The element's text: its character data unescaped and its CDATA sections as they are, joined.
std::string textOf(const pugi::xml_node& node)
{
    // An element may hold several text nodes: "a<![CDATA[&]]>b" has three and gives "a&b".
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata) text += unescapedText(child.value());
        else if (child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Turns XML nodes into Values by recursion. When a method returns false, `error` holds the reason
// and `out` may be partly filled, so the caller must drop it.
class Reader {
public:
    std::string error;

    bool readValue(const pugi::xml_node& node, Value& out, int depth)
    {
        // The root dict counts as depth 0 and its values as depth 1, so a value at depth 256 is
        // still read and one at 257 fails. Both container readers come back through here, which
        // makes this one check enough.
        if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, out.asValueMap(), depth);
        if (name == "array") return readArray(node, out.asValueVector(), depth);
        if (name == "string") {
            out = Value(textOf(node));
            return true;
        }
        if (name == "integer") return readInteger(node, out);
        if (name == "real") return readReal(node, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "date") {
            out = Value(trimmed(textOf(node)));
            return true;
        }
        if (name == "data") {
            std::string base64 = textOf(node);
            // Base64 in a plist is commonly broken into indented lines. The characters left are
            // neither decoded nor checked.
            base64.erase(std::remove_if(base64.begin(), base64.end(),
                                        [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }),
                         base64.end());
            out = Value(std::move(base64));
            return true;
        }
        return fail(joined({"unknown element <", name, ">"}));
    }

    bool readDict(const pugi::xml_node& node, ValueMap& out, int depth)
    {
        out.clear();
        pugi::xml_node child = node.first_child();
        // Moves `child` itself, captured by reference, past text and other nodes that are not
        // elements; it ends up null when none is left.
        auto skipToElement = [&child] {
            while (child && child.type() != pugi::node_element) child = child.next_sibling();
        };
        // Each round consumes a key and the element after it, so the two must alternate strictly.
        for (skipToElement(); child; skipToElement()) {
            if (std::string_view(child.name()) != "key")
                return fail(joined({"<", child.name(), "> where a <key> was expected in a dict"}));
            std::string key = textOf(child);
            child = child.next_sibling();
            skipToElement();
            if (!child) return fail(joined({"key \"", key, "\" has no value"}));
            Value value;
            if (!readValue(child, value, depth + 1)) return false;
            // A key that appears twice keeps its last value.
            out[key] = std::move(value);
            child = child.next_sibling();
        }
        return true;
    }

    bool readArray(const pugi::xml_node& node, ValueVector& out, int depth)
    {
        out.clear();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Value value;
            if (!readValue(child, value, depth + 1)) return false;
            out.push_back(std::move(value));
        }
        return true;
    }

    bool readInteger(const pugi::xml_node& node, Value& out)
    {
        std::string text = trimmed(textOf(node));
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // spoil a good number.
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // `end` must reach the terminator: "12abc" stops at 'a' and is refused instead of being
        // read as 12.
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail(joined({"bad integer \"", text, "\""}));
        // 3000000000 does not fit an int and is stored as a double. Doubles are exact for integers
        // up to 2^53; larger ones may be rounded.
        if (number < INT_MIN || number > INT_MAX)
            out = Value(static_cast<double>(number));
        else
            out = Value(static_cast<int>(number));
        return true;
    }

    bool readReal(const pugi::xml_node& node, Value& out)
    {
        std::string text = trimmed(textOf(node));
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        // As with integers, leftover characters such as the 'x' of "1.5x" make the whole value
        // fail.
        if (text.empty() || *end != '\0') return fail(joined({"bad real \"", text, "\""}));
        out = Value(number);
        return true;
    }

private:
    // Returns false so that callers can record the reason and leave in one statement.
    bool fail(std::string reason)
    {
        error = std::move(reason);
        return false;
    }
};

// to_chars gives the fewest digits that read back as the same Number, whatever the locale. Keeping
// the type matters: the float 0.1f is written "0.1", but converted to double first it would show
// its rounding error in many more digits.
template <typename Number>
std::string shortestText(Number number)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

void writeValue(pugi::xml_node parent, const Value& value)
{
    switch (value.getType()) {
    // A None inside an array adds no element, so the items after it move up: 1, None, 2 is written
    // as two integers.
    case Value::Type::None: return;
    case Value::Type::Boolean: parent.append_child(value.asBool() ? "true" : "false"); return;
    case Value::Type::Integer:
        parent.append_child("integer").text().set(std::to_string(value.asInt()).c_str());
        return;
    case Value::Type::Float:
        parent.append_child("real").text().set(shortestText(value.asFloat()).c_str());
        return;
    case Value::Type::Double:
        parent.append_child("real").text().set(shortestText(value.asDouble()).c_str());
        return;
    case Value::Type::String: parent.append_child("string").text().set(escapedText(value.asString()).c_str()); return;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) writeValue(array, item);
        return;
    }
    case Value::Type::Map: {
        pugi::xml_node dict = parent.append_child("dict");
        const ValueMap& map = value.asValueMap();
        // Pointers are sorted instead of copies of the entries; they stay valid because the map is
        // not changed here. Null values are left out before their key is written, as a key without
        // a value would break the pairs that readDict expects.
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : map)
            if (!entry.second.isNull()) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            dict.append_child("key").text().set(escapedText(entry->first).c_str());
            writeValue(dict, entry->second);
        }
        return;
    }
    }
}

} // namespace

std::optional<ValueMap> parsePropertyList(std::string_view xml, std::string* error)
{
    auto failWith = [error](std::string reason) -> std::optional<ValueMap> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // Checked before parsing so that the caller gets this reason rather than an XML syntax error.
    if (xml.substr(0, kBinaryMagic.size()) == kBinaryMagic) return failWith("binary property lists are not supported");

    pugi::xml_document document;
    // Keep a string made only of spaces: by default the parser drops whitespace-only text.
    // References are left for textOf, which keeps the bytes they stand for.
    unsigned options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single;
    // The encoding is named so that the parser does not guess it from the first bytes.
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed)
        return failWith(std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());

    pugi::xml_node plist = document.child("plist");
    if (!plist) return failWith("no <plist> element");
    // Takes the first element under plist, passing over any other nodes before it.
    pugi::xml_node root = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::string_view(root.name()) != "dict") return failWith("the root value is not a <dict>");

    Reader reader;
    ValueMap map;
    // The map leaves this function only when the whole tree was read; a partial one is dropped.
    if (!reader.readDict(root, map, 0)) return failWith(reader.error);
    return map;
}

std::string formatPropertyList(const ValueMap& map)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // Wrapping the map sends the root through the same path as nested ones; an empty map still
    // writes a dict element.
    writeValue(plist, Value(map));

    std::ostringstream out;
    // Texts were escaped by escapedText.
    document.save(out, "\t", pugi::format_indent | pugi::format_no_escapes, pugi::encoding_utf8);
    return out.str();
}

} // namespace engine
