#include "engine/network/WebSocket.h"

#include "engine/base/Log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// A peer that does not answer our close frame gets this long before the socket is dropped.
constexpr std::chrono::milliseconds kCloseTimeout{3000};

// The one thread all connections run on. It is never destroyed: a connection released during
// static destruction posts into a stopped context, which is harmless. At exit the thread is
// stopped and joined so nothing runs while the process tears down.
class NetworkThread {
public:
    static asio::io_context& context()
    {
        static NetworkThread* instance = [] {
            // OpenSSL first: its own exit handler must run after ours has stopped the thread.
            OPENSSL_init_ssl(0, nullptr);
            auto* created = new NetworkThread();
            s_instance = created;
            std::atexit(&NetworkThread::stopAtExit);
            return created;
        }();
        return instance->_context;
    }

private:
    NetworkThread() : _work(asio::make_work_guard(_context)), _thread([this] { run(); }) {}

    void run()
    {
        for (;;) {
            try {
                _context.run();
                return;
            } catch (const std::exception& e) {
                logError(std::string("network thread: ") + e.what());
            }
        }
    }

    static void stopAtExit()
    {
        s_instance->_context.stop();
        if (s_instance->_thread.joinable()) s_instance->_thread.join();
    }

    static inline NetworkThread* s_instance = nullptr;
    asio::io_context _context;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    std::thread _thread;
};

// The authorities a secure connection trusts: the system's, or those SSL_CERT_FILE and
// SSL_CERT_DIR name, read when the context is made. A context is made again when they name
// others (tests each point them at an authority of their own). None is ever freed, like the
// first: a connection may still use one while the program exits.
ssl::context& tlsContext()
{
    static std::mutex mutex;
    static auto& contexts = *new std::map<std::string, std::unique_ptr<ssl::context>>;
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    const std::string authorities = variable("SSL_CERT_FILE") + '\n' + variable("SSL_CERT_DIR");
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<ssl::context>& context = contexts[authorities];
    if (!context) {
        context = std::make_unique<ssl::context>(ssl::context::tls_client);
        context->set_default_verify_paths();
        context->set_verify_mode(ssl::verify_peer);
    }
    return *context;
}

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <class Stream>
class Connection final : public WebSocket, public std::enable_shared_from_this<Connection<Stream>> {
public:
    template <class... StreamArgs>
    Connection(const Url& url, const WebSocketOptions& options, std::shared_ptr<Handler> handler,
               StreamArgs&... streamArgs)
        : _ws(NetworkThread::context(), streamArgs...), _resolver(NetworkThread::context()),
          _idleTimer(NetworkThread::context()), _url(url), _handler(std::move(handler)),
          _idleTimeout(options.idleTimeout)
    {
        _ws.read_message_max(options.maxMessageBytes);
    }

    void start()
    {
        asio::post(NetworkThread::context(), [self = this->shared_from_this()] {
            self->armIdleTimer();
            self->_resolver.async_resolve(
                self->_url.host, std::to_string(self->_url.port),
                [self](beast::error_code ec, tcp::resolver::results_type results) { self->onResolved(ec, results); });
        });
    }

    void sendText(std::string text) override
    {
        asio::post(NetworkThread::context(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (self->_finished || self->_closeRequested) return;
            self->_outbox.push_back(std::move(text));
            if (self->_open && !self->_writing) self->writeNext();
        });
    }

    void close() override
    {
        asio::post(NetworkThread::context(), [self = this->shared_from_this()] { self->requestClose(); });
    }

