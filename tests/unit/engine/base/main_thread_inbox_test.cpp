/*
 * Checks when and where closures posted to an inbox run: on the thread that steps the director,
 * during a frame, in posting order, until the inbox is closed. Each test posts lambdas that write
 * into captured locals, calls step() to run a frame and compares what was recorded.
 */
#include "engine/base/MainThreadInbox.h"

#include "support/EngineTest.h"

#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

using MainThreadInboxTest = EngineTest;

TEST_F(MainThreadInboxTest, TasksFromOtherThreadsRunInOrderDuringFramesOnly)
{
    auto inbox = MainThreadInbox::create();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            inbox->post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all 100 posts have been made before the check, so an empty vector shows
    // that posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    step();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());

    // Posted while the inbox runs: waits for the following frame.
    inbox->post([&] { inbox->post([&] { ran.push_back(101); }); });
    step();
    EXPECT_EQ(ran.size(), 100u);
    step();
    EXPECT_EQ(ran.back(), 101);
    inbox->close();
}

TEST_F(MainThreadInboxTest, NothingRunsAfterCloseEvenFromInsideATask)
{
    auto inbox = MainThreadInbox::create();
    int ran = 0;
    inbox->post([&] {
        ++ran;
        inbox->close();
    });
    // Already waiting when the first task closes the inbox: `ran` staying at 1 shows that closing
    // drops queued tasks as well as later posts.
    inbox->post([&] { ++ran; });
    step();
    inbox->post([&] { ++ran; });
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadInboxTest, ABoundedInboxRefusesWhatWouldPassItsBoundUntilTheMainThreadTakesIt)
{
    auto inbox = MainThreadInbox::create(100);
    std::vector<int> ran;
    EXPECT_TRUE(inbox->post([&] { ran.push_back(1); }, 60));
    EXPECT_TRUE(inbox->post([&] { ran.push_back(2); }, 40));
    // 60 + 40 fills the bound of 100 exactly and is accepted; a single byte more is refused, and
    // task 3 never runs.
    EXPECT_FALSE(inbox->post([&] { ran.push_back(3); }, 1)) << "100 bytes are waiting";
    EXPECT_TRUE(inbox->post([&] { ran.push_back(4); })) << "a task of no size always fits";
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(inbox->post([&] { ran.push_back(5); }, 100)) << "taken by the main thread, the room is free again";
    // Refused even though nothing is waiting: a task larger than the whole bound can never fit.
    EXPECT_FALSE(MainThreadInbox::create(10)->post([] {}, 11));
    inbox->close();
    EXPECT_FALSE(inbox->post([] {}));
}

TEST_F(MainThreadInboxTest, InboxesRunInTheOrderTheyWereMadeAndOutliveADirectorReset)
{
    auto first = MainThreadInbox::create();
    auto second = MainThreadInbox::create();
    std::vector<std::string> ran;
    // Posted to `second` before `first`, so the expected order can only come from the order of
    // creation.
    second->post([&] { ran.push_back("second"); });
    first->post([&] { ran.push_back("first"); });
    Director::resetInstance();
    director = Director::getInstance();
    step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"})) << "any director runs every open inbox";
    first->close();
    second->close();
    scene = nullptr;
}

} // namespace
} // namespace engine::testing
