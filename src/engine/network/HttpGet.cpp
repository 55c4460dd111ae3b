/*
 * Performs a single HTTP GET with Boost.Beast as a chain of asynchronous steps on the network
 * context. start() picks a TLS or plain stream, and begin() starts the timer and the opener; once
 * the connection is open, ask() writes the request and reads the answer. Success, failure,
 * time-out and cancel() end in finish(), which reports at most once. The pending handlers hold a
 * shared pointer to the exchange, so it lives on even if the caller drops the returned one.
 */
#include "engine/network/HttpGet.h"

#include "engine/network/NetworkStream.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using network::networkContext;

template <class Stream>
class Exchange final : public HttpGet, public std::enable_shared_from_this<Exchange<Stream>> {
public:
    template <class... StreamArgs>
    Exchange(const Url& url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes, Done done,
             StreamArgs&... streamArgs)
        : _stream(networkContext(), streamArgs...), _opener(_stream, url), _timer(networkContext()), _url(url),
          _timeout(timeout), _done(std::move(done))
    {
        _response.body_limit(maxBodyBytes);
        _request.method(http::verb::get);
        // Path "/a" with query "t=5" asks for "/a?t=5"; without a query no "?" is added.
        _request.target(url.query.empty() ? url.path : url.path + "?" + url.query);
        _request.version(11);
        _request.set(http::field::host, url.hostAndPort());
        _request.set(http::field::connection, "close");
    }

    void begin()
    {
        // shared_from_this() needs a shared_ptr that already owns the object, so this work cannot
        // be done in the constructor.
        asio::post(networkContext(), [self = this->shared_from_this()] {
            self->_timer.expires_after(self->_timeout);
            // Cancelling the timer also calls this handler, with an error set; only a real expiry
            // counts as a time-out.
            self->_timer.async_wait([self](beast::error_code ec) {
                if (!ec) self->finish(Answer{"timed out", 0, ""});
            });
            self->_opener.start([self](const std::string& error) {
                if (!error.empty()) return self->finish(Answer{error, 0, ""});
                self->ask();
            });
        });
    }

    void cancel() override
    {
        asio::post(networkContext(), [self = this->shared_from_this()] {
            // Cleared on the network thread, where finish() reads it, so that finish() then ends
            // the exchange silently.
            self->_done = nullptr;
            self->finish(Answer{});
        });
    }

private:
    void ask()
    {
        http::async_write(_stream, _request, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->finish(Answer{ec.message(), 0, ""});
            http::async_read(self->_stream, self->_buffer, self->_response,
                             [self](beast::error_code ec, std::size_t) {
                                 if (ec) return self->finish(Answer{ec.message(), 0, ""});
                                 // Any final status counts as an answer: a 404 gives an empty
                                 // error and status 404.
                                 const auto& message = self->_response.get();
                                 self->finish(Answer{"", static_cast<int>(message.result_int()), message.body()});
                             });
        });
    }

    // The one way out; later calls (the operations the first one aborted) do nothing.
    void finish(const Answer& answer)
    {
        if (_finished) return;
        _finished = true;
        _timer.cancel();
        _opener.cancel();
        // Moved out so that the callback and whatever it captured are released when this returns,
        // not when the exchange dies.
        Done done = std::move(_done);
        if (done) done(answer);
    }

    Stream _stream;
    network::StreamOpener<Stream> _opener;
    asio::steady_timer _timer;
    Url _url;
    std::chrono::milliseconds _timeout;
    Done _done;
    http::request<http::empty_body> _request;
    http::response_parser<http::string_body> _response;
    beast::flat_buffer _buffer;
    bool _finished = false;
};

} // namespace

std::shared_ptr<HttpGet> HttpGet::start(const Url& url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes,
                                        Done done)
{
    if (url.isSecure()) {
        auto exchange = std::make_shared<Exchange<network::TlsStream>>(url, timeout, maxBodyBytes, std::move(done),
                                                                        network::tlsContext());
        exchange->begin();
        return exchange;
    }
    auto exchange = std::make_shared<Exchange<network::PlainStream>>(url, timeout, maxBodyBytes, std::move(done));
    exchange->begin();
    return exchange;
}

} // namespace engine
