/*
 * Pairs answers that arrive later, possibly on other threads, with the callbacks waiting for them.
 * put stores a callback under a new id; answer posts the value to the main thread, where the
 * callback is looked up, removed and run at most once. Each callback type has its own map, but one
 * counter numbers them all, so an id belongs to one map only.
 */
#include "platform/JavaCppBridge.h"

#include "engine/base/MainThreadInbox.h"

#include <map>
#include <memory>

namespace {

// Main thread only.
template <typename Callback>
std::map<std::int64_t, Callback>& registry()
{
    static std::map<std::int64_t, Callback> callbacks;
    return callbacks;
}

std::int64_t nextId()
{
    static std::int64_t last = 0;
    // Ids start at 1, so 0 is never handed out.
    return ++last;
}

template <typename Callback>
std::int64_t keep(Callback callback)
{
    const std::int64_t id = nextId();
    registry<Callback>()[id] = std::move(callback);
    return id;
}

// Answers from Java's threads reach the main thread through here.
const std::shared_ptr<engine::MainThreadInbox>& inbox()
{
    static const std::shared_ptr<engine::MainThreadInbox> answers = engine::MainThreadInbox::create();
    return answers;
}

// The callback leaves the registry before it runs, so it may register or forget others.
template <typename Callback, typename Value>
void deliver(std::int64_t id, Value value)
{
    inbox()->post([id, value = std::move(value)] {
        auto& callbacks = registry<Callback>();
        auto found = callbacks.find(id);
        if (found == callbacks.end()) return;
        Callback callback = std::move(found->second);
        callbacks.erase(found);
        if (callback) callback(value);
    });
}

} // namespace

std::int64_t JavaCppBridge::put(TextCallback callback) { return keep(std::move(callback)); }
std::int64_t JavaCppBridge::put(MapCallback callback) { return keep(std::move(callback)); }
std::int64_t JavaCppBridge::put(ListCallback callback) { return keep(std::move(callback)); }

void JavaCppBridge::answer(std::int64_t id, std::string value) { deliver<TextCallback>(id, std::move(value)); }
void JavaCppBridge::answer(std::int64_t id, engine::ValueMap values) { deliver<MapCallback>(id, std::move(values)); }
void JavaCppBridge::answer(std::int64_t id, std::vector<std::string> values)
{
    deliver<ListCallback>(id, std::move(values));
}

void JavaCppBridge::forget(std::int64_t id)
{
    // The id does not tell which map holds it, and erasing an absent key does nothing. An answer
    // already posted but not yet run will find no callback and be dropped.
    registry<TextCallback>().erase(id);
    registry<MapCallback>().erase(id);
    registry<ListCallback>().erase(id);
}
