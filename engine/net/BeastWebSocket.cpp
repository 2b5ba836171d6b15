/*
 * Runs one client websocket on its own network thread and reports back to the frame loop of the
 * thread that created it. Calls on the socket are posted to the io_context, where a coroutine
 * resolves, connects, does TLS if asked, upgrades and then reads until the connection ends. Opens,
 * messages, errors and closes go into the event queue, while the results of connect, send and
 * close tasks are posted to the frame loop. Once started, the connection is touched just on the
 * network thread and the tasks just on the main thread, so neither needs a lock.
 */
#include "engine/net/BeastWebSocket.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

constexpr auto connectTimeout = std::chrono::seconds(30);
constexpr auto closeTimeout = std::chrono::seconds(5);
constexpr auto shutdownTimeout = std::chrono::seconds(1);
// How long destruction waits for the network thread before leaving it to end on its own.
constexpr auto stopWait = std::chrono::seconds(2);

// Leaves TLS 1.2 and later. The extra certificates add to the system's trusted ones rather than
// replace them. These calls throw on failure, for instance on PEM text that does not parse, and
// Connect turns that into a failed connect.
std::unique_ptr<ssl::context> MakeTlsContext(const BeastWebSocketOptions& options) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    context->set_verify_mode(ssl::verify_peer);
    context->set_default_verify_paths();
    if (!options.ExtraTrustedCertificatesPem.empty()) {
        context->add_certificate_authority(asio::buffer(options.ExtraTrustedCertificatesPem));
    }
    return context;
}

WebSocketCloseCode CodeOf(const websocket::close_reason& reason) {
    if (reason.code == websocket::close_code::none) {
        return WebSocketCloseCode::NoStatus;
    }
    return static_cast<WebSocketCloseCode>(static_cast<std::uint16_t>(reason.code));
}

// The network side of one connection. Every member function runs on the network thread.
class IConnection {
public:
    virtual ~IConnection() = default;
    virtual void Start() = 0;
    virtual void Send(std::uint64_t id, std::string text) = 0;
    // Closes with a handshake when open, abandons the attempt while connecting. `shutdown` shortens the
    // wait for the peer's answer.
    virtual void Close(bool shutdown) = 0;
};

} // namespace

// Owns the network thread and its io_context, and carries completions back to the main thread. The thread
// holds the network too, so that a thread left to end on its own keeps what it uses.
class BeastWebSocket::Network : public std::enable_shared_from_this<Network> {
public:
    explicit Network(BeastWebSocket& owner)
        : _guard(asio::make_work_guard(_io)), _owner(&owner), _alive(owner.LifeToken()),
          _mainThread(owner._mainThread) {}
    ~Network() { Stop(); }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    asio::io_context& Io() { return _io; }

    // The future and the connection are set before the thread exists, so it finds both ready. The
    // thread's own reference keeps the network alive until run returns, and the work guard keeps
    // run from returning before the first post.
    void Start(std::shared_ptr<IConnection> connection) {
        _connection = std::move(connection);
        _stopped = _ran.get_future();
        _thread = std::thread([self = shared_from_this()] {
            try {
                self->_io.run();
            } catch (const std::exception& error) {
                Log::Error("Websocket network thread stopped: {0}", error.what());
            }
            // Set after an exception too, so Stop does not wait out its limit for a loop that has
            // ended.
            self->_ran.set_value();
        });
        asio::post(_io, [connection = _connection] { connection->Start(); });
    }

    void Send(std::uint64_t id, std::string text) {
        asio::post(_io, [connection = _connection, id, text = std::move(text)]() mutable {
            connection->Send(id, std::move(text));
        });
    }

    void Close() {
        asio::post(_io, [connection = _connection] { connection->Close(false); });
    }

    // Closes the connection, lets the loop run out of work and joins the thread; a thread still busy after
    // stopWait is left to end on its own.
    void Stop() {
        // Nothing to do before Start or after an earlier Stop. The second case matters for a
        // detached thread, which may drop the last reference and so run the destructor itself,
        // where a join would wait on its own thread.
        if (!_thread.joinable()) {
            return;
        }
        asio::post(_io, [this] { // the thread holds the network while this can run
            _connection->Close(true);
            // Without the guard, run returns once no work is pending. The 1 second shutdown timer
            // fits within the 2 second stopWait, so a silent peer alone does not lead to a detach.
            _guard.reset();
        });
        if (_stopped.wait_for(stopWait) == std::future_status::ready) {
            _thread.join();
            return;
        }
        Log::Warning("The websocket's network thread is still busy (a name lookup that does not answer?); "
                     "leaving it to end on its own");
        _thread.detach();
    }

