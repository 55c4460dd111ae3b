/*
 * Owns the running scene and drives it frame by frame: mainLoop works out the time step, and
 * stepFrame runs posted work, actions and scheduled updates, swaps scenes, draws and empties the
 * autorelease pool. replaceScene only records a scene for stepFrame to bring in. Changes of frame
 * size, design size or policy go through updateView, whose viewport serves both the renderer and
 * convertToDesign, so drawing and touch agree.
 */
#include "engine/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadInbox.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

namespace {
Director* s_director = nullptr;
// Set once the exit-time deleter has run; from then on getInstance returns null instead of making
// a director that nothing would delete.
bool s_destroyed = false;

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct DirectorDeleter {
    ~DirectorDeleter()
    {
        delete s_director;
        s_director = nullptr;
        s_destroyed = true;
    }
};
} // namespace

Director* Director::getInstance()
{
    // Statics go in the reverse order they were made: the pool is made first so that it is
    // still there when the director's cleanup drains it at exit.
    static AutoreleasePool& pool = AutoreleasePool::instance();
    (void)pool;
    static DirectorDeleter deleter;
    if (!s_director && !s_destroyed) s_director = new Director();
    return s_director;
}

Director* Director::getInstanceIfAlive() { return s_director; }

void Director::resetInstance()
{
    Director* old = s_director;
    if (!old) return;
    // Runs while the old director is still the instance, so scene exit handlers that call
    // getInstance reach the one they registered with.
    old->endScenes();
    s_director = nullptr;
    s_director = new Director();
    // The old director goes last: node destructors that run while it is torn down talk to the
    // new one, which has nothing of theirs.
    delete old;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()), _renderer(std::make_unique<NullRenderer>()),
      _clock(steadySeconds)
{
    updateView();
    setCurrent(this);
}

Director::~Director()
{
    // At process exit (an exit() from inside a frame, say) the scene is still running; its
    // nodes' destructors need the dispatcher and the action manager, so they go first.
    endScenes();
    // After a reset the new director is already on stage.
    if (current() == this) setCurrent(nullptr);
}

// May run twice on one director, from resetInstance and again from the destructor; the second pass
// finds no scene. The pool is emptied last, while the dispatcher and action manager that dying
// nodes need still exist.
void Director::endScenes()
{
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
    }
    _runningScene = nullptr;
    _nextScene = nullptr;
    _actionManager->removeAllActions();
    AutoreleasePool::instance().clear();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer)
{
    // Null becomes a NullRenderer, so _renderer can be used without a check; updateView then gives
    // the new renderer the current viewport.
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    updateView();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // The swap waits for stepFrame, so a scene can ask for its own replacement from an update
    // without being torn down under it. A second call before the swap overrides the first.
    _nextScene = scene;
}

