/*
 * Cuts an address string into the fields of a Url and joins host and port back together for the
 * Host header. parse works from left to right: the scheme, then the authority up to the first
 * slash or question mark, then path and query. The first part that breaks a rule ends it with
 * nullopt, so a caller never gets a half-filled Url. The default port can only be chosen once the
 * scheme is known.
 */
#include "engine/network/Url.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The length and digit checks come before std::stol, which would accept a sign or leading blanks
// and throws on text without digits or on overflow. Five digits reach 99999 at most, which fits a
// long; "080" gives 80, and "70000" fails the range check.
std::optional<std::uint16_t> parsePort(const std::string& digits)
{
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const long value = std::stol(digits);
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::string Url::hostAndPort() const
{
    // A colon marks the host as IPv6: "::1" with port 80 becomes "[::1]:80", since without
    // brackets the port would run into the address.
    const bool ipv6 = host.find(':') != std::string::npos;
    std::string text;
    if (ipv6) text += '[';
    text += host;
    if (ipv6) text += ']';
    text += ':';
    text += std::to_string(port);
    return text;
}

std::optional<Url> Url::parse(const std::string& text, const std::string& defaultScheme)
{
    Url url;
    std::string rest = text;
    const auto schemeEnd = rest.find("://");
    if (schemeEnd == std::string::npos) {
        url.scheme = defaultScheme;
    } else {
        url.scheme = rest.substr(0, schemeEnd);
        std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        rest = rest.substr(schemeEnd + 3);
    }
    if (url.scheme != "ws" && url.scheme != "wss" && url.scheme != "http" && url.scheme != "https")
        return std::nullopt;

    const auto authorityEnd = rest.find_first_of("/?");
    std::string authority = rest.substr(0, authorityEnd);
    // The tail keeps its first delimiter so that path and query can be told apart below:
    // "host/a?b" leaves "/a?b", while "host?b" leaves "?b" and so an empty path.
    std::string tail = authorityEnd == std::string::npos ? std::string() : rest.substr(authorityEnd);

    std::string portText;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        url.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        const auto colon = authority.rfind(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            // A colon with nothing after it is refused here, because an empty portText further
            // down means that no port was given and selects the default.
            if (portText.empty()) return std::nullopt;
        }
    }
    // Brackets only ever surround an IPv6 address; a host holding one could not be written back.
    if (url.host.empty() || url.host.find_first_of("[]") != std::string::npos) return std::nullopt;
    if (portText.empty()) {
        url.port = url.isSecure() ? 443 : 80;
    } else {
        const auto port = parsePort(portText);
        if (!port) return std::nullopt;
        url.port = *port;
    }

    const auto queryStart = tail.find('?');
    url.path = tail.substr(0, queryStart);
    if (url.path.empty()) url.path.push_back('/');
    if (queryStart != std::string::npos) url.query = tail.substr(queryStart + 1);
    return url;
}

} // namespace engine
