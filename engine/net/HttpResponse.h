#pragma once

#include "engine/net/HttpRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

// The end of an exchange that reached the server. An HTTP error status is a response like any other;
// transport failures are thrown instead (HttpTransportException).
struct HttpResponse {
    int StatusCode = 0;
    std::string Body;
    std::vector<HttpHeader> Headers;
    // Empty for a 2xx status, else the status described, e.g. "HTTP 404 Not Found".
    std::string Error;

    bool IsSuccessStatus() const { return StatusCode >= 200 && StatusCode <= 299; }
    std::optional<std::string> FindHeader(std::string_view name) const {
        return net::FindHeader(Headers, name);
    }

    // A response with Error filled in from the status.
    static HttpResponse FromStatus(int statusCode, std::string body = {},
                                   std::vector<HttpHeader> headers = {});
    // "HTTP 404 Not Found", or "HTTP 499" for a status without a standard reason phrase.
    static std::string DescribeStatus(int statusCode);
};

} // namespace engine::net
