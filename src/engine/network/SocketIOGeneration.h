#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The generations of Socket.IO servers, each speaking its own protocol on the wire.
enum class SocketIOGeneration {
    Auto, // found from the server's own answers (and remembered for its host for the run)
    V0_9, // Socket.IO 0.9: an HTTP handshake, then its own packets over a WebSocket
    V2,   // Socket.IO 1.x and 2.x: Engine.IO 3, whose clients send the pings
    V4,   // Socket.IO 3.x and 4.x: Engine.IO 4, whose servers send the pings
};

// "auto", "0.9", "2" or "4": how settings, flags and traces name them.
const char* socketIOGenerationName(SocketIOGeneration generation);
// The generation of one of those names; nullopt for any other text.
std::optional<SocketIOGeneration> parseSocketIOGeneration(std::string_view name);

} // namespace engine
