/*
 * Drives one client WebSocket, plain or TLS, on the shared Asio network context. Public calls post
 * their work there, and the state has no lock, relying on that context to run its handlers one at
 * a time. The path is start, upgrade and onUpgraded, then a chain of reads beside a chain of
 * writes fed from _outbox. One idle timer bounds the opening, the silence while open and the close
 * in turn. Every ending goes through finish, which calls the handler's onClosed once.
 */
#include "engine/network/WebSocket.h"

#include "engine/network/NetworkStream.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A peer that does not answer our close frame gets this long before the socket is dropped.
constexpr std::chrono::milliseconds kCloseTimeout{3000};

using network::networkContext;
using network::PlainStream;
using network::TlsStream;

// Each pending operation captures a shared_ptr to the connection, so it lives until the last one
// completes even if the caller drops its own pointer.
template <class Stream>
class Connection final : public WebSocket, public std::enable_shared_from_this<Connection<Stream>> {
public:
    // streamArgs carries the TLS context for a TlsStream and is empty for a PlainStream.
    template <class... StreamArgs>
    Connection(const Url& url, const WebSocketOptions& options, std::shared_ptr<Handler> handler,
               StreamArgs&... streamArgs)
        : _ws(networkContext(), streamArgs...), _opener(_ws.next_layer(), url), _idleTimer(networkContext()),
          _taskTimer(networkContext()), _url(url), _handler(std::move(handler)), _idleTimeout(options.idleTimeout)
    {
        _ws.read_message_max(options.maxMessageBytes);
    }

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the object. The idle timer is armed before the opener starts, so it bounds the opener's work
    // too.
    void start()
    {
        asio::post(networkContext(), [self = this->shared_from_this()] {
            self->armIdleTimer();
            self->_opener.start([self](const std::string& error) {
                if (self->_finished) return;
                if (!error.empty()) return self->finish(error);
                self->upgrade();
            });
        });
    }

    void sendText(std::string text) override
    {
        asio::post(networkContext(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (self->_finished || self->_closeRequested) return;
            self->_outbox.push_back(std::move(text));
            // Beast allows one write at a time. Texts sent before the upgrade stay queued until
            // onUpgraded, and those sent during a write are picked up by onWritten.
            if (self->_open && !self->_writing) self->writeNext();
        });
    }

    void close() override
    {
        // Posting, rather than running at once, matters to SocketIOSession: it calls in with its
        // mutex held, and an onClosed made from inside this call would try to lock that mutex
        // again.
        asio::post(networkContext(), [self = this->shared_from_this()] { self->requestClose(); });
    }

    void setIdleTimeout(std::chrono::milliseconds timeout) override
    {
        asio::post(networkContext(), [self = this->shared_from_this(), timeout] {
            if (self->_finished || self->_closeRequested) return;
            self->_idleTimeout = timeout;
            self->armIdleTimer();
        });
    }

    void setTimer(std::chrono::milliseconds delay, std::function<void()> task) override
    {
        asio::post(networkContext(), [self = this->shared_from_this(), delay, task = std::move(task)]() mutable {
            if (self->_finished || self->_closeRequested) return;
            self->_task = std::move(task);
            // A wait that has already ended but not yet run must not run the new task early.
            const unsigned serial = ++self->_taskSerial;
            // There is one slot and one timer, so a new call replaces a task still waiting;
            // expires_after cancels the earlier wait.
            self->_taskTimer.expires_after(delay);
            self->_taskTimer.async_wait([self, serial](beast::error_code ec) {
                if (ec || self->_finished || self->_closeRequested || serial != self->_taskSerial) return;
                std::function<void()> due = std::move(self->_task);
                due();
            });
        });
    }

private:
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
        // A deadline left on the TCP layer would cut the stream off in mid-session. From here on
        // the idle timer does the bounding.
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
        // The flag is set for any failure of the upgrade, but not for a failed connect or a
        // time-out. SocketIOSession uses it to decide whether to try 0.9.
        if (ec) return finish("upgrade refused: " + ec.message(), true);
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
        // The peer's close frame, or any read error once our own close has started, counts as an
        // orderly end and is reported without an error.
        if (ec == websocket::error::closed || (ec && _closing)) return finish("");
        if (ec) return finish(ec.message());
        std::string message = beast::buffers_to_string(_readBuffer.data());
        _readBuffer.consume(_readBuffer.size());
        // Not restarted once a close was requested, so a peer that keeps sending cannot stretch
        // the close beyond its limit.
        if (!_closeRequested) armIdleTimer();
        if (_ws.got_text()) _handler->onText(std::move(message));
        else _handler->onBinary(std::move(message));
        if (!_finished) readNext();
    }

    void writeNext()
    {
        _writing = true;
        _ws.text(true);
        // The write reads the string in place. onWritten pops it only after completion, and
        // push_back on a deque leaves references to its elements valid.
        _ws.async_write(asio::buffer(_outbox.front()),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onWritten(ec); });
    }

    void onWritten(beast::error_code ec)
    {
        _writing = false;
        if (_finished) return;
        if (ec) return finish(ec.message());
        _outbox.pop_front();
        // The close frame waits until the queue is empty, so a text sent just before close(), such
        // as the session's "41", still goes out first.
        if (!_outbox.empty()) writeNext();
        else if (_closeRequested) startClose();
    }

    void requestClose()
    {
        if (_finished || _closeRequested) return;
        _closeRequested = true;
        // An idle time of 45 s shrinks to 3 s, while one already shorter is kept. Before the
        // upgrade there is no peer to exchange close frames with, so the connection ends at once.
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
            // Running out of time while closing is still an end we asked for, so it carries no
            // error.
            self->finish(self->_closeRequested ? "" : "timed out");
        });
    }

    // The one way out: drops the socket (pending operations complete as aborted and see
    // _finished) and tells the handler last.
    void finish(const std::string& error, bool upgradeRefused = false)
    {
        if (_finished) return;
        _finished = true;
        _outbox.clear();
        _idleTimer.cancel();
        _taskTimer.cancel();
        _task = nullptr;
        _opener.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).socket().close(ignored);
        // Moving the handler out breaks the cycle in which handler and connection own each other.
        // The local pointer keeps the handler alive through the call.
        std::shared_ptr<Handler> handler = std::move(_handler);
        handler->onClosed(WebSocketEnd{error, upgradeRefused});
    }

    // Must stay declared before _opener, whose constructor is given this stream's next layer.
    websocket::stream<Stream> _ws;
    network::StreamOpener<Stream> _opener;
    asio::steady_timer _idleTimer;
    asio::steady_timer _taskTimer;
    std::function<void()> _task;
    unsigned _taskSerial = 0;
    Url _url;
    std::shared_ptr<Handler> _handler;
    std::chrono::milliseconds _idleTimeout;
    beast::flat_buffer _readBuffer;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _writing = false;
    // Set when a close is asked for, with queued texts possibly still to be written; _closing is
    // set only when the close frame's operation starts.
    bool _closeRequested = false;
    bool _closing = false;
    bool _finished = false;
};

} // namespace

std::shared_ptr<WebSocket> WebSocket::open(const Url& url, const WebSocketOptions& options,
                                           std::shared_ptr<Handler> handler)
{
    if (url.isSecure()) {
        auto connection = std::make_shared<Connection<TlsStream>>(url, options, std::move(handler), network::tlsContext());
        connection->start();
        return connection;
    }
    auto connection = std::make_shared<Connection<PlainStream>>(url, options, std::move(handler));
    connection->start();
    return connection;
}

} // namespace engine