    // Thread-safe: each runs on the main thread later, while the socket lives.
    void PostConnected() {
        Post([](BeastWebSocket& socket) { socket.OnConnected(); });
    }
    void PostConnectFailed(std::exception_ptr error) {
        Post([error](BeastWebSocket& socket) { socket.OnConnectFailed(error); });
    }
    void PostSendDone(std::uint64_t id, std::optional<std::string> error) {
        Post([id, error = std::move(error)](BeastWebSocket& socket) mutable {
            socket.OnSendDone(id, std::move(error));
        });
    }
    void PostClosed() {
        Post([](BeastWebSocket& socket) { socket.OnClosed(); });
    }

private:
    // The life token is tested on the main thread just before the owner is used, so once it has
    // expired a completion still queued is dropped and the raw pointer is not followed. With the
    // loop gone, the post target drops the work as well.
    template <class F> void Post(F work) {
        _mainThread.Post([owner = _owner, alive = _alive, work = std::move(work)]() mutable {
            if (!alive.expired()) {
                work(*owner);
            }
        });
    }

    asio::io_context _io{1};
    asio::executor_work_guard<asio::io_context::executor_type> _guard;
    BeastWebSocket* _owner;
    std::weak_ptr<void> _alive;
    FrameLoop::PostTarget _mainThread;
    std::shared_ptr<IConnection> _connection;
    std::promise<void> _ran;
    std::future<void> _stopped;
    std::thread _thread;
};

namespace {

// One connection over TLS or plain TCP, chosen at compile time. It goes from connecting to open to
// finished, or straight to finished, and never back; _open and _finished are not both true, and a
// requested close is remembered beside them.
template <bool Secure>
class Connection final : public IConnection, public std::enable_shared_from_this<Connection<Secure>> {
    using Layer = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
    using Stream = websocket::stream<Layer>;

public:
    Connection(BeastWebSocket::Network& network, WebSocketUrl url, WebSocketHeaders headers,
               std::shared_ptr<WebSocketEventQueue> queue, std::unique_ptr<ssl::context> tls,
               std::function<std::vector<std::string>(const std::string&, std::uint16_t)> hostLookup)
        : _network(network), _url(std::move(url)), _headers(std::move(headers)), _queue(std::move(queue)),
          _tls(std::move(tls)), _hostLookup(std::move(hostLookup)), _resolver(network.Io()),
          _closeTimer(network.Io()) {
        if constexpr (Secure) {
            _ws.emplace(network.Io(), *_tls);
        } else {
            _ws.emplace(network.Io());
        }
    }

    void Start() override {
        asio::co_spawn(_ws->get_executor(), Run(this->shared_from_this()), asio::detached);
    }

    void Send(std::uint64_t id, std::string text) override {
        // The main thread's state can lag behind this one, so a text sent just after the
        // connection ended is refused here and its task still gets an answer.
        if (!_open || _closeRequested || _finished) {
            _network.PostSendDone(id, "The websocket is not open");
            return;
        }
        _writes.push_back({id, std::move(text)});
        // Beast allows one write at a time, so later texts wait in the queue for OnWritten.
        if (!_writing) {
            WriteNext();
        }
    }

    void Close(bool shutdown) override {
        const bool first = !_closeRequested;
        _closeRequested = true;
        // The connection may have ended earlier, when no close was wanted; the close task still
        // needs its answer, and just once.
        if (_finished) {
            if (!_closedPosted) {
                _closedPosted = true;
                _network.PostClosed();
            }
            return;
        }
        if (!_open) {
            Finish(WebSocketCloseCode::Abnormal, std::nullopt); // abandons the attempt
            return;
        }
        // A shutdown re-arms the timer with the shorter limit: a close at 0 s would give up at 5
        // s, but a shutdown at 1 s moves that to 2 s. Re-arming cancels the earlier wait, whose
        // handler sees an error and does nothing.
        if (first || shutdown) {
            _closeTimer.expires_after(shutdown ? shutdownTimeout : closeTimeout);
            _closeTimer.async_wait([self = this->shared_from_this()](beast::error_code error) {
                if (!error && !self->_finished) {
                    self->Finish(WebSocketCloseCode::Abnormal, std::nullopt); // the peer did not answer
                }
            });
        }
        if (first && !_writing) {
            StartCloseHandshake(); // else once the frames already queued are out
        }
    }

private:
    struct PendingWrite {
        std::uint64_t Id = 0;
        std::string Text;
    };

