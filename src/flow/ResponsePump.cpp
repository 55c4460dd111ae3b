#include "flow/ResponsePump.h"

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

} // namespace

void ResponsePump::deliverResponse(ResponseController& queue, ResponseQueueScene& scene)
{
    if (!queue.hasNext()) return;
    engine::RefPtr<Response> head = queue.obtain();
    scene.onUpdateResponseQueue(head->getCommand(), head->getParams());
    // The handler may have emptied the queue itself (a clear on a scene change).
    if (queue.hasNext() && queue.obtain() == head.get()) queue.remove();
}

void ResponsePump::deliverResponseLocked(ResponseController& queue, ResponseQueueScene& scene)
{
    engine::RefPtr<Response> head = takeHead(queue);
    if (head) scene.onUpdateResponseQueue(head->getCommand(), head->getParams());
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
