/*
 * Carries tasks from the threads that post them to the one that calls runPosted(). create() enters
 * each inbox in a shared registry; runPosted() collects the open ones and drains them in order of
 * creation.
 */
#include "engine/base/MainThreadInbox.h"

namespace engine {

namespace {

// Every inbox made and not yet gone, in the order they were made. Weak: an inbox belongs to
// its owner alone.
struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<MainThreadInbox>> inboxes;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::shared_ptr<MainThreadInbox> MainThreadInbox::create() { return create(SIZE_MAX); }

std::shared_ptr<MainThreadInbox> MainThreadInbox::create(std::size_t maxWaitingBytes)
{
    auto inbox = std::make_shared<MainThreadInbox>();
    inbox->_maxWaitingBytes = maxWaitingBytes;
    Registry& all = registry();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.inboxes.push_back(inbox);
    return inbox;
}

bool MainThreadInbox::post(std::function<void()> task, std::size_t bytes)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Subtracting avoids the overflow a sum could have. With a limit of 100 and 60 waiting, 40
    // more bytes fit and 41 are refused.
    if (_closed || bytes > _maxWaitingBytes - _waitingBytes) return false;
    _waitingBytes += bytes;
    _tasks.push_back(std::move(task));
    return true;
}

void MainThreadInbox::close()
{
    // Declared before the lock, so the dropped tasks are destroyed after the mutex is released and
    // their destructors may use this inbox.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(_mutex);
    _closed = true;
    dropped.swap(_tasks);
}

bool MainThreadInbox::isClosed() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _closed;
}

void MainThreadInbox::runPosted()
{
    // Strong references keep the inboxes alive while they drain, after the registry is unlocked,
    // so a task may create an inbox.
    std::vector<std::shared_ptr<MainThreadInbox>> open;
    {
        Registry& all = registry();
        std::lock_guard<std::mutex> lock(all.mutex);
        std::erase_if(all.inboxes, [&open](const std::weak_ptr<MainThreadInbox>& weak) {
            std::shared_ptr<MainThreadInbox> inbox = weak.lock();
            if (!inbox || inbox->isClosed()) return true;
            open.push_back(std::move(inbox));
            return false;
        });
    }
    for (const auto& inbox : open) inbox->drain();
}

void MainThreadInbox::drain()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Tasks run outside the lock and may post again; those new tasks wait for the next drain.
        tasks.swap(_tasks);
        _waitingBytes = 0;
    }
    for (auto& task : tasks) {
        // A task may close the inbox. close() cannot reach this batch, so the check drops the
        // rest.
        if (isClosed()) return;
        task();
    }
}

} // namespace engine
