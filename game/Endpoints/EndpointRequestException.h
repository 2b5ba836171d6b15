#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A backend call that the server answered with a status outside 2xx. Raised from the awaited call.
class EndpointRequestException : public std::runtime_error {
public:
    EndpointRequestException(std::string endpointLink, int statusCode, std::string errorText,
                             std::string body);

    const std::string& EndpointLink() const { return _endpointLink; }
    int StatusCode() const { return _statusCode; }
    // The status described, e.g. "HTTP 500 Internal Server Error".
    const std::string& ErrorText() const { return _errorText; }
    // The reply body as the server sent it.
    const std::string& Body() const { return _body; }

private:
    std::string _endpointLink;
    int _statusCode;
    std::string _errorText;
    std::string _body;
};

} // namespace game
