#include "flow/ResponsePump.h"

#include "flow/GameTransition.h"
#include "net/ResponseController.h"
#include "state/Config.h"

#include "engine/base/RefPtr.h"

#include <mutex>

namespace {

// The head, out of the queue, kept alive by the returned reference; null when empty.
engine::RefPtr<Response> takeHead(ResponseController& queue)
{
    std::lock_guard<std::mutex> lock(Config::_queue_manager_);
    if (!queue.hasNext()) return nullptr;
    engine::RefPtr<Response> head = queue.obtain();
    queue.remove();
    return head;
}

// Runs `handleNext` (which hands one response over; false when there was none) until the queue
// is empty, the frame's budget is spent (past the first few) or the scene has been left.
template <typename HandleNext>
void deliverWithinBudget(HandleNext handleNext)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const unsigned long switches = GameTransition::getInstance()->getSceneSwitches();
    for (int handed = 1; handleNext(); ++handed) {
        if (GameTransition::getInstance()->getSceneSwitches() != switches) return;
        if (handed >= ResponsePump::kAtLeastPerFrame && Clock::now() - start >= ResponsePump::kFrameBudget) return;
    }
}

} // namespace

void ResponsePump::deliverResponses(ResponseController& queue, ResponseQueueScene& scene)
{
    deliverWithinBudget([&] {
        if (!queue.hasNext()) return false;
        engine::RefPtr<Response> head = queue.obtain();
        scene.onUpdateResponseQueue(head->getCommand(), head->getParams());
        // The handler may have emptied the queue itself (a clear on a scene change).
        if (queue.hasNext() && queue.obtain() == head.get()) queue.remove();
        return true;
    });
}

void ResponsePump::deliverResponsesLocked(ResponseController& queue, ResponseQueueScene& scene)
{
    deliverWithinBudget([&] {
        engine::RefPtr<Response> head = takeHead(queue);
        if (!head) return false;
        scene.onUpdateResponseQueue(head->getCommand(), head->getParams());
        return true;
    });
}

void ResponsePump::deliverRequest(ResponseController& queue, RequestQueueScene& scene, float dt)
{
    {
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        if (!queue.hasNext()) return;
    }
    scene.setFLastSend(scene.getFLastSend() + dt);
    if (scene.getFLastSend() <= kRequestInterval) return;
    scene.setFLastSend(0);
    engine::RefPtr<Response> head = takeHead(queue);
    if (head) scene.onUpdateRequestQueue(head->getCommand(), head->getParams());
}
