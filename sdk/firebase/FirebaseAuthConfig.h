#pragma once

#include "sdk/firebase/DependencyStatus.h"

#include <string>

namespace engine {
class Settings;
}

namespace sdk {

// Where the authentication client sends its requests. The same client talks to the real service
// ("https://identitytoolkit.googleapis.com", "https://securetoken.googleapis.com") or to the emulator on
// loopback ("http://127.0.0.1:9099/identitytoolkit.googleapis.com", ".../securetoken.googleapis.com").
struct FirebaseAuthConfig {
    std::string ApiKey;
    // Base of the account operations: "<base>/v1/accounts:signUp", ...
    std::string BaseUrl;
    // Base of the token refresh: "<base>/v1/token".
    std::string SecureTokenBaseUrl;

    // From the settings "FirebaseApiKey", "FirebaseAuthBaseUrl" and "FirebaseSecureTokenBaseUrl".
    static FirebaseAuthConfig FromSettings(const engine::Settings& settings);

    // Available when the key and both addresses are set and usable (https, or plain http to loopback).
    DependencyStatus Check() const;
};

} // namespace sdk
