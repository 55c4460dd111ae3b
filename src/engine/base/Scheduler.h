#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_set>

namespace engine {

// Runs per-frame updates and timed callbacks, in the order they were registered (updates
// first, then timers). A target is any object address (usually a node); its entries pause
// and resume together. Everything runs on the main thread; entries may be added or removed
// from inside a callback, and an entry added during a pass first runs in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = ~0u;

    void scheduleUpdate(const void* target, Callback update, bool paused);
    void unscheduleUpdate(const void* target);

    // Calls `callback` after `delay` seconds, then every `interval` seconds (0 = every frame),
    // `repeat` more times (REPEAT_FOREVER for no end). A key already in use for the target
    // has its interval and callback replaced, as the game reschedules by name.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every entry by dt seconds.
    void update(float dt);

    // Time scale applied to dt (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Update {
        const void* target;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        double delay;
        double elapsed = 0;
        unsigned timesRun = 0;
        bool delayDone = false;
        bool removed = false;
    };

    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void advance(Timer& timer, double dt);
    void compact();

    // Deques: appending from inside a callback must not move the entry that is running.
    std::deque<Update> _updates;
    std::deque<Timer> _timers;
    std::unordered_set<const void*> _paused;
    bool _inPass = false;
    bool _needsCompact = false;
    float _timeScale = 1;
};

} // namespace engine
