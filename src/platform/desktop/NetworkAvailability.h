#pragma once

#include "engine/platform/NetworkInterfaces.h"

#include <string>
#include <vector>

// Whether the game can reach its servers from this desktop: never when offline; otherwise when
// an interface other than loopback is up with an address, or when every endpoint the game talks
// to (at least one) is on this machine, as with the development server and no network at all.
bool isNetworkAvailable(const std::vector<engine::NetworkInterface>& interfaces,
                        const std::vector<std::string>& endpointHosts, bool offline);
