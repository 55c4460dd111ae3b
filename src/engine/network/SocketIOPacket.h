#pragma once

#include "engine/network/Url.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text packets of Socket.IO over Engine.IO, as a WebSocket-only client reads and writes
// them: Socket.IO 5 over Engine.IO 4 (servers of Socket.IO 3 and later) and Socket.IO 4 over
// Engine.IO 3 (Socket.IO 1 and 2), which differ in who pings and who joins the default
// namespace, not in these packets. Pure functions, so garbage from a server can be tried without
// a network.
namespace engine::socketio {

// Engine.IO: every WebSocket text message is "<type digit><payload>".
enum class EngineType { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

struct EnginePacket {
    EngineType type;
    std::string_view payload; // a view into the parsed text
};

// nullopt for an empty text or a first character that is not a known type digit.
std::optional<EnginePacket> parseEnginePacket(std::string_view text);

// The open packet's JSON object.
struct Handshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    // Engine.IO 4 servers since Socket.IO 4.4 announce their largest message; Engine.IO 3 never.
    bool announcesMaxPayload = false;
};

// nullopt unless it is an object with a string "sid" and positive numbers "pingInterval" and
// "pingTimeout". Of the other members only the presence of "maxPayload" counts.
std::optional<Handshake> parseHandshake(std::string_view json);

// Socket.IO: the payload of an Engine.IO message,
// "<type>[<attachments>-][<namespace>,][<ack id>][<JSON>]".
enum class SocketType { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };

struct SocketPacket {
    SocketType type = SocketType::Connect;
    std::string_view nsp = "/";
    std::optional<std::uint64_t> ackId;
    std::string_view data; // the JSON part, unparsed; may be empty
};

std::optional<SocketPacket> parseSocketPacket(std::string_view payload);

// An EVENT's array: its name, and its first argument as text: a string as its characters, any
// other JSON value as compact JSON, and "" when there is no argument. nullopt unless the data
// is a non-empty JSON array whose first element is a string or a number.
struct Event {
    std::string name;
    std::string firstArgument;
};
std::optional<Event> parseEvent(std::string_view json);

// Whether a CONNECT's payload names the socket ({"sid": ...}), as every Socket.IO 3 and later
// server's does; Socket.IO 1 and 2 send the CONNECT bare.
bool connectCarriesSocketId(std::string_view json);

// The "message" member of a CONNECT_ERROR's payload, or the payload itself when it has none.
std::string connectErrorReason(std::string_view json);

// The complete WebSocket text of an EVENT on the default namespace with one string argument:
// 42["<name>","<argument>"]. Control characters are escaped; invalid UTF-8 in either text is
// replaced by U+FFFD, since a strict peer closes the connection on the first invalid frame.
std::string encodeEvent(std::string_view name, std::string_view argument);

// Every byte that does not start a well-formed UTF-8 sequence becomes U+FFFD.
std::string toValidUtf8(std::string_view text);

// The request target of the WebSocket upgrade: the address's path ("/socket.io/" when it has
// none) and its query followed by EIO=<version>&transport=websocket.
std::string handshakeTarget(const Url& url, int engineIOVersion);

} // namespace engine::socketio
