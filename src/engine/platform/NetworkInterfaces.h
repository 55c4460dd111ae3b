#pragma once

#include <string>
#include <vector>

namespace engine {

// One network interface of this machine, as the system reports it now.
struct NetworkInterface {
    std::string name;       // "lo", "eth0", "wlp2s0" ...
    bool up = false;        // administratively up and running (carrier present)
    bool loopback = false;
    bool hasAddress = false; // holds at least one IPv4 or IPv6 address
};

// The machine's interfaces, in the order the system lists them; empty when it cannot be asked.
std::vector<NetworkInterface> listNetworkInterfaces();

// True for "localhost" (any case), an IPv4 address in 127.0.0.0/8 and the IPv6 "::1" (with or
// without brackets): hosts that never leave this machine.
bool isLoopbackHost(const std::string& host);

} // namespace engine
