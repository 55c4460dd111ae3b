#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpResponse;

// One HTTP request for HttpClient. Built and read on the main thread; the client keeps it
// alive until its callback has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    // Runs on the main thread; the response is valid until the end of the frame.
    using Callback = std::function<void(HttpResponse* response)>;

    // Autoreleased.
    static HttpRequest* create() { return createAutoreleased<HttpRequest>(); }
    bool init() { return true; }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // Whole header lines, such as "Content-Type: text/plain".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    // The body, as bytes; sent with POST only.
    void setRequestData(const char* data, std::size_t size) { _body.assign(data, size); }
    const std::string& getRequestData() const { return _body; }
    // Free for the caller: the client never reads it.
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    // The largest body accepted, counted as it is decoded (after gzip or deflate). A longer
    // one stops the transfer and fails the request, with nothing of the body handed over.
    void setMaxResponseBytes(std::size_t bytes) { _maxResponseBytes = bytes; }
    std::size_t getMaxResponseBytes() const { return _maxResponseBytes; }
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }

private:
    Type _type = Type::GET;
    std::string _url;
    std::vector<std::string> _headers;
    std::string _body;
    std::string _tag;
    std::size_t _maxResponseBytes = 16u << 20;
    Callback _callback;
};

} // namespace engine
