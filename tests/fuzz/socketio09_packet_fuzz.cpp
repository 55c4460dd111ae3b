// The Socket.IO 0.9 texts a server can send: no text may crash or hang their readers (the
// handshake's answer, and every packet with its JSON message, event or error). A session id the
// handshake accepts stays one segment of the WebSocket's path. And a message we send reads back
// as the text we meant, with any invalid UTF-8 replaced.

#include "FuzzSupport.h"

#include "engine/network/SocketIO09Packet.h"
#include "engine/network/Url.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace engine::socketio09;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto handshake = parseHandshake(text)) {
        const std::string prefix = "/socket.io/1/websocket/";
        const std::string target = websocketTarget(*engine::Url::parse("ws://h:1"), handshake->sid);
        FUZZ_CHECK(target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0);
        FUZZ_CHECK(target.find_first_of("/?#% \r\n", prefix.size()) == std::string::npos);
    }
    if (const auto packet = parsePacket(text)) {
        if (packet->type == PacketType::Json) jsonMessage(packet->data);
        if (packet->type == PacketType::Event) parseEvent(packet->data);
        if (packet->type == PacketType::Error) errorReason(packet->data);
    }

    const std::string wire = encodeMessage(text);
    const auto message = parsePacket(wire);
    FUZZ_CHECK(message && message->type == PacketType::Message && message->id.empty() && message->endpoint.empty());
    FUZZ_CHECK(message->data == engine::socketio::toValidUtf8(text));
    return 0;
}
