/*
 * Asks the system for its network interfaces and tells whether a host name means this machine. The
 * two functions share no state: one folds the system's per-address list into one record per
 * interface, the other only parses the text it is given and makes no name lookup.
 */
#include "engine/platform/NetworkInterfaces.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {

std::vector<NetworkInterface> listNetworkInterfaces()
{
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        logWarning(std::string("cannot list the network interfaces: ") + std::strerror(errno));
        return interfaces;
    }
    // One entry per address: gather them by interface name.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const NetworkInterface& i) { return i.name == entry->ifa_name; });
        if (found == interfaces.end()) {
            interfaces.push_back({entry->ifa_name, false, false, false});
            // push_back may move the elements, so the iterator is taken again.
            found = interfaces.end() - 1;
        }
        found->up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        found->loopback = entry->ifa_flags & IFF_LOOPBACK;
        // An entry may carry no address at all, so the pointer is tested before its family is
        // read.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if (family == AF_INET || family == AF_INET6) found->hasAddress = true;
    }
    freeifaddrs(list);
    return interfaces;
}

bool isLoopbackHost(const std::string& host)
{
    std::string name = host;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace engine
