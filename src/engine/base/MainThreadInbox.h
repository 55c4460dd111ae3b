#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The one way work reaches the main thread from another thread. Each owner (the HTTP client, a
// socket, the image loader) makes an inbox; any thread posts tasks to it; the director runs
// every open inbox once per frame, first thing, inboxes in the order they were made and each
// inbox's tasks in the order they were posted. Nothing here knows the director: it only calls
// runPosted().
//
// Once close() has returned no task of that inbox runs any more and later posts are dropped.
// A dropped task is destroyed on whichever thread dropped it, so the tasks of an inbox that
// is closed from a worker own only plain data (no Ref objects).
class MainThreadInbox : public std::enable_shared_from_this<MainThreadInbox> {
public:
    // Any thread.
    static std::shared_ptr<MainThreadInbox> create();

    // Any thread.
    void post(std::function<void()> task);
    // Main thread; may be called from inside one of this inbox's tasks.
    void close();
    bool isClosed() const;

    // Main thread, once per frame: runs the tasks posted to every open inbox so far. An inbox
    // made by one of these tasks runs from the next call on.
    static void runPosted();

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
