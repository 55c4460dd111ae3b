#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A network address split into the parts a client connects with.
struct Url {
    std::string scheme; // lower case: "ws", "wss", "http" or "https"
    std::string host;   // a name or an address; IPv6 without its brackets
    std::uint16_t port = 0;
    std::string path;   // starts with "/"; "/" when the address has none
    std::string query;  // without the "?"; may be empty

    bool isSecure() const { return scheme == "wss" || scheme == "https"; }
    // "host:port" as the Host header writes it.
    std::string hostAndPort() const;

    // Accepts "scheme://host[:port][/path][?query]" and also "host:port" alone, which takes
    // `defaultScheme`. Ports default to 80 or 443 by scheme. nullopt for anything else (an
    // unknown scheme, an empty host or one with a stray bracket, a port outside 1..65535).
    static std::optional<Url> parse(const std::string& text, const std::string& defaultScheme = "ws");
};

} // namespace engine
