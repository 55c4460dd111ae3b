// Addresses as a configuration or a gate may hand them over: no text may crash the parser, and
// an address it accepts, written back out, reads as the same address.

#include "FuzzSupport.h"

#include "engine/network/SocketIOPacket.h"
#include "engine/network/Url.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto url = engine::Url::parse(text, "ws");
    if (!url) return 0;
    FUZZ_CHECK(!url->host.empty() && url->port >= 1 && !url->path.empty() && url->path[0] == '/');
    engine::socketio::handshakeTarget(*url);

    const std::string written =
        url->scheme + "://" + url->hostAndPort() + url->path + (url->query.empty() ? "" : "?" + url->query);
    const auto again = engine::Url::parse(written, "ws");
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->scheme == url->scheme && again->host == url->host && again->port == url->port);
    FUZZ_CHECK(again->path == url->path && again->query == url->query);
    return 0;
}
