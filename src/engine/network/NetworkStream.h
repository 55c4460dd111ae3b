#pragma once

#include "engine/network/Url.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <functional>
#include <string>

// The network thread and the TCP and TLS streams that the WebSocket and the handshake's HTTP
// request run on. Internal to engine/network, the one place that includes Boost.
namespace engine::network {

// The one thread every connection runs on, with its handlers; started on first use, stopped and
// joined at exit.
boost::asio::io_context& networkContext();
// The TLS client context: the system's authorities (SSL_CERT_FILE names another bundle), and the
// server's certificate always verified.
boost::asio::ssl::context& tlsContext();

using PlainStream = boost::beast::tcp_stream;
using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// Connects a stream to an address on the network thread: resolves the host, connects and, over
// TLS, checks that the server's certificate chains to a trusted authority and names the host (a
// refusal is logged, "TLS: refused host:port: why"). It bounds nothing in time: its owner does,
// and cancels. Lives as a member of its owner, beside the stream it was given.
template <class Stream>
class StreamOpener {
public:
    // "" once the stream can carry HTTP, else what went wrong.
    using Done = std::function<void(const std::string& error)>;

    StreamOpener(Stream& stream, const Url& url);
    // Network thread, once. `done` is called once, on the network thread, unless cancel() came
    // first; whatever it captures lives until then (so it keeps the owner, and this, alive).
    void start(Done done);
    // Network thread. Stops the step under way (the lookup, the connection or the TLS handshake:
    // it closes the socket) and starts no other; `done` is never called, and is let go once that
    // step has ended.
    void cancel();

private:
    void onResolved(const boost::asio::ip::tcp::resolver::results_type& results);
    void onConnected();
    void refuseTls(const boost::system::error_code& error);
    void finish(const std::string& error);

    Stream& _stream;
    boost::asio::ip::tcp::resolver _resolver;
    Url _url;
    Done _done;
    bool _cancelled = false;
};

extern template class StreamOpener<PlainStream>;
extern template class StreamOpener<TlsStream>;

} // namespace engine::network
