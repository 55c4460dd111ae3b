/*
 * Checks the pool's promises: one worker keeps the queue's order, several run at once, destruction
 * finishes what is queued, and a throwing task costs only itself. Most tests put the pool in an
 * inner scope, so its destructor has run every task before the results are read; the locals that
 * tasks capture are declared outside that scope to outlive them.
 */
#include "engine/base/ThreadPool.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

using engine::ThreadPool;

namespace {

// A gate that tasks wait at until the test opens it.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate covers spurious wake-ups and a gate opened before the wait began; once
        // open, the gate stays open.
        _changed.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

} // namespace

TEST(ThreadPool, OneWorkerRunsTasksInOrder)
{
    // Needs no lock: a single worker writes it, and it is read only after the pool is destroyed.
    std::vector<int> order;
    {
        ThreadPool pool(1);
        EXPECT_EQ(pool.getWorkerCount(), 1u);
        for (int i = 0; i < 500; ++i) pool.enqueue([&order, i] { order.push_back(i); });
    }
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(order[i], i);
}

TEST(ThreadPool, WorkersRunAtTheSameTime)
{
    const int workers = 4;
    std::mutex mutex;
    std::condition_variable arrivedChanged;
    int arrived = 0;
    int metTheOthers = 0;
    {
        ThreadPool pool(workers);
        EXPECT_EQ(pool.getWorkerCount(), 4u);
        for (int i = 0; i < workers; ++i)
            pool.enqueue([&] {
                // wait_for gives the mutex up while it waits, which lets the other tasks add
                // themselves to `arrived`. With fewer than four tasks running at once the wait
                // times out and the test fails instead of hanging.
                std::unique_lock<std::mutex> lock(mutex);
                ++arrived;
                arrivedChanged.notify_all();
                // Only possible when every worker holds a task at once.
                if (arrivedChanged.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == workers; }))
                    ++metTheOthers;
            });
    }
    EXPECT_EQ(metTheOthers, workers);
}

TEST(ThreadPool, DestructionFinishesQueuedTasksThenNoneRun)
{
    std::atomic<int> ran{0};
    std::atomic<bool> poolGone{false};
    std::atomic<bool> ranAfterDestruction{false};
    Gate gate;
    {
        ThreadPool pool(2);
        // Both workers are held at the gate, so the tasks enqueued below pile up in the queue.
        for (int i = 0; i < 2; ++i) pool.enqueue([&] { gate.wait(); ++ran; });
        for (int i = 0; i < 100; ++i)
            pool.enqueue([&] {
                if (poolGone) ranAfterDestruction = true;
                ++ran;
            });
        // A task enqueued by a task while the pool shuts down still runs.
        pool.enqueue([&] { pool.enqueue([&] { ++ran; }); });
        gate.open();
    }
    poolGone = true;
    // 2 gated tasks, 100 queued ones and the nested one; the task that enqueues the nested one
    // does not count itself.
    EXPECT_EQ(ran, 103);
    EXPECT_FALSE(ranAfterDestruction);
}

TEST(ThreadPool, ThrowingTaskIsLoggedAndTheWorkerCarriesOn)
{
    static std::atomic<int> errors;
    errors = 0; // the sink is a plain function, so the count lives beyond one run of the test
    engine::LogSink previous = engine::setLogSink([](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    std::vector<int> order;
    {
        ThreadPool pool(1);
        pool.enqueue([&] { order.push_back(1); });
        pool.enqueue([] { throw std::runtime_error("boom"); });
        pool.enqueue([&] { order.push_back(2); });
    }
    // Restored only after the pool is gone, so the error is logged while the counting sink is
    // still in place.
    engine::setLogSink(previous);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(errors, 1);
}
