// The Engine.IO and Socket.IO packets a server can send: no text may crash or hang their
// parsers. And the event we send reads back as what we meant: the input's first line as the
// name, the rest as the argument, each with any invalid UTF-8 replaced.

#include "FuzzSupport.h"

#include "engine/network/SocketIOPacket.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace engine::socketio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto packet = parseEnginePacket(text)) {
        if (packet->type == EngineType::Open) parseHandshake(packet->payload);
        if (packet->type == EngineType::Message) {
            if (const auto socket = parseSocketPacket(packet->payload)) {
                parseEvent(socket->data);
                connectErrorReason(socket->data);
            }
        }
    }

    const std::size_t newline = text.find('\n');
    const std::string_view name = text.substr(0, newline);
    const std::string_view argument = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    const std::string encoded = encodeEvent(name, argument);
    const auto engine = parseEnginePacket(encoded);
    FUZZ_CHECK(engine && engine->type == EngineType::Message);
    const auto socket = parseSocketPacket(engine->payload);
    FUZZ_CHECK(socket && socket->type == SocketType::Event && socket->nsp == "/" && !socket->ackId);
    const auto event = parseEvent(socket->data);
    FUZZ_CHECK(event);
    FUZZ_CHECK(event->name == toValidUtf8(name));
    FUZZ_CHECK(event->firstArgument == toValidUtf8(argument));

    const std::string valid = toValidUtf8(text);
    FUZZ_CHECK(toValidUtf8(valid) == valid);
    return 0;
}
