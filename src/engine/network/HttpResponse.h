#pragma once

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

#include <string>

namespace engine {

// The outcome of an HttpRequest, handed to its callback on the main thread.
class HttpResponse : public Ref {
public:
    // Autoreleased.
    static HttpResponse* create(HttpRequest* request, bool succeed, long code, std::string data, std::string error)
    {
        return createAutoreleased<HttpResponse>(request, succeed, code, std::move(data), std::move(error));
    }
    bool init(HttpRequest* request, bool succeed, long code, std::string data, std::string error)
    {
        _request = request;
        _succeed = succeed;
        _code = code;
        _data = std::move(data);
        _error = std::move(error);
        return true;
    }

    HttpRequest* getHttpRequest() const { return _request.get(); }
    // True when the exchange completed with a status from 200 to 299.
    bool isSucceed() const { return _succeed; }
    // The final status after redirects; 0 when no answer arrived.
    long getResponseCode() const { return _code; }
    // The body as received (bytes), also for an error status.
    const std::string& getResponseData() const { return _data; }
    // Why the exchange failed (time-out, refused, ...); empty otherwise.
    const std::string& getErrorBuffer() const { return _error; }

private:
    RefPtr<HttpRequest> _request;
    bool _succeed = false;
    long _code = 0;
    std::string _data;
    std::string _error;
};

} // namespace engine
