#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpHeader {
    std::string Name;
    std::string Value;

    bool operator==(const HttpHeader&) const = default;
};

// True for a non-empty HTTP token (method or header name): letters, digits and !#$%&'*+-.^_`|~.
bool IsHttpToken(std::string_view text);

// The first header of that name (compared without regard to ASCII case), if any.
std::optional<std::string> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name);

// One HTTP exchange as the caller describes it. The transport sends exactly these headers, in this order,
// plus Content-Type when ContentType is set, and what the protocol itself needs (Host, Content-Length).
struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    std::vector<HttpHeader> Headers;
    // Raw bytes. A POST without a body sends an empty one.
    std::optional<std::string> Body;
    // Sent as the Content-Type header when set; otherwise a body goes without one. Set this rather than a
    // Content-Type entry in Headers.
    std::optional<std::string> ContentType;
    // A positive value limits the whole exchange to that many seconds; zero or less sets no limit.
    int TimeoutSeconds = 0;

    HttpRequest() = default;
    HttpRequest(std::string method, std::string url) : Method(std::move(method)), Url(std::move(url)) {}

    HttpRequest& AddHeader(std::string name, std::string value) {
        Headers.push_back({std::move(name), std::move(value)});
        return *this;
    }
    std::optional<std::string> FindHeader(std::string_view name) const {
        return net::FindHeader(Headers, name);
    }
};

// Why the request cannot go on the wire as it stands (a method or header name that is not a token, a line
// break or NUL in a header value or the content type), or empty when it can. Values are never quoted.
std::string DescribeMalformedRequest(const HttpRequest& request);

} // namespace engine::net
