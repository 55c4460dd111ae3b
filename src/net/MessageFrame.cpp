/*
 * Builds the text of an outgoing request and takes an incoming message apart. The id is written
 * through the same conversion that predicts the reply's id, so header and reply can be matched,
 * and the matches stay unique as long as the ids come from nextRequestId(). Decoding checks the
 * bytes, parses them and then shrinks the parsed document to its body, so the receiver sees no
 * envelope. Nothing is kept between calls.
 */
#include "net/MessageFrame.h"

#include "net/JsonText.h"

namespace {

constexpr uint8_t kZeroByteStandIn = 48;

void appendCodePoint(std::string& out, uint8_t byte)
{
    if (byte < 0x80) {
        out.push_back(static_cast<char>(byte));
    } else {
        // The top two bits are 10 or 11 here, so the first byte is 0xC2 or 0xC3: 0x80 becomes C2
        // 80 and 0xFF becomes C3 BF.
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF. (The JSON reader's own
// check reads past the end of a text that stops inside a character.)
bool isValidUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        int continuation = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length test must come first, since it keeps *p inside the text when a character is
        // cut short. The range then refuses, for example, ED A0 80 (the surrogate U+D800) and F4
        // 90 80 80 (U+110000).
        if (end - p < continuation || *p < low || *p > high) return false;
        for (int i = 0; i < continuation; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
        }
    }
    return true;
}

bool parseInto(rapidjson::Document& document, const std::string& text)
{
    return isValidUtf8(text) && JsonText::parse(document, text);
}

} // namespace

uint32_t MessageFrame::convertToResponseId(int32_t id)
{
    uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        uint8_t byte = static_cast<uint8_t>(static_cast<uint32_t>(id) >> shift);
        // Id 1 has the bytes 0, 0, 0, 1 and so becomes 0x30303001, which is 808464385.
        if (byte == 0) byte = kZeroByteStandIn;
        result = (result << 8) | byte;
    }
    return result;
}

int32_t MessageFrame::nextRequestId(int32_t id)
{
    auto holdsStandIn = [](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            if (static_cast<uint8_t>(value >> shift) == kZeroByteStandIn) return true;
        return false;
    };
    uint32_t next = static_cast<uint32_t>(id);
    do {
        // 47 is followed by 49, and 12287 (0x2FFF) by 12544 (0x3100), since every id between those
        // two holds the byte 0x30. A negative `id` is above INT32_MAX once unsigned and gives 1,
        // so the result is always positive.
        next = next >= static_cast<uint32_t>(INT32_MAX) ? 1 : next + 1;
    } while (holdsStandIn(next));
    return static_cast<int32_t>(next);
}

std::string MessageFrame::encode(int32_t id, const std::string& route, const std::string& body)
{
    const uint32_t header = convertToResponseId(id);
    std::string text;
    text.reserve(10 + route.size() + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) appendCodePoint(text, static_cast<uint8_t>(header >> shift));
    // Only the id's zero bytes are replaced; the length goes out as it is.
    appendCodePoint(text, static_cast<uint8_t>(route.size()));
    text += route;
    text += body;
    return text;
}

MessageFrame::Incoming MessageFrame::decode(const std::string& text)
{
    Incoming incoming;
    ParamObject* message = ParamObject::create();
    rapidjson::Document& document = message->getDocument();
    if (!parseInto(document, text) || !document.IsObject()) return incoming;

    // "id" is looked at first, so a message with both an "id" and a "route" counts as a reply.
    if (document.HasMember("id")) {
        incoming.kind = Incoming::Kind::Reply;
        incoming.id = static_cast<uint32_t>(message->GetInt("id"));
    } else {
        const auto route = document.FindMember("route");
        if (route == document.MemberEnd() || !route->value.IsString()) return incoming;
        incoming.kind = Incoming::Kind::Push;
        incoming.route.assign(route->value.GetString(), route->value.GetStringLength());
    }

    // The body becomes the root in place: no copy, and the envelope's few bytes stay in the pool.
    const auto body = document.FindMember("body");
    if (body != document.MemberEnd() && body->value.IsObject()) {
        // Moved out first, so that the value being assigned no longer lies inside the root it
        // replaces. The cast picks the plain value's assignment, which changes the root and leaves
        // the document's allocator alone.
        rapidjson::Value taken(std::move(body->value));
        static_cast<rapidjson::Value&>(document) = taken;
    } else {
        document.SetObject();
    }
    incoming.body = message;
    return incoming;
}