    // `self` keeps the connection alive while the coroutine runs.
    asio::awaitable<void> Run([[maybe_unused]] std::shared_ptr<Connection> self) {
        // Start detaches the coroutine, so an exception, such as one from the host lookup, has to
        // become a failed connection here.
        try {
            co_await RunConnection();
        } catch (const std::exception& error) {
            Finish(WebSocketCloseCode::Abnormal, Format("Websocket failure: {0}", error.what()));
        }
    }

    asio::awaitable<void> RunConnection() {
        beast::error_code error;
        auto token = asio::redirect_error(asio::use_awaitable, error);
        if (Stopped(error, "")) {
            co_return;
        }
        std::vector<tcp::endpoint> resolved;
        if (_hostLookup) {
            // The lookup replaces DNS and runs on the network thread, holding up everything else
            // there until it returns. It must give numeric addresses; the first that does not
            // parse ends the attempt.
            for (const std::string& address : _hostLookup(_url.Host, _url.Port)) {
                resolved.emplace_back(asio::ip::make_address(address, error), _url.Port);
                if (error) {
                    break;
                }
            }
        } else {
            auto results = co_await _resolver.async_resolve(_url.Host, std::to_string(_url.Port), token);
            for (const auto& entry : results) {
                resolved.push_back(entry.endpoint());
            }
        }
        if (Stopped(error, "Could not resolve the host")) {
            co_return;
        }
        // Plain connections are limited to this machine, judged by the resolved addresses rather
        // than the host name. A host with one loopback and one LAN address keeps just the first,
        // and the connect uses this filtered list.
        std::vector<tcp::endpoint> endpoints;
        for (const auto& endpoint : resolved) {
            if (Secure || endpoint.address().is_loopback()) {
                endpoints.push_back(endpoint);
            }
        }
        if (endpoints.empty()) {
            Finish(WebSocketCloseCode::Abnormal,
                   "Refusing unencrypted ws://: the host has no loopback address");
            co_return;
        }
        auto& tcpStream = beast::get_lowest_layer(*_ws);
        // Each stage gets a fresh 30 seconds, so a secure attempt can take up to 90 after name
        // resolution and a plain one up to 60.
        tcpStream.expires_after(connectTimeout);
        co_await tcpStream.async_connect(endpoints, token);
        if (Stopped(error, "Could not connect")) {
            co_return;
        }
        if constexpr (Secure) {
            auto& tlsStream = _ws->next_layer();
            // Server name indication takes host names, not IP addresses, so it is skipped for
            // those; the certificate is checked against the host in both cases. All of this must
            // be set before the handshake starts.
            if (!_url.IsIpAddress &&
                !SSL_set_tlsext_host_name(tlsStream.native_handle(), _url.Host.c_str())) {
                Finish(WebSocketCloseCode::Abnormal, "TLS setup failed: server name not accepted");
                co_return;
            }
            tlsStream.set_verify_mode(ssl::verify_peer);
            tlsStream.set_verify_callback(ssl::host_name_verification(_url.Host));
            tcpStream.expires_after(connectTimeout);
            co_await tlsStream.async_handshake(ssl::stream_base::client, token);
            if (Stopped(error, "TLS handshake failed")) {
                co_return;
            }
        }
        _ws->set_option(
            websocket::stream_base::decorator([headers = _headers](websocket::request_type& request) {
                for (const auto& [name, value] : headers) {
                    request.insert(name, value);
                }
            }));
        // The upgrade runs under the stream's own expiry; the websocket's timeouts are armed only once it is
        // open, so a refused upgrade leaves no timer behind to hold the network thread.
        tcpStream.expires_after(connectTimeout);
        co_await _ws->async_handshake(_url.HostHeader(), _url.Target, token);
        if (Stopped(error, "Websocket handshake failed")) {
            co_return;
        }
        // The last deadline would otherwise cut the open connection after 30 seconds; the
        // websocket's own timeouts take over.
        tcpStream.expires_never();
        _ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // From here Finish no longer reports a failed connect. The open event is queued before the
        // first read, so it precedes every message.
        _open = true;
        _connectReported = true;
        _queue->PushOpen();
        _network.PostConnected();

        for (;;) {
            co_await _ws->async_read(_buffer, token);
            if (_finished) {
                co_return;
            }
            if (error) {
                // A close frame from the peer gives its own code. After a requested close, other
                // read errors are expected and stay out of the error event.
                if (error == websocket::error::closed) {
                    Finish(CodeOf(_ws->reason()), std::nullopt);
                } else if (_closeRequested) {
                    Finish(WebSocketCloseCode::Abnormal, std::nullopt);
                } else {
                    Finish(WebSocketCloseCode::Abnormal, Format("Receive failed: {0}", error.message()));
                }
                co_return;
            }
            _queue->PushMessage(beast::buffers_to_string(_buffer.data()));
            // Without this the next message would be appended to this one's bytes.
            _buffer.consume(_buffer.size());
        }
    }

