/*
 * Holds requests back in a queue and sends the oldest once the interval has passed.
 */
#include "scenes/game/PacedRequests.h"

#include "flow/ResponsePump.h"
#include "net/Connector.h"
#include "net/ParamObject.h"

void PacedRequests::add(const std::string& command, ParamObject* params)
{
    _waiting.push_back({command, params});
}

void PacedRequests::tick(float dt)
{
    _sinceLast += dt;
    if (_waiting.empty() || _sinceLast < ResponsePump::kRequestInterval) return;
    // Restarts from zero, so time spent idle is never saved up for a second request.
    _sinceLast = 0;
    const Request head = std::move(_waiting.front());
    _waiting.pop_front();
    Connector::getInstance()->send(head.command, head.params);
}
