/*
 * Checks the parts of a request that become header text, and looks headers up by name.
 * DescribeMalformedRequest returns the first problem it meets, in the order method, headers,
 * content type; it does not look at the URL or the body.
 */
#include "engine/net/HttpRequest.h"

#include "engine/text/AsciiCase.h"

#include <algorithm>

namespace engine::net {

namespace {

bool IsSafeValue(std::string_view text) {
    // The length is given because a view made from the plain literal would end before the NUL and
    // not search for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

} // namespace

bool IsHttpToken(std::string_view text) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    // all_of is true for an empty range, so emptiness needs its own test.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               extra.find(c) != std::string_view::npos;
    });
}

std::optional<std::string> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    for (const auto& header : headers) {
        if (EqualsIgnoreCase(header.Name, name)) {
            return header.Value;
        }
    }
    return std::nullopt;
}

std::string DescribeMalformedRequest(const HttpRequest& request) {
    if (!IsHttpToken(request.Method)) {
        return "The HTTP method is not a valid token";
    }
    for (const auto& header : request.Headers) {
        if (!IsHttpToken(header.Name)) {
            return "An HTTP header name is not a valid token";
        }
        if (!IsSafeValue(header.Value)) {
            // The name has passed the token check by now, so quoting it cannot bring a line break
            // into the message.
            return "The value of the HTTP header " + header.Name + " holds a line break or NUL";
        }
    }
    if (request.ContentType && !IsSafeValue(*request.ContentType)) {
        return "The content type holds a line break or NUL";
    }
    return {};
}

} // namespace engine::net
