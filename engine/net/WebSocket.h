#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

// "Connecting", "Open", "Closing" or "Closed".
std::string_view WebSocketStateName(WebSocketState state);
inline std::string ToText(WebSocketState state) {
    return std::string(WebSocketStateName(state));
}

// Close status codes (RFC 6455, 7.4.1). Any other number received from a peer is passed on as it is.
enum class WebSocketCloseCode : std::uint16_t {
    Normal = 1000,
    GoingAway = 1001,
    ProtocolError = 1002,
    UnsupportedData = 1003,
    NoStatus = 1005, // the peer's close frame carried no code
    Abnormal = 1006, // the connection ended without a close handshake, or never opened
    InvalidPayload = 1007,
    PolicyViolation = 1008,
    MessageTooBig = 1009,
    MandatoryExtension = 1010,
    InternalError = 1011,
};

// Request headers of the opening handshake, in order. Values may be secret (an ID token): they are never
// logged or put into error texts.
using WebSocketHeaders = std::vector<std::pair<std::string, std::string>>;

class WebSocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WebSocketMessageArgs {
    std::string Text; // the frame's payload bytes (UTF-8 for text frames)
};

struct WebSocketErrorArgs {
    std::string Message;
};

struct WebSocketCloseArgs {
    WebSocketCloseCode Code = WebSocketCloseCode::Abnormal;
};

// A websocket client connection, used from the main thread.
//
// Frames arrive on a network thread and are queued there with the other events; nothing is raised until
// the main thread calls DispatchMessageQueue, which raises every queued event in arrival order. A failed
// connect queues an error and then a close (Abnormal); a connection that ends queues a close, preceded by
// an error when it ended by a failure rather than a close handshake or a local Close.
//
// State is the main thread's view: Closed until Connect; Connecting after Connect; Open once Connect's
// task completes or the open event is dispatched; Closing once Close is called; Closed once the close
// event is dispatched or Close's task completes.
//
// The tasks complete on the main thread (in the frame loop's Posted phase). Destroying the socket leaves
// any of them still pending as they are.
class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    // Starts the connection (once per socket). Completes when the socket is open; faults with a
    // WebSocketException when it could not open (OperationCanceledException when Close came first).
    virtual Task<void> Connect() = 0;
    // Sends one text frame. Completes when the frame has been written to the connection; frames go out
    // one at a time, in call order. Faults with a WebSocketException at once unless the state is Open,
    // and later when the connection fails before the frame is written.
    virtual Task<void> SendText(std::string text) = 0;
    // Closes with a close handshake (Normal), after the frames already sent; frames the peer sends once
    // the close has gone out are dropped. While connecting, abandons the connection. Completes when the
    // connection has ended; never faults. Calling it again returns the same task.
    virtual Task<void> Close() = 0;

    virtual WebSocketState State() const = 0;

    // Raises the queued events in arrival order. When a handler throws, the exception propagates and the
    // events after it stay queued for the next call. A call from inside a handler does nothing.
    virtual void DispatchMessageQueue() = 0;

    virtual Event<EmptyArgs, IWebSocket>& OnOpen() = 0;
    virtual Event<WebSocketMessageArgs, IWebSocket>& OnMessage() = 0;
    virtual Event<WebSocketErrorArgs, IWebSocket>& OnError() = 0;
    virtual Event<WebSocketCloseArgs, IWebSocket>& OnClose() = 0;
};

class IWebSocketFactory {
public:
    virtual ~IWebSocketFactory() = default;
    // A socket for `url` (wss://, or ws:// to a loopback host), not yet connecting. Throws a
    // WebSocketException for an address or header it refuses.
    virtual std::unique_ptr<IWebSocket> Create(const std::string& url, const WebSocketHeaders& headers) = 0;
};

} // namespace engine::net
