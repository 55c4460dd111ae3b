#pragma once

// The two sides of the drawing benchmarks, each on an offscreen 720 x 1280 framebuffer of the
// game's kind (RGBA8, depth 24, stencil 8): our GL renderer in a fresh director, and SDL's own
// 2D renderer (its opengles2 driver, batching on). A frame on either side ends with glFinish
// and a swap, so each pays for all of its drawing inside the frame that asked for it.
//
// llvmpipe's speed follows its thread count, so LP_NUM_THREADS is pinned (to 4 unless set)
// before any GL starts.
//
// REEFA_BENCH_FRAMES=N makes every drawing benchmark run exactly N timed frames, so that the
// work of a frame can be counted without a clock: run a benchmark under
// `valgrind --tool=callgrind` with two values of N and divide the difference of the totals by
// the difference of the frames.

#include "engine/Director.h"
#include "engine/platform/GLWindow.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace bench {

constexpr int kWidth = 720, kHeight = 1280;

inline double pinnedThreads()
{
    static const bool pinned = setenv("LP_NUM_THREADS", "4", 0) == 0;
    return pinned ? std::atof(std::getenv("LP_NUM_THREADS")) : 0;
}

// Registration of a drawing benchmark: timed by the wall clock, in milliseconds, each run (each
// repetition) at least three seconds long, or exactly REEFA_BENCH_FRAMES frames when that is
// set. A frame ends when the slowest of llvmpipe's threads does, so on a shared machine one
// thread kept waiting for a CPU delays the whole frame: a run of the half second Google
// Benchmark gives by default (a frame or two at 20,000 sprites) keeps whatever the machine's
// load did in that moment, and its median with it.
inline void drawingBenchmark(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (const char* frames = std::getenv("REEFA_BENCH_FRAMES")) b->Iterations(std::atoi(frames));
    else b->MinTime(3);
}

// CPU time in milliseconds, of the whole process (every thread, llvmpipe's included) or of
// the calling thread alone.
inline double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The counters of a drawing benchmark's timed frames, from the moment it is made (after the
// warm-up frame) to report(): frames per second; the CPU time of every thread per frame, a
// measure of the work a frame costs that a busy machine disturbs less than the wall clock;
// and the main thread's share of it, which llvmpipe's threads wait for before they rasterise.
class FrameCounters {
public:
    FrameCounters() : _allThreads(cpuMs(CLOCK_PROCESS_CPUTIME_ID)), _mainThread(cpuMs(CLOCK_THREAD_CPUTIME_ID)) {}

    void report(benchmark::State& state) const
    {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["all_threads_cpu_ms"] = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - _allThreads) / frames;
        state.counters["main_thread_cpu_ms"] = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - _mainThread) / frames;
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["LP_NUM_THREADS"] = pinnedThreads();
    }

private:
    double _allThreads, _mainThread;
};

// Our side. Empty (check `ok()`) when no GL ES context can be made.
class EngineOffscreen {
public:
    EngineOffscreen()
    {
        pinnedThreads();
        engine::Director::resetInstance();
        engine::GLWindow::Options options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        _window = engine::GLWindow::create(options);
        if (!_window) return;
        engine::Director* director = engine::Director::getInstance();
        auto owned = std::make_unique<engine::GLRenderer>();
        _renderer = owned.get();
        director->setRenderer(std::move(owned));
        director->setFrameSize(_window->getDrawableSize());
        director->setDesignResolutionSize(engine::Size{kWidth, kHeight});
        _renderer->setViewport(_window->getDrawableSize(), director->getVisibleSize());
        _scene = engine::Scene::create();
        director->runWithScene(_scene);
    }
    ~EngineOffscreen()
    {
        engine::Director::resetInstance(); // frees the GL objects while the context is current
        _window.reset();
    }
    EngineOffscreen(const EngineOffscreen&) = delete;
    EngineOffscreen& operator=(const EngineOffscreen&) = delete;

    bool ok() const { return _window != nullptr; }
    engine::Scene* scene() const { return _scene; }
    engine::GLRenderer& renderer() const { return *_renderer; }

    void frame()
    {
        engine::Director::getInstance()->stepFrame(1 / 60.f);
        _renderer->finish();
        _window->swap();
    }

private:
    std::unique_ptr<engine::GLWindow> _window;
    engine::GLRenderer* _renderer = nullptr;
    engine::Scene* _scene = nullptr;
};

// SDL's side. Empty (`error()` says why) when SDL's opengles2 renderer cannot be had.
class SdlOffscreen {
public:
    SdlOffscreen()
    {
        pinnedThreads();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // as our textures filter
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _error = SDL_GetError();
            return;
        }
        _videoStarted = true;
        // SDL's defaults are smaller than the game's framebuffer.
        SDL_GL_ResetAttributes();
        for (SDL_GLattr attribute :
             {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(attribute, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        _renderer = _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || std::string(info.name) != "opengles2") {
            _error = "SDL's opengles2 renderer is not available";
            return;
        }
        _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    ~SdlOffscreen()
    {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // Empty when ready.
    const std::string& error() const { return _error; }
    SDL_Renderer* renderer() const { return _renderer; }

    void clear()
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    void present()
    {
        SDL_RenderPresent(_renderer);
        _finish();
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    void (*_finish)() = nullptr;
    bool _videoStarted = false;
    std::string _error;
};

} // namespace bench
