#pragma once

#include "engine/network/SocketIOPacket.h"
#include "engine/network/Url.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The protocol of Socket.IO 0.9 servers, as a WebSocket-only client reads and writes it: the
// HTTP handshake that names the session, then one packet per WebSocket text message. Pure
// functions, so garbage from a server can be tried without a network.
namespace engine::socketio09 {

// The handshake's answer, "sid:heartbeat timeout:close timeout:transports", for example
// "voW-CUe-y7sMfEJ3OOjM:60:60:websocket,xhr-polling" (seconds).
struct Handshake {
    std::string sid;
    // How long the server may stay silent between its heartbeats; zero when it sends none.
    std::chrono::seconds heartbeatTimeout{0};
    bool offersWebSocket = false;
};

// nullopt unless the text has its four fields, a session id that is safe in a path (letters,
// digits and "-_.~=") and a heartbeat time-out that is empty or a number of seconds.
std::optional<Handshake> parseHandshake(std::string_view text);

// The request targets under the address's path ("/socket.io" when it has none), each with the
// address's query: first the handshake, "/socket.io/1/?t=<nowMs>", the time keeping caches
// from handing two clients one session; then the WebSocket, "/socket.io/1/websocket/<sid>".
std::string handshakeTarget(const Url& url, std::int64_t nowMs);
std::string websocketTarget(const Url& url, std::string_view sid);

// A packet is "type:id:endpoint[:data]"; the id and the endpoint (the namespace, "" for the
// default one) may be empty, and the data runs to the end of the text.
enum class PacketType { Disconnect = 0, Connect = 1, Heartbeat = 2, Message = 3, Json = 4, Event = 5, Ack = 6,
                        Error = 7, Noop = 8 };

struct Packet {
    PacketType type = PacketType::Noop;
    std::string_view id;       // digits, perhaps with a "+" asking for the acknowledgement's data
    std::string_view endpoint;
    std::string_view data;
};

std::optional<Packet> parsePacket(std::string_view text);

// What the socket's message handler gets from a "4" packet's JSON: a string as its characters,
// any other value as compact JSON. nullopt when the data is not one JSON value.
std::optional<std::string> jsonMessage(std::string_view data);

// An event's {"name": ..., "args": [...]}: its name, and its first argument as jsonMessage
// gives it ("" when there is none). nullopt unless the name is a string.
std::optional<socketio::Event> parseEvent(std::string_view json);

// An error packet's "reason+advice" in words ("client not handshaken"); other data as it is.
std::string errorReason(std::string_view data);

// The complete text of a message packet, "3:::<text>", invalid UTF-8 replaced by U+FFFD.
std::string encodeMessage(std::string_view text);

// The packets a client writes as they are: the heartbeat's answer and the leave.
constexpr std::string_view kHeartbeat = "2::";
constexpr std::string_view kDisconnect = "0::";

} // namespace engine::socketio09
