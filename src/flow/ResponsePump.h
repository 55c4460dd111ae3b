#pragma once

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

// What the scenes run from their per-frame update: at most one item of a queue per call.
class ResponsePump {
public:
    // Queued requests leave no faster than one per this many seconds.
    static constexpr float kRequestInterval = 0.12f;

    // Login and lobby: hands the head to the scene, then removes it. No lock: the head stays
    // in the queue while the scene handles it.
    static void deliverResponse(ResponseController& queue, ResponseQueueScene& scene);
    // Game: takes the head out under Config::_queue_manager_, then hands it to the scene with
    // the lock released (the scene may queue more).
    static void deliverResponseLocked(ResponseController& queue, ResponseQueueScene& scene);
    // Game: while requests wait, adds `dt` to the scene's send timer; once it passes
    // kRequestInterval the timer restarts and the head is taken out (under the lock) and handed
    // to the scene, which sends it.
    static void deliverRequest(ResponseController& queue, RequestQueueScene& scene, float dt);
};
