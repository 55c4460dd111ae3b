/*
 * Drives callbacks from one update() call per frame, which scales the frame time, runs the updates
 * and then lets advance() decide how often each timer fires. Removal happens in two steps: entries
 * are first marked as removed, then compact() erases them once no pass is running. Pausing is kept
 * apart from the entries, as a set of targets that update() consults before each call.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats; a timer due at 0.5 s must fire on frame 30 at 60 fps even when the
// summed frame times come to 0.49999997.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

void Scheduler::scheduleUpdate(const void* target, Callback update, bool paused)
{
    unscheduleUpdate(target);
    _updates.push_back(Update{target, std::move(update)});
    // The pause covers the whole target, so its other entries stop too. Passing false does not
    // lift an earlier pause.
    if (paused) _paused.insert(target);
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (Update& u : _updates)
        if (u.target == target && !u.removed) {
            u.removed = true;
            _needsCompact = true;
        }
    compact();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    // Replacing marks the old entry and appends a new one, so a timer may reschedule itself
    // from inside its own callback.
    unschedule(key, target);
    Timer timer{target, key, std::move(callback), std::max(0.0f, interval), repeat, std::max(0.0f, delay)};
    // Without a delay the first call comes after one interval. With interval 0.5 and repeat 2,
    // calls fall at 0.5, 1.0 and 1.5 s; a delay of 2 s moves them to 2.0, 2.5 and 3.0 s.
    timer.delayDone = delay <= 0;
    _timers.push_back(std::move(timer));
    if (paused) _paused.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        _needsCompact = true;
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (Timer& t : _timers)
        if (t.target == target && !t.removed) {
            t.removed = true;
            _needsCompact = true;
        }
    for (Update& u : _updates)
        if (u.target == target && !u.removed) {
            u.removed = true;
            _needsCompact = true;
        }
    _paused.erase(target);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return std::any_of(_updates.begin(), _updates.end(),
                       [&](const Update& u) { return u.target == target && !u.removed; });
}

void Scheduler::pauseTarget(const void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(const void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return _paused.count(target) != 0; }

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (Timer& t : _timers)
        if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::update(float frameDt)
{
    const double dt = static_cast<double>(frameDt) * _timeScale;
    _inPass = true;
    // Only entries present when the pass starts run in it; those added meanwhile wait a frame.
    const std::size_t updateCount = _updates.size();
    // Indexes rather than iterators, because a callback may append and that invalidates deque
    // iterators, while references such as `u` stay valid.
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update& u = _updates[i];
        if (u.removed || _paused.count(u.target)) continue;
        u.callback(static_cast<float>(dt));
    }
    const std::size_t timerCount = _timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& t = _timers[i];
        if (t.removed || _paused.count(t.target)) continue;
        advance(t, dt);
    }
    _inPass = false;
    compact();
}

void Scheduler::advance(Timer& t, double dt)
{
    t.elapsed += dt;
    if (!t.delayDone) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        // Time beyond the delay counts towards the first interval: a delay of 0.5 s reached at
        // 0.52 s leaves 0.02 s. Should the rest span whole intervals, they are caught up in the
        // next frame.
        t.elapsed -= t.delay;
        t.delayDone = true;
        ++t.timesRun;
        if (t.interval <= 0) t.elapsed = 0;
        t.callback(static_cast<float>(t.delay));
    } else if (t.interval <= 0) {
        // Every frame.
        const float elapsed = static_cast<float>(t.elapsed);
        t.elapsed = 0;
        ++t.timesRun;
        t.callback(elapsed);
    } else {
        // Catch up on every interval that has passed, so a long frame does not drop calls.
        while (!t.removed && t.elapsed + kTimeEpsilon >= t.interval) {
            t.elapsed -= t.interval;
            ++t.timesRun;
            t.callback(t.interval);
            if (t.repeat != REPEAT_FOREVER && t.timesRun > t.repeat) break;
        }
    }
    // The first call is not a repeat, so repeat 2 ends the timer when timesRun reaches 3.
    if (t.repeat != REPEAT_FOREVER && t.timesRun > t.repeat) {
        t.removed = true;
        _needsCompact = true;
    }
}

void Scheduler::compact()
{
    // Erasing during a pass would shift the entries update() is indexing and could destroy the
    // callback being run, so update() calls this again when the pass ends.
    if (_inPass || !_needsCompact) return;
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const Update& u) { return u.removed; }),
                   _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.removed; }),
                  _timers.end());
    _needsCompact = false;
}

} // namespace engine
