/*
 * Checks two questions about the machine's network: whether a host text means this machine, and
 * which interfaces exist. The interface list comes from the real machine, so its test relies on
 * nothing but a loopback interface that is up and has an address.
 */
#include "engine/platform/NetworkInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(NetworkInterfacesTest, LoopbackHostsAreTheOnesThatNeverLeaveTheMachine)
{
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"localhost", true}, {"LocalHost", true}, {"127.0.0.1", true}, {"127.255.3.4", true},
        {"::1", true}, {"[::1]", true}, {"0:0:0:0:0:0:0:1", true},
        {"128.0.0.1", false}, {"10.0.0.1", false}, {"192.168.1.10", false}, {"::", false},
        {"::ffff:127.0.0.1", false}, {"127.0.0.1.example.com", false}, {"localhost.example.com", false},
        {"game.example.com", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(NetworkInterfacesTest, TheLoopbackInterfaceIsListedUpWithItsAddress)
{
    const auto interfaces = engine::listNetworkInterfaces();
    const auto lo = std::find_if(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.loopback; });
    // Stops the test when nothing was found, since the lines below dereference lo.
    ASSERT_NE(lo, interfaces.end());
    EXPECT_TRUE(lo->up);
    EXPECT_TRUE(lo->hasAddress);
    EXPECT_FALSE(lo->name.empty());
    // Each interface once, however many addresses it holds.
    for (const auto& i : interfaces)
        EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(), [&](const auto& j) { return j.name == i.name; }), 1)
            << i.name;
}