    // True when the connection attempt must end here (and ends it).
    bool Stopped(const beast::error_code& error, std::string_view stage) {
        // The order matters: an end already reported stays silent, a requested close counts as a
        // cancellation, and only then is the error reported, as in "Could not connect: " followed
        // by the system's text.
        if (_finished) {
            return true;
        }
        if (_closeRequested) {
            Finish(WebSocketCloseCode::Abnormal, std::nullopt);
            return true;
        }
        if (error) {
            Finish(WebSocketCloseCode::Abnormal, Format("{0}: {1}", stage, error.message()));
            return true;
        }
        return false;
    }

    void WriteNext() {
        _writing = true;
        _ws->text(true);
        // The buffer only points at the text, so the entry stays at the front until OnWritten; a
        // deque keeps it in place while others are added or removed behind it.
        _ws->async_write(asio::buffer(_writes.front().Text),
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->OnWritten(error);
                         });
    }

    void OnWritten(const beast::error_code& error) {
        _writing = false;
        // With this entry gone and _writing false, a Finish below fails every text still queued.
        PendingWrite done = std::move(_writes.front());
        _writes.pop_front();
        if (error) {
            std::string message = Format("Send failed: {0}", error.message());
            _network.PostSendDone(done.Id, message);
            if (!_finished) {
                Finish(WebSocketCloseCode::Abnormal,
                       _closeRequested ? std::nullopt : std::optional<std::string>(message));
            }
            return;
        }
        _network.PostSendDone(done.Id, std::nullopt);
        if (_finished) {
            return;
        }
        if (!_writes.empty()) {
            WriteNext();
        } else if (_closeRequested) {
            StartCloseHandshake();
        }
    }

    // The read loop may see the peer's answer before this handler does. Whichever comes first
    // calls Finish, and the other finds _finished set.
    void StartCloseHandshake() {
        _ws->async_close(websocket::close_code::normal, [self = this->shared_from_this()](
                                                            beast::error_code error) {
            if (self->_finished) {
                return;
            }
            self->Finish(error ? WebSocketCloseCode::Abnormal : CodeOf(self->_ws->reason()), std::nullopt);
        });
    }

    // Ends the connection once: queues the error (if any) and the close, fails what is still waiting.
    void Finish(WebSocketCloseCode code, std::optional<std::string> error) {
        if (_finished) {
            return;
        }
        _finished = true;
        _open = false;
        // Makes the pending operations complete with an error, so the coroutine ends, drops its
        // reference and leaves the io_context without work.
        _closeTimer.cancel();
        _resolver.cancel();
        beast::get_lowest_layer(*_ws).close();
        // The error goes in before the close, so the close is the connection's last event.
        if (error) {
            _queue->PushError(*error);
        }
        _queue->PushClose(code);
        // A connect task not yet answered fails here: as cancelled if Close was called, otherwise
        // with the error text.
        if (!_connectReported) {
            _connectReported = true;
            _network.PostConnectFailed(_closeRequested ? std::make_exception_ptr(OperationCanceledException(
                                                             "The websocket was closed before it opened"))
                                                       : std::make_exception_ptr(WebSocketException(
                                                             error.value_or("The websocket did not open"))));
        }
        // The write in flight reports itself when it completes.
        while (_writes.size() > (_writing ? 1u : 0u)) {
            _network.PostSendDone(_writes.back().Id, "The websocket is closed");
            _writes.pop_back();
        }
        if (_closeRequested && !_closedPosted) {
            _closedPosted = true;
            _network.PostClosed();
        }
    }

    // A plain reference, since the network owns the connection and a shared pointer back would
    // keep both alive.
    BeastWebSocket::Network& _network;
    WebSocketUrl _url;
    WebSocketHeaders _headers;
    std::shared_ptr<WebSocketEventQueue> _queue;
    // Declared before _ws so that it is destroyed after the stream that uses it.
    std::unique_ptr<ssl::context> _tls;
    std::function<std::vector<std::string>(const std::string&, std::uint16_t)> _hostLookup;
    tcp::resolver _resolver;
    asio::steady_timer _closeTimer;
    std::optional<Stream> _ws;
    beast::flat_buffer _buffer;
    std::deque<PendingWrite> _writes;
    bool _writing = false;
    bool _open = false;
    // Set by the open or by a failure, whichever comes first, so the connect task gets one answer.
    bool _connectReported = false;
    bool _closeRequested = false;
    bool _closedPosted = false;
    bool _finished = false;
};

} // namespace

