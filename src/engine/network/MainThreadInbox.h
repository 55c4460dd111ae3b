#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from the network threads to the main thread. Worker threads post tasks; the
// running director's scheduler runs them once per frame, in the order they were posted.
// Workers never touch the director: the inbox hooks itself into the scheduler from the main
// thread, so a director that is reset or destroyed simply stops draining it.
//
// Once close() has returned no task runs any more and later posts are dropped. Tasks must own
// only plain data (no Ref objects): a dropped task is destroyed on whichever thread dropped it.
class MainThreadInbox : public std::enable_shared_from_this<MainThreadInbox> {
public:
    // Main thread.
    static std::shared_ptr<MainThreadInbox> create();

    // Main thread: make sure the current director drains this inbox (again, after a reset).
    void attach();
    // Any thread.
    void post(std::function<void()> task);
    // Main thread; may be called from inside one of this inbox's tasks.
    void close();
    bool isClosed() const;

    MainThreadInbox() = default;
    MainThreadInbox(const MainThreadInbox&) = delete;
    MainThreadInbox& operator=(const MainThreadInbox&) = delete;

private:
    void drain();

    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    bool _closed = false;
};

} // namespace engine
