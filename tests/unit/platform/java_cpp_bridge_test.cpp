/*
 * Checks the registry that pairs a callback with a numeric id and later runs it with the answer
 * given for that id. Answers may be given from another thread; they wait until a frame is stepped
 * and then run on the main thread. The tests therefore follow one order: put a callback, answer
 * its id, step, and look at what was heard.
 */
#include "platform/JavaCppBridge.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using JavaCppBridgeTest = engine::testing::EngineTest;

TEST_F(JavaCppBridgeTest, IdsAreUniqueAcrossTheThreeKinds)
{
    // The set swallows duplicates, so three rounds of three kinds give 9 entries only if no kind
    // reuses another's id.
    std::set<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.insert(JavaCppBridge::put(JavaCppBridge::TextCallback([](const std::string&) {})));
        ids.insert(JavaCppBridge::put(JavaCppBridge::MapCallback([](const engine::ValueMap&) {})));
        ids.insert(JavaCppBridge::put(JavaCppBridge::ListCallback([](const std::vector<std::string>&) {})));
    }
    EXPECT_EQ(ids.size(), 9u);
    for (std::int64_t id : ids) JavaCppBridge::forget(id);
}

// Answers come from Java's threads; the callbacks run on the main thread, in the order the
// answers came.
TEST_F(JavaCppBridgeTest, AnswersFromAnotherThreadRunAtTheNextFrameInOrder)
{
    std::vector<std::string> heard;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(JavaCppBridge::put(JavaCppBridge::TextCallback([&, main](const std::string& value) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            heard.push_back(value);
        })));
    }
    std::thread java([&] {
        // Answered as c, a, b though registered for a, b, c, so running them in order of
        // registration would fail the test.
        JavaCppBridge::answer(ids[2], "c");
        JavaCppBridge::answer(ids[0], "a");
        JavaCppBridge::answer(ids[1], "b");
    });
    // After the join all three answers have been given, so an empty list shows that they wait for
    // the frame and not that the thread was slow.
    java.join();
    EXPECT_TRUE(heard.empty());
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a", "b"}));
}

// A callback may register the next request, or forget another, while it runs.
TEST_F(JavaCppBridgeTest, ACallbackMayRegisterAndForgetWhileItRuns)
{
    std::vector<std::string> heard;
    std::int64_t next = 0;
    const std::int64_t other = JavaCppBridge::put(JavaCppBridge::TextCallback([&](const std::string&) { heard.push_back("other"); }));
    const std::int64_t first = JavaCppBridge::put(JavaCppBridge::TextCallback([&](const std::string& value) {
        heard.push_back(value);
        JavaCppBridge::forget(other);
        next = JavaCppBridge::put(JavaCppBridge::TextCallback([&](const std::string& later) { heard.push_back(later); }));
    }));
    JavaCppBridge::answer(first, "first");
    // Both answers are given before the frame. The first callback forgets this id while it runs,
    // so an answer already waiting has to be dropped.
    JavaCppBridge::answer(other, "other");
    step();
    // The id is filled in by the first callback, so it can be used only after the step above.
    JavaCppBridge::answer(next, "second");
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}
