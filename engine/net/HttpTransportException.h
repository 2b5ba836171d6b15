#pragma once

#include <stdexcept>
#include <string>

namespace engine::net {

// The exchange ended without a response: name lookup, refused or broken connection, TLS failure, a stall,
// an address the transport refuses. what() is the error text.
class HttpTransportException : public std::runtime_error {
public:
    explicit HttpTransportException(const std::string& errorText) : std::runtime_error(errorText) {}
    std::string ErrorText() const { return what(); }
};

} // namespace engine::net
