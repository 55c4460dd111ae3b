/*
 * Checks a first-in, first-out queue of responses. Reading the head with obtain leaves it in place
 * and remove drops it, so a consumer pairs the two, as the loop below does. The queue holds its
 * own references, which the counts of live objects make visible, and it adds up the memory of what
 * waits so that add can report when a bound is passed.
 */
#include "net/ResponseController.h"

#include "support/EngineTest.h"

namespace {

using ResponseControllerTest = engine::testing::EngineTest;

TEST_F(ResponseControllerTest, TakesResponsesInTheOrderAdded)
{
    ResponseController queue;
    EXPECT_FALSE(queue.hasNext());
    EXPECT_EQ(queue.size(), 0u);

    for (const char* command : {"first", "second", "third"}) queue.add(Response::create(command, ParamObject::create()));
    EXPECT_EQ(queue.size(), 3u);
    for (const char* command : {"first", "second", "third"}) {
        ASSERT_TRUE(queue.hasNext());
        EXPECT_EQ(queue.obtain()->getCommand(), command);
        queue.remove();
    }
    EXPECT_FALSE(queue.hasNext());
}

TEST_F(ResponseControllerTest, KeepsItsResponsesPastTheFrameAndFreesThemWhenCleared)
{
    ResponseController queue;
    const long before = engine::Ref::liveCount();
    queue.add(Response::create("a", ParamObject::create()));
    queue.add(Response::create("b", nullptr));
    // Until this step the objects would be alive through the pool alone, so only the count after
    // it proves that the queue holds references itself.
    step(); // the autorelease pool lets go of its references
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(engine::Ref::liveCount(), before + 3) << "two responses and one body survive the frame";
    queue.clear();
    EXPECT_FALSE(queue.hasNext());
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(ResponseControllerTest, AResponseWithoutParamsCanBeQueuedAndRead)
{
    ResponseController queue;
    queue.add(Response::create("comeback", nullptr));
    EXPECT_EQ(queue.obtain()->getParams(), nullptr);
    queue.remove();
}

// A bounded queue takes every response and tells, from the one that passes its bound on, until
// what waits is taken below it again.
TEST_F(ResponseControllerTest, ABoundedQueueTellsWhenWhatWaitsPassesItsBound)
{
    auto message = [] {
        ParamObject* body = ParamObject::create();
        body->PutUtfString("content", std::string(3000, 'x'));
        return Response::create("onChat", body);
    };
    const std::size_t one = message()->getMemoryBytes();
    EXPECT_GT(one, 3000u);
    ResponseController queue(3 * one);
    EXPECT_TRUE(queue.add(message()));
    EXPECT_TRUE(queue.add(message()));
    EXPECT_TRUE(queue.add(message()));
    // Reaching the bound exactly is still within it: 3 x one gives true and 4 x one gives false.
    // Two removals leave 2 x one, so the next add lands on the bound again and returns true.
    EXPECT_FALSE(queue.add(message()));
    EXPECT_EQ(queue.size(), 4u) << "it is taken all the same";
    EXPECT_EQ(queue.waitingBytes(), 4 * one);
    queue.remove();
    queue.remove();
    EXPECT_TRUE(queue.add(message()));
    queue.clear();
    EXPECT_EQ(queue.waitingBytes(), 0u);
    EXPECT_TRUE(ResponseController().add(message())) << "unbounded";
}

} // namespace