void Director::setNextScene()
{
    // Emptied before any scene callback runs, so a replaceScene made from onExit or onEnter is
    // kept for the next frame. The local references keep both scenes alive until the swap is over.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = nullptr;
    RefPtr<Scene> old = _runningScene;
    const bool oldIsTransition = old && old->isTransition();
    const bool nextIsTransition = next->isTransition();
    // A transition exits the scene it leaves and enters the one it brings in by itself.
    if (!nextIsTransition && old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    _runningScene = next;
    if (!oldIsTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::setClock(std::function<double()> clock)
{
    _clock = clock ? std::move(clock) : std::function<double()>(steadySeconds);
    // Times from two clocks can't be compared, so the next measured frame starts afresh with a
    // step of 0.
    _lastTime = -1;
}

void Director::mainLoop()
{
    // Comes before the animation check, so a system quit request still runs out while the
    // animation is stopped.
    if (_quitDeadline >= 0 && _clock() >= _quitDeadline) end();
    if (!_animating || _ended) return;
    float dt = _fixedDelta;
    if (dt <= 0) {
        const double now = _clock();
        dt = _lastTime < 0 ? 0.0f : static_cast<float>(now - _lastTime);
        _lastTime = now;
    }
    stepFrame(dt);
}

void Director::stepFrame(float dt)
{
    _deltaTime = dt < 0 ? 0 : dt;
    MainThreadInbox::runPosted();
    _actionManager->update(_deltaTime);
    _scheduler->update(_deltaTime);
    // After the updates and before drawing: the new scene is drawn in this same frame, and the old
    // one is not drawn again unless the new one is a transition that shows it.
    if (_nextScene) setNextScene();
    if (_drawing) {
        _renderer->setBackdrop(_runningScene ? _runningScene->getBackdrop() : Backdrop{});
        _renderer->beginFrame();
        if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
        if (_stats) _stats->draw(*_renderer);
        _renderer->endFrame();
    }
    if (_stats) _stats->frameEnded(_clock(), _renderer->getDrawCallsLastFrame(), _drawing);
    AutoreleasePool::instance().clear();
    ++_totalFrames;
}

void Director::showStats(FrameStats::Listener onSecond) { _stats = std::make_unique<FrameStats>(std::move(onSecond)); }

void Director::requestQuit(QuitReason reason)
{
    // Only system requests start the deadline, and a second one ends the run at once. For either
    // reason, the run also ends at once when the dispatcher reports that nobody took the request.
    if (reason == QuitReason::SYSTEM) {
        if (_quitDeadline >= 0) {
            end();
            return;
        }
        _quitDeadline = _clock() + kQuitGraceSeconds;
    }
    if (!_eventDispatcher->dispatchQuitRequest(reason)) end();
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation()
{
    _animating = true;
    // Forgets the last frame's time, so the pause is not delivered as one huge step.
    _lastTime = -1;
}

void Director::setResolutionPolicy(ResolutionPolicy policy)
{
    _policy = policy;
    updateView();
}

void Director::setFrameSize(const Size& pixels)
{
    _frameSize = pixels;
    updateView();
}

void Director::setDesignResolutionSize(const Size& design)
{
    _designSize = design;
    updateView();
}

void Director::updateView()
{
    const bool sized = _frameSize.width > 0 && _frameSize.height > 0 && _designSize.width > 0 && _designSize.height > 0;
    _viewport = Rect{Vec2::ZERO, _frameSize};
    if (!sized) {
        _visibleSize = _designSize;
    } else if (_policy == ResolutionPolicy::FIXED_WIDTH) {
        // The whole frame is used and the visible height follows its shape: a design of 800x480 in
        // a 1600x1200 frame shows 800x600.
        _visibleSize = Size{_designSize.width, _frameSize.height * _designSize.width / _frameSize.width};
    } else {
        _visibleSize = _designSize;
        // The smaller ratio makes the whole design fit, with bars on the other axis: 800x480 in
        // 1280x720 gives min(1.6, 1.5) = 1.5, so left is 40, bottom 0 and the viewport 1200x720.
        const float scale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
        // Whole pixels, so the design area's edges are sharp and the same for drawing and touch.
        const float left = std::round((_frameSize.width - _designSize.width * scale) / 2);
        const float bottom = std::round((_frameSize.height - _designSize.height * scale) / 2);
        _viewport = Rect{left, bottom, _frameSize.width - 2 * left, _frameSize.height - 2 * bottom};
    }
    _renderer->setViewport(_frameSize, _viewport, _visibleSize);
}

Vec2 Director::convertToDesign(const Vec2& windowPixel) const
{
    if (_viewport.size.width <= 0 || _viewport.size.height <= 0) return Vec2::ZERO;
    // Window y runs down from the top and design y up from the bottom. In that 1280x720 frame,
    // pixel (640, 180) is 600 from the left and 540 from the bottom, hence (400, 360). Points on
    // the bars fall outside the design area and are not clamped.
    const float fromLeft = windowPixel.x - _viewport.origin.x;
    const float fromBottom = _frameSize.height - windowPixel.y - _viewport.origin.y;
    return Vec2{fromLeft * _visibleSize.width / _viewport.size.width,
                fromBottom * _visibleSize.height / _viewport.size.height};
}

} // namespace engine
