#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace sdk {

// A request the authentication service refused, or could not be reached for. what() is an English
// sentence fit to show the player; ErrorCode() is the service's code ("EMAIL_EXISTS", ...) or one of the
// client's own: "NETWORK_REQUEST_FAILED", "INVALID_RESPONSE", "NO_SIGNED_IN_USER", "UNKNOWN".
class FirebaseAuthException : public std::runtime_error {
public:
    FirebaseAuthException(std::string errorCode, const std::string& message)
        : std::runtime_error(message), _errorCode(std::move(errorCode)) {}

    // The exception for a code, with the code's sentence.
    static FirebaseAuthException FromCode(std::string_view errorCode);

    const std::string& ErrorCode() const { return _errorCode; }

private:
    std::string _errorCode;
};

// The English sentence for an error code of the service (or of the client); a generic sentence naming the
// code for one it does not know.
std::string DescribeAuthError(std::string_view errorCode);

// Whether the code means the stored session can never be used again (the user must sign in anew).
bool IsSessionEndedError(std::string_view errorCode);

} // namespace sdk
