#include "engine/network/NetworkStream.h"

#include "engine/base/Log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>

#include <cstdlib>
#include <thread>
#include <type_traits>

namespace engine::network {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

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

} // namespace

asio::io_context& networkContext() { return NetworkThread::context(); }

ssl::context& tlsContext()
{
    static ssl::context* context = [] {
        auto* created = new ssl::context(ssl::context::tls_client);
        created->set_default_verify_paths();
        created->set_verify_mode(ssl::verify_peer);
        return created;
    }();
    return *context;
}

template <class Stream>
StreamOpener<Stream>::StreamOpener(Stream& stream, const Url& url)
    : _stream(stream), _resolver(networkContext()), _url(url)
{
}

template <class Stream>
void StreamOpener<Stream>::start(Done done)
{
    _done = std::move(done);
    _resolver.async_resolve(_url.host, std::to_string(_url.port),
                            [this](beast::error_code ec, const tcp::resolver::results_type& results) {
                                if (_cancelled) return finish("cancelled");
                                if (ec) return finish("cannot resolve " + _url.host + ": " + ec.message());
                                onResolved(results);
                            });
}

template <class Stream>
void StreamOpener<Stream>::cancel()
{
    _cancelled = true;
    _resolver.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(_stream).socket().close(ignored);
}

template <class Stream>
void StreamOpener<Stream>::onResolved(const tcp::resolver::results_type& results)
{
    beast::get_lowest_layer(_stream).async_connect(results, [this](beast::error_code ec, const tcp::endpoint&) {
        if (_cancelled) return finish("cancelled");
        if (ec) return finish(ec.message());
        onConnected();
    });
}

template <class Stream>
void StreamOpener<Stream>::onConnected()
{
    if constexpr (std::is_same_v<Stream, TlsStream>) {
        SSL* tls = _stream.native_handle();
        if (!SSL_set_tlsext_host_name(tls, _url.host.c_str())) return finish("cannot set the TLS server name");
        // OpenSSL checks the name itself, so a mismatch is reported as one.
        beast::error_code notAnAddress;
        asio::ip::make_address(_url.host, notAnAddress);
        X509_VERIFY_PARAM* check = SSL_get0_param(tls);
        const int named = notAnAddress ? X509_VERIFY_PARAM_set1_host(check, _url.host.c_str(), 0)
                                       : X509_VERIFY_PARAM_set1_ip_asc(check, _url.host.c_str());
        if (named != 1) return finish("cannot check the TLS server's name");
        _stream.async_handshake(ssl::stream_base::client, [this](beast::error_code ec) {
            if (_cancelled) return finish("cancelled");
            if (ec) return refuseTls(ec);
            finish("");
        });
    } else {
        finish("");
    }
}

// A server we cannot trust is never talked to; that is worth a line in the log even when the
// caller only reports a failed connection.
template <class Stream>
void StreamOpener<Stream>::refuseTls(const beast::error_code& ec)
{
    std::string reason = ec.message();
    if constexpr (std::is_same_v<Stream, TlsStream>) {
        const long verdict = SSL_get_verify_result(_stream.native_handle());
        if (verdict != X509_V_OK)
            reason = std::string("its certificate is not trusted (") + X509_verify_cert_error_string(verdict) + ")";
    }
    logError("TLS: refused " + _url.hostAndPort() + ": " + reason);
    finish("TLS: " + reason);
}

template <class Stream>
void StreamOpener<Stream>::finish(const std::string& error)
{
    // The owner may go with `done`: nothing of this is touched after.
    Done done = std::move(_done);
    if (!_cancelled && done) done(error);
}

template class StreamOpener<PlainStream>;
template class StreamOpener<TlsStream>;

} // namespace engine::network
