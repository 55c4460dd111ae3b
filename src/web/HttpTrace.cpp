/*
 * Registers an observer with the HTTP client that turns each request and its response into one
 * trace event, and drops it while the trace is closed.
 */
#include "web/HttpTrace.h"

#include "trace/Trace.h"

#include "engine/network/HttpClient.h"

void HttpTrace::start()
{
    engine::HttpClient::setObserver([](const engine::HttpRequest& request, const engine::HttpResponse& response) {
        if (!Trace::isOpen()) return;
        rapidjson::Document fields(rapidjson::kObjectType);
        auto& allocator = fields.GetAllocator();
        const bool post = request.getRequestType() == engine::HttpRequest::Type::POST;
        // Both literals outlive `fields`, so a reference is enough; the address is copied with the
        // allocator.
        fields.AddMember("method", rapidjson::StringRef(post ? "POST" : "GET"), allocator);
        fields.AddMember("url", rapidjson::Value(request.getUrl().c_str(), allocator), allocator);
        fields.AddMember("status", static_cast<int64_t>(response.getResponseCode()), allocator);
        Trace::write("http", fields);
    });
}
