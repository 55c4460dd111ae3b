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

std::shared_ptr<MainThreadInbox> MainThreadInbox::create()
{
    auto inbox = std::make_shared<MainThreadInbox>();
    Registry& all = registry();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.inboxes.push_back(inbox);
    return inbox;
}

void MainThreadInbox::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_closed) _tasks.push_back(std::move(task));
}

void MainThreadInbox::close()
{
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
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) {
        if (isClosed()) return;
        task();
    }
}

} // namespace engine
