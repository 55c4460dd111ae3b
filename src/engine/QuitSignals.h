#pragma once

#include <csignal>

namespace engine {

// SIGTERM and SIGINT as requests to end the run, for as long as one of these lives (a
// backend's run): a signal only counts itself (all a handler may safely do), and the backend
// turns what it counted into Director::requestQuit(QuitReason::SYSTEM) at its next frame. SDL is
// told to install no handlers of its own, so the signals reach the run whatever SDL has opened
// (audio, video). The handlers that were there before come back when it goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signals that arrived since the last call.
    static int take();

private:
    struct sigaction _oldTerm {};
    struct sigaction _oldInt {};
};

} // namespace engine
