#pragma once

#include "net/Response.h"
#include "net/ResponseController.h"

// Told the outcome of one connection, login, registration or room-join step. The connector
// never owns a listener and forgets it right after calling one of the two.
class IResponseCommonListener {
public:
    virtual ~IResponseCommonListener() = default;
    virtual void success() = 0;
    virtual void error() = 0;
};

// Where the connector hands server pushes and its own messages ("connection_lost",
// "login_error"); the caller holds Config::_queue_manager_.
class IResponseDispatchListener {
public:
    virtual ~IResponseDispatchListener() = default;
    virtual void dispatch(Response* response) = 0;
};

// Where the connector hands outgoing game requests that wait for their turn to be sent.
class IRequestDispatchListener {
public:
    virtual ~IRequestDispatchListener() = default;
    virtual void dispatch(Response* response) = 0;
};

// Appends to the response queue it was made for (the one GameTransition owns); the queue must
// outlive the listener.
class ResponseDispatchListener : public IResponseDispatchListener {
public:
    explicit ResponseDispatchListener(ResponseController& queue) : _queue(queue) {}
    void dispatch(Response* response) override { _queue.add(response); }

private:
    ResponseController& _queue;
};

// Appends to the request queue it was made for; the queue must outlive the listener.
class RequestDispatchListener : public IRequestDispatchListener {
public:
    explicit RequestDispatchListener(ResponseController& queue) : _queue(queue) {}
    void dispatch(Response* response) override { _queue.add(response); }

private:
    ResponseController& _queue;
};
