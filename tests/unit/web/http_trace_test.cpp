/*
 * Sends one request straight through the engine's client and one through the upload helper, then
 * reads back what the trace recorded. Both go to a port that refuses them, so each is traced with
 * status 0, and the access key in the upload's address must appear masked. The trace has to be
 * open and the HTTP tracing started before anything is sent, and closed before the file is read.
 */
#include "web/HttpTrace.h"

#include "trace/Trace.h"
#include "web/CrossPromotion.h"

#include "engine/network/HttpClient.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TraceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using HttpTraceTest = engine::testing::EngineTest;

// A page view fetches its page with the engine's client itself, not through the web toolkit;
// its request is traced all the same, as the toolkit's are. Nothing listens on the discard port.
TEST_F(HttpTraceTest, EveryExchangeOfTheEnginesClientIsTraced)
{
    engine::testing::TempFolder folder;
    ASSERT_TRUE(Trace::open(folder / "trace.jsonl"));
    HttpTrace::start();
    int answered = 0;
    engine::HttpRequest* page = engine::HttpRequest::create();
    page->setRequestType(engine::HttpRequest::Type::GET);
    page->setUrl("http://127.0.0.1:9/privacy");
    page->setResponseCallback([&](engine::HttpResponse*) { ++answered; });
    engine::HttpClient::getInstance()->send(page);
    crosspromotion::postFile("http://127.0.0.1:9/upload?access_key=k", "a.png", "x", "image/png", {}, [&](bool, const std::string&) {
        ++answered;
    });
    // Gives up after 5000 rounds of at least 2 ms, about ten seconds.
    for (int i = 0; i < 5000 && answered < 2; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Closed before the first assertion, so that a failing test does not leave the trace open for
    // the next one.
    Trace::close();
    ASSERT_EQ(answered, 2);
    const auto http = engine::testing::tracedEvents(folder / "trace.jsonl", "http");
    ASSERT_EQ(http.size(), 2u);
    std::vector<std::string> seen;
    for (const auto& event : http)
        seen.push_back(std::string(event["method"].GetString()) + " " + event["url"].GetString() + " "
                       + std::to_string(event["status"].GetInt()));
    // The two requests may finish in either order; sorting puts GET before POST.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"GET http://127.0.0.1:9/privacy 0",
                                              "POST http://127.0.0.1:9/upload?access_key=*** 0"}));
}

} // namespace
