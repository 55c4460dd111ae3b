#pragma once

// The lobby's integration tests: the real client against the development server, logged in by
// quick play as a guest the test has prepared on the server, driven by a script of taps and
// judged by its trace.

#include "support/NodeProcess.h"
#include "support/ScriptedClient.h"

#include <fstream>

namespace engine::testing {

// The install id the client reports (its data folder's file): the test makes its guest first.
inline constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

inline std::string recv(const std::string& route, const std::string& body = "")
{
    std::string pattern = R"({"event": "recv", "route": ")" + route + "\"";
    if (!body.empty()) pattern += R"(, "body": )" + body;
    return waitFor(pattern + "}");
}

// Rows grow in and panels open over a fraction of a second; a tap waits for them.
inline std::string settle() { return R"({"wait": 800})"; }

class LobbyScenesTest : public ScriptedClientTest {
protected:
    // The guest that this install's quick play logs in as, made on the server with these
    // balances; its name.
    std::string prepareGuest(int money, int gold)
    {
        std::ofstream(data / "device_id") << kDevice;
        NodeProcess guest(std::string(REEFA_SOURCE_ROOT) + "/tests/integration/peers/dev_server_guest.js",
                          {std::to_string(server->gatePort), kDevice});
        const std::string name = guest.readyLine()["name"].GetString();
        EXPECT_EQ(server->admin("money", R"({"user": ")" + name + R"(", "money": )" + std::to_string(money)
                                              + R"(, "gold": )" + std::to_string(gold) + "}"),
                  200);
        return name;
    }

    // From the start to the lobby with the player's values and the news in.
    static std::string toLobby()
    {
        return waitScene("loginscene") + ",\n" + tapNode("quick_play") + ",\n" + waitScene("lobbyscene") + ",\n"
             + recv("user_info") + ",\n" + recv("lobby_info") + ",\n" + settle();
    }

    // The body of the `index`-th push of `route` the client received; nullptr when none.
    const rapidjson::Value* received(const std::string& route, std::size_t index = 0) const
    {
        std::size_t seen = 0;
        for (const auto* line : events("recv")) {
            if (member(*line, "route") == route && seen++ == index) return &(*line)["body"];
        }
        return nullptr;
    }
};

} // namespace engine::testing
