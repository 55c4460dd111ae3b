#include "net/ConnectionWriter.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

// Waits until the worker has run everything queued before this call.
void finish(engine::ThreadPool& worker)
{
    std::promise<void> done;
    worker.enqueue([&done] { done.set_value(); });
    done.get_future().wait();
}

} // namespace

// The gate's connection gives way to the connector's (or a reconnection replaces one) while the
// worker still holds requests made for the old one: they are dropped, never sent on the new.
TEST(ConnectionWriter, ARequestLeavesOnTheConnectionItWasMadeForOrNotAtAll)
{
    engine::ThreadPool worker(1);
    ConnectionWriter writer(worker);
    std::vector<std::string> gate, connector; // written on the worker, read once it is idle
    engine::testing::LogCapture log;

    std::promise<void> release;
    worker.enqueue([held = release.get_future().share()] { held.wait(); }); // the worker is busy
    writer.setConnection([&gate](const std::string& text) { gate.push_back(text); });
    writer.write("queued for the gate");
    writer.setConnection([&connector](const std::string& text) { connector.push_back(text); });
    writer.write("for the connector");
    writer.setConnection(nullptr);
    writer.write("with no connection");
    writer.setConnection([&connector](const std::string& text) { connector.push_back(text); });
    release.set_value();
    finish(worker);

    EXPECT_TRUE(gate.empty());
    EXPECT_TRUE(connector.empty()) << "the connection it was made for is gone as well";
    EXPECT_EQ(log.countContaining("dropped"), 2u) << "a request with no connection is lost unlogged";

    writer.write("now");
    finish(worker);
    EXPECT_EQ(connector, std::vector<std::string>{"now"});
}
