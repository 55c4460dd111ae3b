#pragma once

#include "engine/FrameStats.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerQuit.h"
#include "engine/scene/Stage.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop and owns the running scene, the scheduler, the action manager and the
// event dispatcher, and is the stage the nodes run on. One frame: the tasks other threads handed over (MainThreadInbox), actions,
// schedules, scene switch, visit and draw, then the autorelease pool is drained. Tests drive
// it with stepFrame(1 / 60.f).
class Director : public Stage {
public:
    static constexpr float kDefaultFrameInterval = 1.0f / 60;

    static Director* getInstance();
    // nullptr once the director has been destroyed at exit (for destructors that run late).
    static Director* getInstanceIfAlive();
    // Ends the scene, drops every schedule, action, listener and task, and starts afresh with
    // the default settings: tests call it between cases.
    static void resetInstance();

    Scheduler& getScheduler() override { return *_scheduler; }
    ActionManager& getActionManager() override { return *_actionManager; }
    EventDispatcher& getEventDispatcher() override { return *_eventDispatcher; }
    // The renderer draw() calls go to; the null renderer until a backend sets another.
    Renderer& getRenderer() { return *_renderer; }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // --- scenes ---
    void runWithScene(Scene* scene);
    // The switch happens at the next frame, before drawing.
    void replaceScene(Scene* scene) override;
    Scene* getRunningScene() const override { return _runningScene.get(); }

    // --- the loop ---
    // The time source of mainLoop(), in seconds; real time by default.
    void setClock(std::function<double()> clock);
    // Uses a fixed step per mainLoop() call instead of measuring time.
    void setFixedDelta(float seconds) { _fixedDelta = seconds; }
    // One frame timed by the clock (or the fixed step). Does nothing while stopped.
    void mainLoop();
    // One frame of exactly dt seconds.
    void stepFrame(float dt);
    // Background: no frames run until startAnimation(); the first frame after it is not
    // charged for the time spent away.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // While the window is minimised or hidden, frames run (the clock, the network, the
    // scenes) but nothing is drawn.
    void setDrawing(bool drawing) { _drawing = drawing; }
    bool isDrawing() const { return _drawing; }
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    // --- ending ---
    // The player or the system asks the run to end (the window's close button; SIGTERM or
    // SIGINT): the running scene's quit listeners are asked (EventListenerQuit), and when none
    // takes the request the run ends at once. A system request ends the run within
    // kQuitGraceSeconds of the clock whatever its taker does, and a second one ends it at once.
    void requestQuit(QuitReason reason);
    static constexpr double kQuitGraceSeconds = 0.7;
    unsigned long getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }
    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }

    // --- frame statistics ---
    // Shows frames per second and draw calls in the lower-left corner from the next frame on;
    // `onSecond` (optional) hears the figures once a second of the clock.
    void showStats(FrameStats::Listener onSecond = {});
    bool isShowingStats() const { return _stats != nullptr; }

    // --- view ---
    // How the design area meets the window.
    enum class ResolutionPolicy {
        // The phone's rule: the design width fills the window and the visible height follows
        // the window's aspect ratio.
        FIXED_WIDTH,
        // The whole design area, as large as the window allows (fitted by whichever side limits
        // it) and centred; the rest of the window is the margin, where the running scene's
        // backdrop shows. The visible size is the design size.
        SHOW_ALL,
    };
    void setResolutionPolicy(ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The window in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return _designSize; }
    Size getWinSize() const { return _visibleSize; }
    Size getVisibleSize() const override { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // The part of the window that shows the visible area, in whole pixels from the window's
    // lower-left corner; the renderer is told it whenever it changes.
    const Rect& getViewportRect() const { return _viewport; }
    // A point of the window in pixels from its top-left corner, in world design points (y up).
    // A point in the margin lands outside the visible area.
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    // Design points per window pixel.
    float getScaleFactor() const { return _viewport.size.width > 0 ? _visibleSize.width / _viewport.size.width : 1; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director() override;

private:
    Director();
    // Ends the running scene and every action, so no node outlives the director's parts.
    void endScenes();
    void setNextScene();
    void updateView();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<FrameStats> _stats;

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;

    std::function<double()> _clock;
    double _lastTime = -1;
    float _fixedDelta = 0;
    float _deltaTime = 0;
    bool _animating = true;
    bool _drawing = true;
    bool _ended = false;
    double _quitDeadline = -1; // on the clock; -1: no system request yet
    unsigned long _totalFrames = 0;
    double _animationInterval = kDefaultFrameInterval;

    // One design point per pixel of a 640 x 480 window until the backend and the application
    // give their own.
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_WIDTH;
    Size _frameSize{640, 480};
    Size _designSize{640, 480};
    Size _visibleSize{640, 480};
    Rect _viewport{0, 0, 640, 480};
};

} // namespace engine
