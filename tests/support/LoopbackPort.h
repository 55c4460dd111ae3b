#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {

// A loopback port nobody listens on (bound, read, released): connecting to it is refused.
inline int unusedLoopbackPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

} // namespace engine::testing
