#pragma once

#include <cstddef>
#include <cstdint>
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
//
// An inbox may be bounded: tasks posted with a size (the bytes they carry) may hold at most
// that many bytes between them until the main thread takes them, so a worker that produces
// faster than the frames come (a server flooding a stalled main thread) finds out instead of
// filling the memory.
class MainThreadInbox : public std::enable_shared_from_this<MainThreadInbox> {
public:
    // Any thread. Unbounded, or holding at most `maxWaitingBytes` of sized tasks.
    static std::shared_ptr<MainThreadInbox> create();
    static std::shared_ptr<MainThreadInbox> create(std::size_t maxWaitingBytes);

    // Any thread. False, and the task dropped, when the inbox is closed or when `bytes` more
    // would pass its bound; a task of size 0 only ever fails on a closed inbox.
    bool post(std::function<void()> task, std::size_t bytes = 0);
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
    std::size_t _maxWaitingBytes = SIZE_MAX;
    std::size_t _waitingBytes = 0; // of the tasks posted and not yet taken by the main thread
    bool _closed = false;
};

} // namespace engine
