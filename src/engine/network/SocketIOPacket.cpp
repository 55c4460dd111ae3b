/*
 * Reads and writes the nested text packets of Engine.IO and Socket.IO. Each layer puts a type
 * digit in front: parseEnginePacket strips the outer one, parseSocketPacket reads the inner header
 * from the remaining payload, and the JSON after it suits parseEvent, connectCarriesSocketId or
 * connectErrorReason, depending on the packet's type. In the other direction, encodeEvent writes
 * both digits at once. No state is kept between calls.
 */
#include "engine/network/SocketIOPacket.h"

#include "engine/network/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine::socketio {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::chrono::milliseconds> positiveMilliseconds(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsNumber()) return std::nullopt;
    const double value = member->value.GetDouble();
    // Written as !(value > 0) so that NaN is refused along with zero and negatives. The upper
    // limit of one day also keeps the cast below in range.
    if (!(value > 0) || value > 24.0 * 3600 * 1000) return std::nullopt;
    return std::chrono::milliseconds(static_cast<long long>(value));
}

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none.
std::size_t validSequenceLength(std::string_view text)
{
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative. `text`
    // must not be empty, as byte(0) is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF are continuation bytes, so
    // none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;      // no overlong forms
        else if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past a sequence cut off at the
    // end of the text.
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    // Only the second byte has a narrowed range; later ones take the full one. E2 82 AC passes
    // with length 3.
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

} // namespace

std::optional<EnginePacket> parseEnginePacket(std::string_view text)
{
    // "42[]" gives type 4 with payload "2[]", which parseSocketPacket can then read.
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    return EnginePacket{static_cast<EngineType>(text[0] - '0'), text.substr(1)};
}

std::optional<Handshake> parseHandshake(std::string_view json)
{
    rapidjson::Document document;
    if (!parseJson(json, document) || !document.IsObject()) return std::nullopt;
    const auto sid = document.FindMember("sid");
    if (sid == document.MemberEnd() || !sid->value.IsString()) return std::nullopt;
    const auto interval = positiveMilliseconds(document, "pingInterval");
    const auto timeout = positiveMilliseconds(document, "pingTimeout");
    if (!interval || !timeout) return std::nullopt;
    // Only the presence of maxPayload is recorded, not its value.
    return Handshake{std::string(sid->value.GetString(), sid->value.GetStringLength()), *interval, *timeout,
                     document.HasMember("maxPayload")};
}

std::optional<SocketPacket> parseSocketPacket(std::string_view payload)
{
    if (payload.empty() || payload[0] < '0' || payload[0] > '6') return std::nullopt;
    SocketPacket packet;
    packet.type = static_cast<SocketType>(payload[0] - '0');
    std::size_t pos = 1;
    // Binary packets carry an attachment count before a dash, as in "51-[]". The count is checked
    // for form and skipped, not stored.
    if (packet.type == SocketType::BinaryEvent || packet.type == SocketType::BinaryAck) {
        const std::size_t start = pos;
        while (pos < payload.size() && isDigit(payload[pos])) ++pos;
        if (pos == start || pos >= payload.size() || payload[pos] != '-') return std::nullopt;
        ++pos;
    }
    // In "2/admin,7[]" the namespace is "/admin" and reading resumes at the 7. Without a comma the
    // namespace runs to the end, so "0/admin" leaves no id and no data.
    if (pos < payload.size() && payload[pos] == '/') {
        const std::size_t comma = payload.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? payload.size() : comma;
        packet.nsp = payload.substr(pos, end - pos);
        pos = comma == std::string_view::npos ? end : comma + 1;
    }
    const std::size_t idStart = pos;
    while (pos < payload.size() && isDigit(payload[pos])) ++pos;
    if (pos > idStart) {
        if (pos - idStart > 18) return std::nullopt; // would not fit; no server numbers acks this high
        // With at most 18 digits the value stays below 10^18, so stoull cannot throw out_of_range.
        packet.ackId = std::stoull(std::string(payload.substr(idStart, pos - idStart)));
    }
    packet.data = payload.substr(pos);
    return packet;
}

std::optional<Event> parseEvent(std::string_view json)
{
    rapidjson::Document document;
    if (!parseJson(json, document) || !document.IsArray() || document.Empty()) return std::nullopt;
    const rapidjson::Value& name = document[0];
    // A numeric name is accepted too and turned into text. Arguments after the first are ignored.
    if (!name.IsString() && !name.IsNumber()) return std::nullopt;
    Event event{textOf(name), ""};
    if (document.Size() > 1) event.firstArgument = textOf(document[1]);
    return event;
}

bool connectCarriesSocketId(std::string_view json)
{
    rapidjson::Document document;
    if (!parseJson(json, document) || !document.IsObject()) return false;
    const auto sid = document.FindMember("sid");
    return sid != document.MemberEnd() && sid->value.IsString();
}

std::string connectErrorReason(std::string_view json)
{
    rapidjson::Document document;
    // Tries the forms in turn: a JSON string, then an object's "message" string. Anything else,
    // including text that is not JSON, is returned whole with its bad bytes replaced.
    if (parseJson(json, document)) {
        if (document.IsString()) return std::string(document.GetString(), document.GetStringLength());
        if (document.IsObject()) {
            const auto message = document.FindMember("message");
            if (message != document.MemberEnd() && message->value.IsString())
                return std::string(message->value.GetString(), message->value.GetStringLength());
        }
    }
    return toValidUtf8(json);
}

std::string encodeEvent(std::string_view name, std::string_view argument)
{
    // The writer does not validate UTF-8 by default, so bad bytes are replaced before it sees
    // them. Quotes and control characters are escaped by the writer itself.
    const std::string validName = toValidUtf8(name);
    const std::string validArgument = toValidUtf8(argument);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    writer.String(validName.data(), static_cast<rapidjson::SizeType>(validName.size()));
    writer.String(validArgument.data(), static_cast<rapidjson::SizeType>(validArgument.size()));
    writer.EndArray();
    // 4 is the Engine.IO message and 2 the Socket.IO event, so "message" and "hi" give
    // 42["message","hi"].
    std::string text = "42";
    text.append(buffer.GetString(), buffer.GetSize());
    return text;
}

std::string toValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = validSequenceLength(text);
        // Only one byte is dropped per replacement, so reading resumes at the very next byte and
        // valid text after a bad one is kept. A lone E2 82 therefore becomes two U+FFFD.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

std::string handshakeTarget(const Url& url, int engineIOVersion)
{
    const std::string path = url.path == "/" ? "/socket.io/" : url.path;
    // The address's own query goes first: "a=1" with version 4 gives
    // "/socket.io/?a=1&EIO=4&transport=websocket".
    const std::string query = url.query.empty() ? std::string() : url.query + "&";
    return path + "?" + query + "EIO=" + std::to_string(engineIOVersion) + "&transport=websocket";
}

} // namespace engine::socketio
