#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed number of worker threads taking tasks from one first-in, first-out queue.
// With one worker, tasks run one at a time in the order they were enqueued.
//
// Destruction finishes every task already queued (and any that those tasks enqueue), then joins
// the workers: when the destructor returns no task is running and none will run. A task that
// throws is logged and the worker goes on with the next one.
class ThreadPool {
public:
    // At least one worker is started, whatever `workerCount` says.
    explicit ThreadPool(std::size_t workerCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Safe from any thread, including from a task of this pool.
    void enqueue(std::function<void()> task);

    std::size_t getWorkerCount() const { return _workers.size(); }

private:
    void runWorker();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace engine
