/*
 * Runs the availability check over a table of interfaces, endpoints and the offline switch. The
 * inputs are passed in as plain values, so the results do not depend on the network of the machine
 * that runs the test.
 */
#include "platform/desktop/NetworkAvailability.h"

#include <gtest/gtest.h>

namespace {

// The flags after the name are, in order, up, loopback and has an address: kCableOut clears the
// first, kNoAddress the third, and kLoopback alone sets the second.
const engine::NetworkInterface kLoopback{"lo", true, true, true};
const engine::NetworkInterface kWired{"eth0", true, false, true};
const engine::NetworkInterface kCableOut{"eth0", false, false, true};
const engine::NetworkInterface kNoAddress{"wlan0", true, false, false};

} // namespace

TEST(NetworkAvailabilityTest, AnInterfaceOutOrEveryEndpointAtHome)
{
    using Hosts = std::vector<std::string>;
    const Hosts remote{"game.example.com", "203.0.113.7"};
    const Hosts local{"127.0.0.1", "localhost"};
    const Hosts mixed{"127.0.0.1", "game.example.com"};
    // Without interfaces or endpoints the answer is false, although "all endpoints are local"
    // holds trivially for an empty list; a rewrite of the check must keep that case apart.
    const struct {
        const char* name;
        std::vector<engine::NetworkInterface> interfaces;
        Hosts endpoints;
        bool offline;
        bool available;
    } cases[] = {
        {"wired, remote servers", {kLoopback, kWired}, remote, false, true},
        {"wired, local servers", {kLoopback, kWired}, local, false, true},
        {"loopback only, local servers", {kLoopback}, local, false, true},
        {"loopback only, remote servers", {kLoopback}, remote, false, false},
        {"loopback only, one server remote", {kLoopback}, mixed, false, false},
        {"cable out", {kLoopback, kCableOut}, remote, false, false},
        {"up without an address", {kLoopback, kNoAddress}, remote, false, false},
        {"no interfaces, no endpoints", {}, {}, false, false},
        {"offline though wired", {kLoopback, kWired}, remote, true, false},
        {"offline with local servers", {kLoopback}, local, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNetworkAvailable(c.interfaces, c.endpoints, c.offline), c.available) << c.name;
}
