#pragma once

#include "engine/net/IHttpClient.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace engine::net {

// The only limits the transport sets on its own. Nothing is retried.
struct CurlHttpClientLimits {
    // No connection (name lookup, TCP and TLS handshakes) within this time fails the exchange.
    std::chrono::milliseconds ConnectTimeout{std::chrono::seconds(30)};
    // A transfer that moves fewer than StallBytesPerSecond bytes per second for StallTime fails as stalled
    // (curl averages the speed over the last few seconds). This also bounds how long a server may think
    // before its first byte.
    long StallBytesPerSecond = 1;
    std::chrono::seconds StallTime{60};
    // A reply whose body is larger fails with an HttpTransportException saying so (its declared length is
    // checked before it is read, and the bytes as they come).
    std::size_t MaxReplyBodyBytes = std::size_t{32} * 1024 * 1024;
};

// IHttpClient over libcurl. Transfers run on one worker thread of the client's own (curl multi
// interface); replies are posted to the frame loop of the thread that sent them and resume there, in the
// Posted phase of a later frame. The frame loop never blocks on the network.
// - Exactly the caller's headers go out, plus Content-Type when the request names one, Host and
//   Content-Length. Curl's own defaults (Accept, form Content-Type, Expect: 100-continue) are stripped.
// - TLS peer and host verification are always on. Plain http:// is accepted only for 127.0.0.1, [::1] and
//   localhost; any other plain-http address fails at once. Only http and https are spoken; redirects are
//   not followed (a 3xx is a response). Spaces and non-ASCII bytes in the address are percent-encoded.
// - A reply body over CurlHttpClientLimits::MaxReplyBodyBytes (32 MB) fails the exchange.
// - Cancelling the token aborts the transfer and fails the task with OperationCanceledException inside
//   Cancel.
// - Destroying the client aborts every transfer and joins the worker; their tasks stay pending. A reply
//   that arrives after the frame loop is gone is dropped.
// - Logs nothing; header values (ID tokens) never appear in error texts.
class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(CurlHttpClientLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {}) override;

private:
    struct Transfer;
    struct Shared;
    struct Pending;
    void Run();

    CurlHttpClientLimits _limits;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<Pending> _pending;
    std::uint64_t _nextId = 1;
    std::thread _worker;
};

} // namespace engine::net
