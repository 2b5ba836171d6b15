#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

// Sends one request and buffers the whole reply.
// - The task ends with the response for any status the server sent, error statuses included.
// - It fails with HttpTransportException when no response came (see that class).
// - It fails with OperationCanceledException, at once, when the token is cancelled before the end.
// - It resumes on the calling thread's frame loop. Not thread-safe: use a client from one thread.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {}) = 0;
};

} // namespace engine::net
