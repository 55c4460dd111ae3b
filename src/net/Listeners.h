#pragma once

#include "net/Response.h"
#include "net/ResponseController.h"

#include <string>

// Told the outcome of one connection, login, registration or room-join step. The connector
// never owns a listener and forgets it right after calling one of the two.
class IResponseCommonListener {
public:
    virtual ~IResponseCommonListener() = default;
    virtual void success() = 0;
    virtual void error() = 0;
};

// Where the connector hands a Response for one of the two queues: server pushes and its own
// messages ("connection_lost", "login_error") for the response queue, outgoing game requests
// waiting for their turn for the request queue. The caller holds Config::_queue_manager_.
class IDispatchListener {
public:
    virtual ~IDispatchListener() = default;
    // Always takes the response; false when the queue is now past its bound (the scenes are not
    // keeping up with what arrives).
    virtual bool dispatch(Response* response) = 0;
};
using IResponseDispatchListener = IDispatchListener;
using IRequestDispatchListener = IDispatchListener;

// Appends to the queue it was made for (one of the two GameTransition owns); the queue must
// outlive the listener.
class QueueDispatchListener : public IDispatchListener {
public:
    explicit QueueDispatchListener(ResponseController& queue) : _queue(queue) {}
    bool dispatch(Response* response) override { return _queue.add(response); }

private:
    ResponseController& _queue;
};
using ResponseDispatchListener = QueueDispatchListener;
using RequestDispatchListener = QueueDispatchListener;

// What follows a login or registration answer beyond the step's own listener: the game shows a
// refusal's message and keeps the name a login hands out. The connector tells it before the
// step's listener on success and around it on refusal, in the order the flows need; it never
// owns it.
class IConnectorReportListener {
public:
    virtual ~IConnectorReportListener() = default;
    // A login or registration was refused; `message` is the server's text for the player.
    virtual void refused(const std::string& message) = 0;
    // An accepted login named the player (a quick-play guest keeps this name for next time).
    virtual void loggedInAs(const std::string& name) = 0;
};
