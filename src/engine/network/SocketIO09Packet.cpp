/*
 * Reads and writes the colon-separated text of Socket.IO 0.9, keeping no state between calls. The
 * handshake and the packet parser both peel fields off the front of a string_view with one helper,
 * so they go strictly left to right. JSON payloads pass through the parsing and text conversion in
 * JsonText.h. Malformed input comes back as nullopt, while an error packet's data always yields
 * some text.
 */
#include "engine/network/SocketIO09Packet.h"

#include "engine/network/JsonText.h"

#include <algorithm>
#include <charconv>

namespace engine::socketio09 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSafeInPath(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_' || c == '.'
        || c == '~' || c == '=';
}

// The text before the next ':' (all of it when there is none), and the rest after it.
std::string_view takeField(std::string_view& rest, bool& sawColon)
{
    // An empty field and a missing one both come back as ""; sawColon is what tells them apart.
    // Without a colon, substr(0, npos) takes the whole text.
    const std::size_t colon = rest.find(':');
    sawColon = colon != std::string_view::npos;
    const std::string_view field = rest.substr(0, colon);
    rest = sawColon ? rest.substr(colon + 1) : std::string_view();
    return field;
}

// The address's path as 0.9 names it, its "resource": without the last slash.
std::string resource(const Url& url)
{
    if (url.path == "/") return "/socket.io";
    std::string path = url.path;
    // "/chat/" becomes "/chat", so appending "/1/" in the target builders gives no double slash.
    if (path.back() == '/') path.pop_back();
    return path;
}

} // namespace

std::optional<Handshake> parseHandshake(std::string_view text)
{
    bool colon = false;
    const std::string_view sid = takeField(text, colon);
    // The id is pasted unescaped into the path by websocketTarget, so a character such as '/' or
    // '?' would change the request; it is refused here.
    if (!colon || sid.empty() || !std::all_of(sid.begin(), sid.end(), isSafeInPath)) return std::nullopt;
    const std::string_view heartbeat = takeField(text, colon);
    if (!colon) return std::nullopt;
    takeField(text, colon); // the close time-out: the server's business over a WebSocket
    if (!colon) return std::nullopt;
    const std::string_view transports = text;

    Handshake handshake;
    handshake.sid = std::string(sid);
    if (!heartbeat.empty()) {
        unsigned seconds = 0;
        const auto [end, error] = std::from_chars(heartbeat.data(), heartbeat.data() + heartbeat.size(), seconds);
        // from_chars stops at the first non-digit, so `end` must reach the field's end: "60"
        // passes, "60s" does not. Nine digits at most bounds the value at 999999999 seconds.
        if (error != std::errc() || end != heartbeat.data() + heartbeat.size() || heartbeat.size() > 9)
            return std::nullopt;
        handshake.heartbeatTimeout = std::chrono::seconds(seconds);
    }
    for (std::string_view rest = transports; !rest.empty();) {
        // Names are compared whole. For "websocket,xhr-polling" the first round matches and leaves
        // "xhr-polling", and the second finds no comma and empties `rest`.
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == "websocket") handshake.offersWebSocket = true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return handshake;
}

std::string handshakeTarget(const Url& url, std::int64_t nowMs)
{
    std::string target = resource(url) + "/1/?t=" + std::to_string(nowMs);
    if (!url.query.empty()) target += "&" + url.query;
    return target;
}

std::string websocketTarget(const Url& url, std::string_view sid)
{
    std::string target = resource(url) + "/1/websocket/" + std::string(sid);
    if (!url.query.empty()) target += "?" + url.query;
    return target;
}

std::optional<Packet> parsePacket(std::string_view text)
{
    // The packet's id, endpoint and data are views into `text`, so it must outlive the result.
    // "5:1+::{}" gives type 5, id "1+", an empty endpoint and data "{}".
    if (text.size() < 2 || text[0] < '0' || text[0] > '8' || text[1] != ':') return std::nullopt;
    Packet packet;
    packet.type = static_cast<PacketType>(text[0] - '0');
    std::string_view rest = text.substr(2);
    bool colon = false;
    packet.id = takeField(rest, colon);
    if (!colon) return std::nullopt;
    // At most one character may follow the digits, and it can only be the '+' that ended them:
    // "12+" has size 3 against 2 + 1 and passes, "12+4" has size 4 and is refused.
    const std::string_view digits = packet.id.substr(0, packet.id.find('+'));
    if (!std::all_of(digits.begin(), digits.end(), isDigit) || packet.id.size() > digits.size() + 1)
        return std::nullopt;
    // No colon is demanded after the endpoint, since data is optional. What follows is not split
    // again, so colons inside JSON survive.
    packet.endpoint = takeField(rest, colon);
    packet.data = rest;
    return packet;
}

std::optional<std::string> jsonMessage(std::string_view data)
{
    rapidjson::Document document;
    if (!socketio::parseJson(data, document)) return std::nullopt;
    return socketio::textOf(document);
}

std::optional<socketio::Event> parseEvent(std::string_view json)
{
    rapidjson::Document document;
    if (!socketio::parseJson(json, document) || !document.IsObject()) return std::nullopt;
    const auto name = document.FindMember("name");
    if (name == document.MemberEnd() || !name->value.IsString()) return std::nullopt;
    socketio::Event event{socketio::textOf(name->value), ""};
    const auto args = document.FindMember("args");
    if (args != document.MemberEnd() && args->value.IsArray() && !args->value.Empty())
        event.firstArgument = socketio::textOf(args->value[0]);
    return event;
}

std::string errorReason(std::string_view data)
{
    // The index is the reason code the server sends, so the order matters.
    static constexpr std::string_view kReasons[] = {"transport not supported", "client not handshaken", "unauthorized"};
    // "1+0" is cut to "1" and read as "client not handshaken". A longer or unlisted code falls
    // through and the data is returned in full, advice included.
    const std::string_view reason = data.substr(0, data.find('+'));
    if (reason.size() == 1 && reason[0] >= '0' && reason[0] < '0' + static_cast<int>(std::size(kReasons)))
        return std::string(kReasons[reason[0] - '0']);
    return socketio::toValidUtf8(data);
}

std::string encodeMessage(std::string_view text) { return "3:::" + socketio::toValidUtf8(text); }

} // namespace engine::socketio09
