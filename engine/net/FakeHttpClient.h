#pragma once

#include "engine/net/IHttpClient.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

// A scripted reply of FakeHttpClient.
class FakeHttpReply {
public:
    // A response with this status and body (any status; error statuses are responses too).
    static FakeHttpReply Status(int statusCode, std::string body = {}, std::vector<HttpHeader> headers = {});
    // A response with this status and no body.
    static FakeHttpReply Empty(int statusCode = 200);
    // The exchange fails with HttpTransportException carrying this text.
    static FakeHttpReply TransportFailure(std::string errorText);

private:
    friend class FakeHttpClient;
    friend class FakeHttpHold;
    FakeHttpReply() = default;
    std::optional<HttpResponse> _response;
    std::string _error;
};

// A reply the test releases by hand (FakeHttpClient::Hold). Releasing completes the waiting request at
// once, inside the call; releasing before the request came makes it reply like a scripted reply.
class FakeHttpHold {
public:
    void Release(int statusCode, std::string body = {}, std::vector<HttpHeader> headers = {});
    void Fail(std::string errorText);
    // The request this hold answers has been sent and waits.
    bool IsWaiting() const;
    // Released, failed, or cancelled by the sender.
    bool IsDone() const;

private:
    friend class FakeHttpClient;
    struct State;
    explicit FakeHttpHold(std::shared_ptr<State> state) : _state(std::move(state)) {}
    void Complete(FakeHttpReply reply);
    std::shared_ptr<State> _state;
};

// An IHttpClient for tests. Records every request sent and answers from a script:
// - a request takes the next reply scripted for its exact URL, else the next reply scripted in order;
// - scripted replies arrive like real ones, in the Posted phase of the next frame (step the loop);
// - a request with nothing scripted fails at once with std::logic_error naming it, and is listed in
//   UnexpectedRequests();
// - cancelling the token fails a waiting request with OperationCanceledException inside Cancel; a request
//   whose token was already cancelled is neither recorded nor answered.
class FakeHttpClient final : public IHttpClient {
public:
    FakeHttpClient();
    ~FakeHttpClient() override;

    FakeHttpClient& Enqueue(FakeHttpReply reply);
    FakeHttpClient& EnqueueFor(std::string url, FakeHttpReply reply);
    FakeHttpHold Hold();
    FakeHttpHold HoldFor(std::string url);

    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {}) override;

    const std::vector<HttpRequest>& Requests() const { return _requests; }
    // The last request sent; throws std::logic_error when none was.
    const HttpRequest& LastRequest() const;
    // "METHOD url" of every request that found nothing scripted.
    const std::vector<std::string>& UnexpectedRequests() const { return _unexpected; }
    // Scripted replies (holds included) that no request has taken yet.
    std::size_t UnusedReplies() const;

private:
    struct Script {
        std::optional<FakeHttpReply> Reply;
        std::shared_ptr<FakeHttpHold::State> Held;
    };
    std::deque<Script> _inOrder;
    std::map<std::string, std::deque<Script>> _byUrl;
    std::vector<HttpRequest> _requests;
    std::vector<std::string> _unexpected;
};

} // namespace engine::net
