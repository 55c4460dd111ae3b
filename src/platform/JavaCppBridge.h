#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The callbacks waiting for an answer from the device's Java side. A caller registers its
// callback with put() and passes the id to the Java method it calls; the answer comes back
// through one of the native methods of com.zavon.integration.JavaCpp, which hands it to
// answer(). The callback is then called once, on the main thread, and forgotten. The same
// registry serves every platform; only the Android build has a Java side that answers.
class JavaCppBridge {
public:
    using TextCallback = std::function<void(const std::string& value)>;
    // Keys to texts (engine values holding texts).
    using MapCallback = std::function<void(const engine::ValueMap& values)>;
    using ListCallback = std::function<void(const std::vector<std::string>& values)>;

    // Main thread. Keeps `callback` until its answer comes and returns its id, unique among the
    // callbacks waiting (of all three kinds).
    static std::int64_t put(TextCallback callback);
    static std::int64_t put(MapCallback callback);
    static std::int64_t put(ListCallback callback);

    // Any thread. The answer for `id` reaches the main thread at the start of a later frame,
    // where the callback of that kind under `id` is called with it; an id with no such callback
    // waiting (unknown, of another kind, already answered or forgotten) is ignored.
    static void answer(std::int64_t id, std::string value);
    static void answer(std::int64_t id, engine::ValueMap values);
    static void answer(std::int64_t id, std::vector<std::string> values);

    // Main thread. Drops the callback under `id` unanswered, with what it holds.
    static void forget(std::int64_t id);
};