    void setIdleTimeout(std::chrono::milliseconds timeout) override
    {
        asio::post(NetworkThread::context(), [self = this->shared_from_this(), timeout] {
            if (self->_finished || self->_closeRequested) return;
            self->_idleTimeout = timeout;
            self->armIdleTimer();
        });
    }

private:
    void onResolved(beast::error_code ec, const tcp::resolver::results_type& results)
    {
        if (_finished) return;
        if (ec) return finish("cannot resolve " + _url.host + ": " + ec.message());
        beast::get_lowest_layer(_ws).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->onConnected(ec);
            });
    }

    void onConnected(beast::error_code ec)
    {
        if (_finished) return;
        if (ec) return finish(ec.message());
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            SSL* tls = _ws.next_layer().native_handle();
            if (!SSL_set_tlsext_host_name(tls, _url.host.c_str())) return finish("cannot set the TLS server name");
            // OpenSSL checks the name itself, so a mismatch is reported as one.
            beast::error_code notAnAddress;
            asio::ip::make_address(_url.host, notAnAddress);
            X509_VERIFY_PARAM* check = SSL_get0_param(tls);
            const int named = notAnAddress ? X509_VERIFY_PARAM_set1_host(check, _url.host.c_str(), 0)
                                           : X509_VERIFY_PARAM_set1_ip_asc(check, _url.host.c_str());
            if (named != 1) return finish("cannot check the TLS server's name");
            _ws.next_layer().async_handshake(ssl::stream_base::client,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (self->_finished) return;
                                                 if (ec) return self->refuseTls(ec);
                                                 self->upgrade();
                                             });
        } else {
            upgrade();
        }
    }

    // A server we cannot trust is never talked to; that is worth a line in the log even when
    // the caller only reports a failed connection.
    void refuseTls(const beast::error_code& ec)
    {
        std::string reason = ec.message();
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            const long verdict = SSL_get_verify_result(_ws.next_layer().native_handle());
            if (verdict != X509_V_OK)
                reason = std::string("its certificate is not trusted (") + X509_verify_cert_error_string(verdict) + ")";
        }
        logError("TLS: refused " + _url.hostAndPort() + ": " + reason);
        finish("TLS: " + reason);
    }

    // Beast's handshake time-out covers both the upgrade and the close. The upgrade is ours to
    // bound, with the idle timer that has run since open() (the connect time-out); Beast's
    // bounds only the close, from onUpgraded on.
    void setHandshakeTimeout(std::chrono::steady_clock::duration timeout)
    {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = timeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws.set_option(timeouts);
    }

    void upgrade()
    {
        beast::get_lowest_layer(_ws).expires_never();
        setHandshakeTimeout(websocket::stream_base::none());
        const std::string target = _url.query.empty() ? _url.path : _url.path + "?" + _url.query;
        _ws.async_handshake(_url.hostAndPort(), target, [self = this->shared_from_this()](beast::error_code ec) {
            self->onUpgraded(ec);
        });
    }

    void onUpgraded(beast::error_code ec)
    {
        if (_finished) return;
        if (ec) return finish("upgrade refused: " + ec.message());
        setHandshakeTimeout(kCloseTimeout);
        _open = true;
        _handler->onOpen();
        if (_finished) return;
        readNext();
        if (_closeRequested) startClose();
        else if (!_outbox.empty() && !_writing) writeNext();
    }

    void readNext()
    {
        _ws.async_read(_readBuffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->onRead(ec);
        });
    }

    void onRead(beast::error_code ec)
    {
        if (_finished) return;
        if (ec == websocket::error::closed || (ec && _closing)) return finish("");
        if (ec) return finish(ec.message());
        std::string message = beast::buffers_to_string(_readBuffer.data());
        _readBuffer.consume(_readBuffer.size());
        if (!_closeRequested) armIdleTimer();
        if (_ws.got_text()) _handler->onText(std::move(message));
        else _handler->onBinary(std::move(message));
        if (!_finished) readNext();
    }

    void writeNext()
    {
        _writing = true;
        _ws.text(true);
        _ws.async_write(asio::buffer(_outbox.front()),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onWritten(ec); });
    }

    void onWritten(beast::error_code ec)
    {
        _writing = false;
        if (_finished) return;
        if (ec) return finish(ec.message());
        _outbox.pop_front();
        if (!_outbox.empty()) writeNext();
        else if (_closeRequested) startClose();
    }

    void requestClose()
    {
        if (_finished || _closeRequested) return;
        _closeRequested = true;
        _idleTimeout = std::min(_idleTimeout, kCloseTimeout);
        armIdleTimer();
        if (!_open) return finish("");
        if (!_writing) startClose();
    }

    void startClose()
    {
        if (_closing) return;
        _closing = true;
        _ws.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code) { self->finish(""); });
    }

    void armIdleTimer()
    {
        _idleTimer.expires_after(_idleTimeout);
        _idleTimer.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->_finished) return;
            self->finish(self->_closeRequested ? "" : "timed out");
        });
    }

    // The one way out: drops the socket (pending operations complete as aborted and see
    // _finished) and tells the handler last.
    void finish(const std::string& error)
    {
        if (_finished) return;
        _finished = true;
        _outbox.clear();
        _idleTimer.cancel();
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).socket().close(ignored);
        std::shared_ptr<Handler> handler = std::move(_handler);
        handler->onClosed(error);
    }

    websocket::stream<Stream> _ws;
    tcp::resolver _resolver;
    asio::steady_timer _idleTimer;
    Url _url;
    std::shared_ptr<Handler> _handler;
    std::chrono::milliseconds _idleTimeout;
    beast::flat_buffer _readBuffer;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _writing = false;
    bool _closeRequested = false;
    bool _closing = false;
    bool _finished = false;
};

} // namespace

std::shared_ptr<WebSocket> WebSocket::open(const Url& url, const WebSocketOptions& options,
                                           std::shared_ptr<Handler> handler)
{
    if (url.isSecure()) {
        auto connection = std::make_shared<Connection<TlsStream>>(url, options, std::move(handler), tlsContext());
        connection->start();
        return connection;
    }
    auto connection = std::make_shared<Connection<PlainStream>>(url, options, std::move(handler));
    connection->start();
    return connection;
}

} // namespace engine
