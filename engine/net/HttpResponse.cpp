/*
 * Builds responses from a status code and words the error text for codes outside 200 to 299.
 * FromStatus stores the code, tests it with IsSuccessStatus and, when that fails, fills Error
 * through DescribeStatus, which joins the number with a phrase from a fixed table.
 */
#include "engine/net/HttpResponse.h"

#include "engine/text/Format.h"

#include <string_view>

namespace engine::net {

namespace {

// The views point at string literals, so they stay valid after the return. An unlisted code gives
// an empty view, which DescribeStatus takes to mean that only the number is shown.
std::string_view ReasonPhrase(int statusCode) {
    switch (statusCode) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return {};
    }
}

} // namespace

HttpResponse HttpResponse::FromStatus(int statusCode, std::string body, std::vector<HttpHeader> headers) {
    HttpResponse response;
    response.StatusCode = statusCode;
    response.Body = std::move(body);
    response.Headers = std::move(headers);
    // The code must be stored first, since IsSuccessStatus reads it from the response. Redirects
    // get an error text too: 304 gives "HTTP 304 Not Modified", while 204 leaves Error empty.
    if (!response.IsSuccessStatus()) {
        response.Error = DescribeStatus(statusCode);
    }
    return response;
}

std::string HttpResponse::DescribeStatus(int statusCode) {
    const auto phrase = ReasonPhrase(statusCode);
    return phrase.empty() ? Format("HTTP {0}", statusCode) : Format("HTTP {0} {1}", statusCode, phrase);
}

} // namespace engine::net
