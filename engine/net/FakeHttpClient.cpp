/*
 * Answers HTTP requests from a script, with no network, so that tests decide what each reply is
 * and when it comes. SendAsync takes the next script entry and ties it to a Slot that holds the
 * task's source; a ready reply is posted to the frame loop, while a held one waits in the state
 * shared with a FakeHttpHold. Request and release may come in either order, and that state
 * remembers whichever was first. Nothing here is locked, so client, holds and token belong on one
 * thread.
 */
#include "engine/net/FakeHttpClient.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/HttpTransportException.h"

#include <stdexcept>

namespace engine::net {

namespace {

// One sent request waiting for its reply.
struct Slot {
    TaskCompletionSource<HttpResponse> Source;
    CancellationRegistration Registration;

    // A present response decides the outcome, so a failure with an empty text is still a failure.
    // The registration is disposed before completing, as its callback refers to this slot by raw
    // pointer.
    void Deliver(const std::optional<HttpResponse>& response, const std::string& error) {
        if (Source.IsCompleted()) {
            return; // cancelled
        }
        Registration.Dispose();
        if (response) {
            Source.TrySetResult(*response);
        } else {
            Source.TrySetException(std::make_exception_ptr(HttpTransportException(error)));
        }
    }
};

} // namespace

// Shared by the hold and its script entry. Waiting is filled when the request comes first, Early
// when the release does.
struct FakeHttpHold::State {
    std::shared_ptr<Slot> Waiting;
    std::optional<FakeHttpReply> Early;
    bool Released = false;
};

FakeHttpReply FakeHttpReply::Status(int statusCode, std::string body, std::vector<HttpHeader> headers) {
    FakeHttpReply reply;
    reply._response = HttpResponse::FromStatus(statusCode, std::move(body), std::move(headers));
    return reply;
}

FakeHttpReply FakeHttpReply::Empty(int statusCode) {
    return Status(statusCode);
}

FakeHttpReply FakeHttpReply::TransportFailure(std::string errorText) {
    FakeHttpReply reply;
    reply._error = std::move(errorText);
    return reply;
}

void FakeHttpHold::Release(int statusCode, std::string body, std::vector<HttpHeader> headers) {
    Complete(FakeHttpReply::Status(statusCode, std::move(body), std::move(headers)));
}

void FakeHttpHold::Fail(std::string errorText) {
    Complete(FakeHttpReply::TransportFailure(std::move(errorText)));
}

// False both before a request has taken the hold and after its task has completed.
bool FakeHttpHold::IsWaiting() const {
    return !_state->Released && _state->Waiting && !_state->Waiting->Source.IsCompleted();
}

// True right after a release, even if no request has taken the reply yet.
bool FakeHttpHold::IsDone() const {
    return _state->Released || (_state->Waiting && _state->Waiting->Source.IsCompleted());
}

// Works once per hold; a second release or failure throws. Releasing after the sender cancelled is
// allowed, and Deliver then does nothing.
void FakeHttpHold::Complete(FakeHttpReply reply) {
    if (_state->Released) {
        throw std::logic_error("FakeHttpHold: the reply was already released");
    }
    // Set before delivering, so code resumed inside Deliver already sees the hold as done.
    _state->Released = true;
    if (auto slot = std::move(_state->Waiting)) {
        slot->Deliver(reply._response, reply._error);
    } else {
        _state->Early = std::move(reply);
    }
}

FakeHttpClient::FakeHttpClient() = default;
FakeHttpClient::~FakeHttpClient() = default;

FakeHttpClient& FakeHttpClient::Enqueue(FakeHttpReply reply) {
    // In a script entry a null Held marks a ready reply; a hold has no Reply and a state instead.
    _inOrder.push_back({std::move(reply), nullptr});
    return *this;
}

FakeHttpClient& FakeHttpClient::EnqueueFor(std::string url, FakeHttpReply reply) {
    _byUrl[std::move(url)].push_back({std::move(reply), nullptr});
    return *this;
}

FakeHttpHold FakeHttpClient::Hold() {
    auto state = std::make_shared<FakeHttpHold::State>();
    _inOrder.push_back({std::nullopt, state});
    return FakeHttpHold(state);
}

FakeHttpHold FakeHttpClient::HoldFor(std::string url) {
    auto state = std::make_shared<FakeHttpHold::State>();
    _byUrl[std::move(url)].push_back({std::nullopt, state});
    return FakeHttpHold(state);
}

// The reference points into the list of requests and may dangle after the next SendAsync.
const HttpRequest& FakeHttpClient::LastRequest() const {
    if (_requests.empty()) {
        throw std::logic_error("FakeHttpClient: no request was sent");
    }
    return _requests.back();
}

std::size_t FakeHttpClient::UnusedReplies() const {
    std::size_t count = _inOrder.size();
    for (const auto& [url, scripts] : _byUrl) {
        count += scripts.size();
    }
    return count;
}

Task<HttpResponse> FakeHttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<HttpResponse>::FromCanceled();
    }
    auto* loop = FrameLoop::TryCurrent();
    if (!loop) {
        return Task<HttpResponse>::FromException(std::make_exception_ptr(
            std::logic_error("An HTTP request needs a frame loop on the sending thread")));
    }
    // Recorded before a script is looked up, so unexpected requests are listed too.
    _requests.push_back(request);

    std::optional<Script> script;
    // A queue that has run empty stays in the map, so it is tested here and later requests for
    // that address fall back to the replies in order.
    if (auto it = _byUrl.find(request.Url); it != _byUrl.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    } else if (!_inOrder.empty()) {
        script = std::move(_inOrder.front());
        _inOrder.pop_front();
    }
    if (!script) {
        auto description = request.Method + " " + request.Url;
        _unexpected.push_back(description);
        return Task<HttpResponse>::FromException(
            std::make_exception_ptr(std::logic_error("FakeHttpClient: unexpected request " + description)));
    }

    auto slot = std::make_shared<Slot>();
    auto task = slot->Source.GetTask();
    if (token.CanBeCanceled()) {
        // The raw pointer does not keep the slot alive; the hold's state or the lambda posted
        // below does that until the reply is delivered.
        slot->Registration = token.Register([raw = slot.get()] { raw->Source.TrySetCanceled(); });
    }
    std::optional<FakeHttpReply> reply = std::move(script->Reply);
    if (script->Held) {
        // The hold was released before this request came, so its reply goes through the loop like
        // a scripted one.
        if (script->Held->Early) {
            reply = std::move(script->Held->Early);
            script->Held->Early.reset();
        } else {
            script->Held->Waiting = slot;
            return task;
        }
    }
    loop->Post(
        [slot, response = reply->_response, error = reply->_error] { slot->Deliver(response, error); });
    return task;
}

} // namespace engine::net
