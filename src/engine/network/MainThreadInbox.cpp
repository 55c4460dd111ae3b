/*
 * Queues tasks under a mutex and runs them in batches from a per-frame update of the director's
 * scheduler. post() appends, drain() takes the whole list and runs it unlocked, and the closed
 * flag, guarded by the same mutex, stops both.
 */
#include "engine/network/MainThreadInbox.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

std::shared_ptr<MainThreadInbox> MainThreadInbox::create()
{
    auto inbox = std::make_shared<MainThreadInbox>();
    inbox->attach();
    return inbox;
}

void MainThreadInbox::attach()
{
    if (isClosed()) return;
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (scheduler.isUpdateScheduled(this)) return;
    // A weak reference: the scheduler of a director that outlives the inbox holds nothing of it.
    scheduler.scheduleUpdate(
        this,
        [weak = weak_from_this()](float) {
            if (auto inbox = weak.lock()) inbox->drain();
        },
        false);
}

void MainThreadInbox::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_closed) _tasks.push_back(std::move(task));
}

void MainThreadInbox::close()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_closed) return;
        _closed = true;
        // Declared outside the locked block, so the tasks are destroyed after the mutex is
        // released; a destructor that called back into the inbox would otherwise deadlock.
        dropped.swap(_tasks);
    }
    if (Director* director = Director::getInstanceIfAlive()) director->getScheduler().unscheduleUpdate(this);
}

bool MainThreadInbox::isClosed() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _closed;
}

void MainThreadInbox::drain()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A task posted while this batch runs waits for the next frame.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
        // Checked before each task, since the previous one may have called close().
        if (isClosed()) return;
        task();
    }
}

} // namespace engine
