// Addresses as a configuration or a gate may hand them over: no text may crash the parser, and
// an address it accepts, written back out, reads as the same address. A connector host taken
// for a local one is 127.0.0.1 or a whole address of the 192.168.1 network.

#include "FuzzSupport.h"

#include "engine/network/SocketIO09Packet.h"
#include "engine/network/SocketIOPacket.h"
#include "engine/network/Url.h"
#include "net/Connector.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

bool isNetwork192_168_1Address(const std::string& host)
{
    unsigned a, b, c, d;
    char end;
    return std::sscanf(host.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &end) == 4 && a == 192 && b == 168 &&
           c == 1 && d <= 255 && host.find_first_not_of("0123456789.") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (Connector::isLocalAddress(text)) FUZZ_CHECK(text == "127.0.0.1" || isNetwork192_168_1Address(text));
    const auto url = engine::Url::parse(text, "ws");
    if (!url) return 0;
    FUZZ_CHECK(!url->host.empty() && url->port >= 1 && !url->path.empty() && url->path[0] == '/');
    engine::socketio::handshakeTarget(*url, 4);
    engine::socketio09::handshakeTarget(*url, 0);
    engine::socketio09::websocketTarget(*url, "sid");

    const std::string written =
        url->scheme + "://" + url->hostAndPort() + url->path + (url->query.empty() ? "" : "?" + url->query);
    const auto again = engine::Url::parse(written, "ws");
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->scheme == url->scheme && again->host == url->host && again->port == url->port);
    FUZZ_CHECK(again->path == url->path && again->query == url->query);
    return 0;
}
