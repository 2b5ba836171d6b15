#pragma once

#include <optional>
#include <string>

namespace sdk {

// The signed-in user of the authentication service, as last read from the service.
struct FirebaseUser {
    std::string UserId;
    // Absent for a user without an address (anonymous, or a provider that gave none).
    std::optional<std::string> Email;
    bool IsEmailVerified = false;
    bool IsAnonymous = false;
    // "password", "anonymous", "google.com", "facebook.com", "apple.com", ...
    std::string ProviderId;

    bool operator==(const FirebaseUser&) const = default;
};

} // namespace sdk
