#pragma once

#include "engine/async/Task.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace sdk {

struct GoogleSignInConfiguration {
    bool RequestEmail = false;
    bool RequestIdToken = false;
    std::string WebClientId;
    bool UseGameSignIn = false;
    bool EnableDebugLogging = false;
};

// The Google account a sign-in returned. IdToken is a secret: never log it.
struct GoogleSignInUser {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string IdToken;
};

// A Google Sign-In failure; what() is the provider's own message.
class GoogleSignInException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Google Sign-In (a phone SDK). SignIn ends with the chosen account, or with none; a failure faults the
// task (GoogleSignInException for the provider's own errors). Results resume on the frame loop.
class IGoogleSignIn {
public:
    virtual ~IGoogleSignIn() = default;
    virtual void SetConfiguration(GoogleSignInConfiguration configuration) = 0;
    virtual engine::Task<std::optional<GoogleSignInUser>> SignIn() = 0;
};

} // namespace sdk
