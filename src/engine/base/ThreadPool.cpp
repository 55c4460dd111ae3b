/*
 * Shares one queue between the workers under a single mutex. enqueue() adds at the back and wakes
 * a worker, which takes from the front and runs the task with the mutex released, so tasks can
 * enqueue more.
 */
#include "engine/base/ThreadPool.h"

#include "engine/base/Log.h"

#include <exception>

namespace engine {

ThreadPool::ThreadPool(std::size_t workerCount)
{
    if (workerCount == 0) workerCount = 1;
    _workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) _workers.emplace_back([this] { runWorker(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so that no worker can test the flag, miss the change and sleep
        // through the notification.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

void ThreadPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void ThreadPool::runWorker()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_tasks.empty()) return; // stopping, and nothing left to finish
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // An exception leaving a thread's function would end the process through std::terminate.
        try {
            task();
        } catch (const std::exception& error) {
            logError(std::string("thread pool task failed: ") + error.what());
        } catch (...) {
            logError("thread pool task failed with an unknown exception");
        }
    }
}

} // namespace engine
