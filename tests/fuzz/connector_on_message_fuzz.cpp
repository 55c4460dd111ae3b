// Feeds arbitrary text to the connector as if the server had sent it: no input may crash it,
// hang it or leak; pushes land in a queue, replies find or miss their pending requests.

#include "engine/base/AutoreleasePool.h"
#include "net/Connector.h"
#include "net/Listeners.h"
#include "net/ResponseController.h"
#include "state/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

ResponseController responses;
ResponseDispatchListener responseListener{responses};
int requestsMade = 0;
int repliesHandled = 0;

Connector* preparedConnector()
{
    static Connector* connector = [] {
        Connector* c = Connector::getInstance();
        c->initServer();
        c->registerResponseDispatchListener(&responseListener);
        return c;
    }();
    return connector;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Connector* connector = preparedConnector();
    // Keep a few replies pending (ids 1, 2, 3... as the server reads them) so matching is explored.
    while (requestsMade - repliesHandled < 4) {
        ++requestsMade;
        connector->request("connector.entryHandler.login", ParamObject::create(), [](Response* reply) {
            if (reply->getParams()) ++repliesHandled;
        });
    }
    // Alternate the background filter so both paths of a push are explored.
    Config::DISPATCH_ROUTER = (size & 1) == 0;
    connector->onMessage(nullptr, std::string(reinterpret_cast<const char*>(data), size));
    responses.clear();
    engine::AutoreleasePool::instance().clear();
    return 0;
}
