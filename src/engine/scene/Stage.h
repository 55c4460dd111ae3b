#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

// What the nodes of the scene graph run on, given to them by whoever runs the frames (the
// director): the scheduler of their updates and timers, the action manager, the event
// dispatcher their listeners register with, the visible size that scenes and layers fill, and
// the scene on screen. The director puts itself on stage when it is made and takes itself off
// when it goes; nodes only ever see this interface, never the director. Main thread only.
class Stage {
public:
    // The stage nodes run on; nullptr while there is none (before the first director is made,
    // and at exit once the last one has gone).
    static Stage* current() { return s_current; }

    virtual Scheduler& getScheduler() = 0;
    virtual ActionManager& getActionManager() = 0;
    virtual EventDispatcher& getEventDispatcher() = 0;
    // The part of the design area the window shows, in design points.
    virtual Size getVisibleSize() const = 0;
    virtual Scene* getRunningScene() const = 0;
    // Replaces the running scene at the next frame, before drawing.
    virtual void replaceScene(Scene* scene) = 0;

protected:
    Stage() = default;
    virtual ~Stage() = default;
    // `stage` becomes the current one; nullptr leaves none.
    static void setCurrent(Stage* stage) { s_current = stage; }

private:
    static inline Stage* s_current = nullptr;
};

} // namespace engine
