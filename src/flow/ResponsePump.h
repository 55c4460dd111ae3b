#pragma once

#include <chrono>
#include <string>

class ParamObject;
class ResponseController;

// A scene that shows server data: it is handed one queued response at a time.
class ResponseQueueScene {
public:
    virtual ~ResponseQueueScene() = default;
    virtual void onUpdateResponseQueue(const std::string& command, ParamObject* params) = 0;
};

// The game scene also sends queued game requests, paced by its send timer (seconds).
class RequestQueueScene {
public:
    virtual ~RequestQueueScene() = default;
    virtual void onUpdateRequestQueue(const std::string& command, ParamObject* params) = 0;
    virtual float getFLastSend() const = 0;
    virtual void setFLastSend(float seconds) = 0;
};

// What the scenes run from their per-frame update.
//
// Responses: each frame the scene is handed queued responses one after another, oldest first,
// until the queue is empty or, once kAtLeastPerFrame have been handed over, kFrameBudget of
// wall-clock time has gone on them. A burst of pushes is so caught up within a second or two
// while the frames keep coming, where one a frame would hold a shot's answer behind a few
// thousand pushes for most of a minute; and the few answers that arrive together in the ordinary
// run of the game land in one frame however busy the machine is. A handler that leaves the scene
// (asks GameTransition for a switch) ends the frame's pass: what is still queued is the next
// scene's.
class ResponsePump {
public:
    // Wall-clock time a frame may spend handing responses over: under a third of a 60 fps frame.
    static constexpr std::chrono::microseconds kFrameBudget{5000};
    // Handed over in every frame whatever the time they take (fewer when fewer wait).
    static constexpr int kAtLeastPerFrame = 8;
    // Queued requests leave no faster than one per this many seconds.
    static constexpr float kRequestInterval = 0.12f;

    // Login and lobby: hands each response to the scene, then removes it. No lock: the head
    // stays in the queue while the scene handles it.
    static void deliverResponses(ResponseController& queue, ResponseQueueScene& scene);
    // Game: takes each response out under Config::_queue_manager_, then hands it to the scene
    // with the lock released (the scene may queue more).
    static void deliverResponsesLocked(ResponseController& queue, ResponseQueueScene& scene);
    // Game: while requests wait, adds `dt` to the scene's send timer; once it passes
    // kRequestInterval the timer restarts and the head is taken out (under the lock) and handed
    // to the scene, which sends it.
    static void deliverRequest(ResponseController& queue, RequestQueueScene& scene, float dt);
};
