/*
 * Checks that tasks posted to an inbox wait until the fixture steps a frame, then run on the
 * stepping thread in posting order. Closing drops what is still queued, and after a director reset
 * the inbox must be attached again before its tasks run.
 */
#include "engine/network/MainThreadInbox.h"

#include "support/EngineTest.h"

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
    // Joining first means all 100 tasks are queued before the frame, so the empty check has no
    // race and one step must drain them all.
    worker.join();
    EXPECT_TRUE(ran.empty());
    step();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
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
    // Queued behind the closing task for the same frame, so it must be dropped even though the
    // drain has already begun.
    inbox->post([&] { ++ran; });
    step();
    inbox->post([&] { ++ran; });
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadInboxTest, AttachHooksIntoANewDirectorAfterAReset)
{
    auto inbox = MainThreadInbox::create();
    Director::resetInstance();
    director = Director::getInstance();
    int ran = 0;
    inbox->post([&] { ++ran; });
    step();
    EXPECT_EQ(ran, 0); // the old director drained it; the new one does not know it yet
    inbox->attach();
    step();
    EXPECT_EQ(ran, 1);
    inbox->close();
    scene = nullptr;
}

} // namespace
} // namespace engine::testing
