#include "engine/QuitSignals.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {

std::atomic<int> s_arrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void count(int) { s_arrived.fetch_add(1); }

} // namespace

QuitSignals::QuitSignals()
{
    // Read when SDL starts its events (with audio or video): SDL's own handlers would turn the
    // signal into an SDL_QUIT that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s_arrived = 0;
    struct sigaction action {};
    action.sa_handler = count;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &_oldTerm);
    sigaction(SIGINT, &action, &_oldInt);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGTERM, &_oldTerm, nullptr);
    sigaction(SIGINT, &_oldInt, nullptr);
}

int QuitSignals::take() { return s_arrived.exchange(0); }

} // namespace engine
