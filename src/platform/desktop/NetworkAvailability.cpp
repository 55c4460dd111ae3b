/*
 * Decides from the interfaces, the endpoint hosts and the offline flag whether the desktop counts
 * as connected.
 */
#include "platform/desktop/NetworkAvailability.h"

#include <algorithm>

bool isNetworkAvailable(const std::vector<engine::NetworkInterface>& interfaces,
                        const std::vector<std::string>& endpointHosts, bool offline)
{
    if (offline) return false;
    const bool connected = std::any_of(interfaces.begin(), interfaces.end(), [](const engine::NetworkInterface& i) {
        return i.up && !i.loopback && i.hasAddress;
    });
    // all_of is true for an empty list, so without the empty check a game with no endpoints would
    // count as reachable.
    const bool allLocal = !endpointHosts.empty() && std::all_of(endpointHosts.begin(), endpointHosts.end(),
                                                                [](const std::string& h) { return engine::isLoopbackHost(h); });
    return connected || allLocal;
}
