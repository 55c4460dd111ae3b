// The client's web toolkit against a broken or hostile web service: answers too large to keep
// (a configuration whose gzip inflates to 2 GB, a rules text of 1 GB, fish paths past their cap)
// and an avatar whose header claims 16384 x 16384 pixels. Each ends as a failure, as if no
// answer had come, and the process never holds more than a sliver of it.

#include "NetworkTestSupport.h"
#include "NodePeer.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "support/TempFolder.h"
#include "web/CrossPromotion.h"

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

struct Reply {
    bool arrived = false;
    bool success = false;
    std::string text;
};

crosspromotion::ResultCallback into(Reply& reply)
{
    return [&reply](bool success, const std::string& text) { reply = {true, success, text}; };
}

// The most memory this process has held so far, in megabytes.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class HostileWebTest : public EngineTest {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<NodePeer>("network_peer.js"); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override
    {
        EngineTest::SetUp();
        _previousWritablePath = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(folder.path());
    }

    void TearDown() override
    {
        HttpClient::destroyInstance();
        FileUtils::getInstance()->setWritablePath(_previousWritablePath);
        EngineTest::TearDown();
    }

    static std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(peer->port("web")) + path; }

    static inline std::unique_ptr<NodePeer> peer;
    TempFolder folder;

private:
    std::string _previousWritablePath;
};

TEST_F(HostileWebTest, TextAnswersPastTheirKindsCapAreFailuresThatCostLittleMemory)
{
    using namespace crosspromotion;
    struct Case {
        const char* what;
        std::string path;
        std::size_t cap;
        bool success;
    };
    const auto bytes = [](std::size_t n) { return "/bytes/" + std::to_string(n); };
    const auto gzip = [](std::size_t n) { return "/gzip/" + std::to_string(n); };
    const std::vector<Case> cases = {
        {"configuration inflating to 2 GB", gzip(std::size_t{2} << 30), kMaxConfigurationBytes, false},
        {"configuration one byte past its cap", gzip(kMaxConfigurationBytes + 1), kMaxConfigurationBytes, false},
        {"configuration at its cap", gzip(kMaxConfigurationBytes), kMaxConfigurationBytes, true},
        {"rules text of 1 GB", bytes(std::size_t{1} << 30), kMaxRulesBytes, false},
        {"rules text one byte past its cap", bytes(kMaxRulesBytes + 1), kMaxRulesBytes, false},
        {"fish paths one byte past their cap", gzip(kMaxFishPathsBytes + 1), kMaxFishPathsBytes, false},
        {"fish paths at their cap", gzip(kMaxFishPathsBytes), kMaxFishPathsBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply;
        get(url(c.path), into(reply), true, c.cap);
        ASSERT_TRUE(stepUntil(director, [&] { return reply.arrived; }, 30));
        EXPECT_EQ(reply.success, c.success);
        EXPECT_EQ(reply.text.size(), c.success ? c.cap : 0u) << "a failure hands over no body";
    }
    EXPECT_LT(peakMegabytes(), 300);
}

TEST_F(HostileWebTest, AnAvatarClaiming16384By16384PixelsFailsQuicklyAndLeavesNoFile)
{
    std::vector<bool> told;
    const auto start = std::chrono::steady_clock::now();
    crosspromotion::loadImage(
        url("/picture/16384x16384.png"),
        [&told](bool success, const std::string& path) {
            told.push_back(success);
            EXPECT_EQ(path, "");
        },
        true, "reefa_ava/", true, nullptr);
    ASSERT_TRUE(stepUntil(director, [&] { return !told.empty(); }, 20));
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "before the size cap, decoding it took 16 s";
    EXPECT_TRUE(folder.files().empty());
    EXPECT_LT(peakMegabytes(), 300) << "before the size cap, decoding it took 2 GB";
}

} // namespace
} // namespace engine::testing
