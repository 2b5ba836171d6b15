#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A call to the AI character service that did not end in a 2xx reply: a transport failure (status 0) or
// an HTTP error status. what() names the method, the address and the error text.
class AiServiceRequestException : public std::runtime_error {
public:
    AiServiceRequestException(const std::string& method, const std::string& url, int statusCode,
                              std::string errorText, std::string body);

    // The reply's HTTP status; 0 when no reply came.
    int StatusCode() const { return _statusCode; }
    const std::string& ErrorText() const { return _errorText; }
    // The reply body; empty when no reply came.
    const std::string& Body() const { return _body; }

private:
    int _statusCode;
    std::string _errorText;
    std::string _body;
};

} // namespace game
