#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <initializer_list>
#include <cstdlib>
#include <sstream>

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

std::string trimmed(std::string_view text)
{
    const char* spaces = " \t\r\n";
    std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

class Reader {
public:
    std::string error;

    bool readValue(const pugi::xml_node& node, Value& out, int depth)
    {
        if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, out.asValueMap(), depth);
        if (name == "array") return readArray(node, out.asValueVector(), depth);
        if (name == "string") {
            out = Value(std::string(node.text().get()));
            return true;
        }
        if (name == "integer") return readInteger(node, out);
        if (name == "real") return readReal(node, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "date") {
            out = Value(trimmed(node.text().get()));
            return true;
        }
        if (name == "data") {
            std::string base64 = node.text().get();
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
        auto skipToElement = [&child] {
            while (child && child.type() != pugi::node_element) child = child.next_sibling();
        };
        for (skipToElement(); child; skipToElement()) {
            if (std::string_view(child.name()) != "key")
                return fail(joined({"<", child.name(), "> where a <key> was expected in a dict"}));
            std::string key = child.text().get();
            child = child.next_sibling();
            skipToElement();
            if (!child) return fail(joined({"key \"", key, "\" has no value"}));
            Value value;
            if (!readValue(child, value, depth + 1)) return false;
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
        std::string text = trimmed(node.text().get());
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail(joined({"bad integer \"", text, "\""}));
        if (number < INT_MIN || number > INT_MAX)
            out = Value(static_cast<double>(number));
        else
            out = Value(static_cast<int>(number));
        return true;
    }

    bool readReal(const pugi::xml_node& node, Value& out)
    {
        std::string text = trimmed(node.text().get());
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail(joined({"bad real \"", text, "\""}));
        out = Value(number);
        return true;
    }

private:
    bool fail(std::string reason)
    {
        error = std::move(reason);
        return false;
    }
};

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
    case Value::Type::String: parent.append_child("string").text().set(value.asString().c_str()); return;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) writeValue(array, item);
        return;
    }
    case Value::Type::Map: {
        pugi::xml_node dict = parent.append_child("dict");
        const ValueMap& map = value.asValueMap();
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : map)
            if (!entry.second.isNull()) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            dict.append_child("key").text().set(entry->first.c_str());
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
    if (xml.substr(0, kBinaryMagic.size()) == kBinaryMagic) return failWith("binary property lists are not supported");

    pugi::xml_document document;
    // Keep a string made only of spaces: by default the parser drops whitespace-only text.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed)
        return failWith(std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());

    pugi::xml_node plist = document.child("plist");
    if (!plist) return failWith("no <plist> element");
    pugi::xml_node root = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::string_view(root.name()) != "dict") return failWith("the root value is not a <dict>");

    Reader reader;
    ValueMap map;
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
    writeValue(plist, Value(map));

    std::ostringstream out;
    document.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

} // namespace engine