// Must run on a thread with a frame loop, since Current throws without one; completions come back
// to that loop.
BeastWebSocket::BeastWebSocket(const std::string& url, WebSocketHeaders headers,
                               BeastWebSocketOptions options)
    : _url(CheckWebSocketRequest(url, headers)), _headers(std::move(headers)), _options(std::move(options)),
      _mainThread(FrameLoop::Current().GetPostTarget()) {
    // A failed connect is always reported through the error event as well; a caller need not await it.
    _connect.GetTask().MarkObserved();
}

BeastWebSocket::~BeastWebSocket() {
    if (_network) {
        _network->Stop();
        _network.reset();
    }
}

Task<void> BeastWebSocket::Connect() {
    // The flag stays set after a failure, so one socket makes one attempt.
    if (_connectCalled) {
        return Task<void>::FromException(
            std::make_exception_ptr(std::logic_error("Connect was already called on this websocket")));
    }
    _connectCalled = true;
    SetState(WebSocketState::Connecting);
    std::unique_ptr<boost::asio::ssl::context> tls;
    if (_url.Secure) {
        try {
            tls = MakeTlsContext(_options);
        } catch (const std::exception& error) {
            std::string message = Format("TLS setup failed: {0}", error.what());
            // No thread exists yet, so this queues the same error and close that Finish would, and
            // _network stays null for SendText and Close to test.
            Queue()->PushError(message);
            Queue()->PushClose(WebSocketCloseCode::Abnormal);
            _connect.TrySetException(std::make_exception_ptr(WebSocketException(message)));
            return _connect.GetTask();
        }
    }
    _network = std::make_shared<Network>(*this);
    std::shared_ptr<IConnection> connection;
    if (_url.Secure) {
        connection = std::make_shared<Connection<true>>(*_network, _url, _headers, Queue(), std::move(tls),
                                                        _options.HostLookup);
    } else {
        connection = std::make_shared<Connection<false>>(*_network, _url, _headers, Queue(), nullptr,
                                                         _options.HostLookup);
    }
    _network->Start(std::move(connection));
    return _connect.GetTask();
}

Task<void> BeastWebSocket::SendText(std::string text) {
    if (State() != WebSocketState::Open || !_network) {
        return Task<void>::FromException(
            std::make_exception_ptr(WebSocketException("The websocket is not open")));
    }
    // Ids count up and are not reused, so a completion finds its own source, which is stored
    // before the send is posted.
    const std::uint64_t id = _nextSendId++;
    auto task = _sends[id].GetTask();
    _network->Send(id, std::move(text));
    return task;
}

Task<void> BeastWebSocket::Close() {
    if (_close) {
        return _close->GetTask();
    }
    _close.emplace();
    auto task = _close->GetTask();
    // With no network there is nothing to wait for, whether Connect was not called or its TLS
    // setup failed.
    if (!_network) {
        SetState(WebSocketState::Closed);
        _close->TrySetResult();
        return task;
    }
    // An already closed socket keeps its state, but the close still goes to the network thread,
    // whose answer completes the task.
    if (State() != WebSocketState::Closed) {
        SetState(WebSocketState::Closing);
    }
    _network->Close();
    return task;
}

void BeastWebSocket::OnConnected() {
    // A Close made before this arrived has moved the state to Closing, which must stand; the
    // connect task still succeeds.
    if (State() == WebSocketState::Connecting) {
        SetState(WebSocketState::Open);
    }
    _connect.TrySetResult();
}

void BeastWebSocket::OnConnectFailed(std::exception_ptr error) {
    _connect.TrySetException(std::move(error));
}

void BeastWebSocket::OnSendDone(std::uint64_t id, std::optional<std::string> error) {
    auto it = _sends.find(id);
    if (it == _sends.end()) {
        return;
    }
    // Taken out of the map before completing, so the map is settled when code waiting on the task
    // runs.
    TaskCompletionSource<void> source = std::move(it->second);
    _sends.erase(it);
    if (error) {
        source.TrySetException(std::make_exception_ptr(WebSocketException(*error)));
    } else {
        source.TrySetResult();
    }
}

void BeastWebSocket::OnClosed() {
    if (State() == WebSocketState::Closing) {
        SetState(WebSocketState::Closed);
    }
    if (_close) {
        _close->TrySetResult();
    }
}

} // namespace engine::net
