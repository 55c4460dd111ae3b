/*
 * Ties a delegate on the main thread to a session through an inbox. init() creates the inbox first
 * and shares it with the session, and handleEvent() turns each event into a delegate call while
 * keeping the connected flag in step. Closing the inbox is what ends delegate calls.
 */
#include "engine/network/SocketIOClient.h"

#include "engine/base/MainThreadInbox.h"
#include "engine/network/SocketIOSession.h"
#include "engine/network/Url.h"

#include <algorithm>

namespace engine {

SocketIOClient* SocketIOClient::connect(const std::string& uri, Delegate& delegate, const SocketIOOptions& options)
{
    return createAutoreleased<SocketIOClient>(uri, delegate, options);
}

SocketIOClient::SocketIOClient() = default;

SocketIOClient::~SocketIOClient() { disconnect(); }

bool SocketIOClient::init(const std::string& uri, Delegate& delegate, const SocketIOOptions& options)
{
    _uri = uri;
    _delegate = &delegate;
    // The limit is never below maxMessageBytes, so one message of the largest allowed size still
    // fits.
    _inbox = MainThreadInbox::create(std::max(options.maxWaitingBytes, options.maxMessageBytes));
    const auto url = Url::parse(uri, "ws");
    if (!url) {
        // Returning true here still gives the caller a client, which learns of the bad address
        // through the inbox. No session exists then, so send() does nothing.
        _inbox->post([this] { handleEvent(EventKind::Error, "invalid address: " + _uri); });
        _inbox->post([this] { handleEvent(EventKind::Close, ""); });
        return true;
    }
    _session = std::make_shared<SocketIOSession>(this, _inbox, options);
    _session->start(*url);
    return true;
}

void SocketIOClient::send(const std::string& text)
{
    if (_session) _session->send(text);
}

void SocketIOClient::forgetFoundGenerations() { SocketIOSession::forgetFoundGenerations(); }

void SocketIOClient::disconnect()
{
    _connected = false;
    // Both pointers are null when the destructor runs without init().
    if (_inbox) _inbox->close();
    if (_session) _session->close();
}

void SocketIOClient::handleEvent(EventKind kind, const std::string& text)
{
    switch (kind) {
    case EventKind::Connect:
        _connected = true;
        _delegate->onConnect(this);
        return;
    case EventKind::Message: _delegate->onMessage(this, text); return;
    case EventKind::Error: _delegate->onError(this, text); return;
    case EventKind::Close:
        _connected = false;
        // Closed before the callback, so onClose is the last call the delegate gets.
        _inbox->close();
        _delegate->onClose(this);
        return;
    }
}

} // namespace engine
