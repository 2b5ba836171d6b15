/*
 * Reads the client's settings and judges them by their text alone, sending no request. Check
 * reports a missing value before an unusable one, so an empty key hides a bad address.
 */
#include "sdk/firebase/FirebaseAuthConfig.h"

#include "engine/config/Settings.h"

#include <string_view>

namespace sdk {
namespace {

bool IsUsableBase(std::string_view url) {
    std::string_view rest;
    bool secure = false;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
        secure = true;
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (end != std::string_view::npos && rest[end] != '/') {
        return false; // a base takes paths after it; no query or fragment
    }
    if (authority.empty() || authority.find_first_of(" @") != std::string_view::npos) {
        return false;
    }
    if (secure) {
        return true;
    }
    std::string_view host = authority;
    if (host.starts_with("[")) {
        // Brackets are kept, since the address has colons of its own: "[::1]:9099" gives "[::1]".
        // With no closing bracket, npos + 1 wraps to 0 and the empty host is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        // "localhost:9099" gives "localhost"; without a port, the whole text remains.
        host = host.substr(0, host.find(':'));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

FirebaseAuthConfig FirebaseAuthConfig::FromSettings(const engine::Settings& settings) {
    FirebaseAuthConfig config;
    config.ApiKey = settings.GetString("FirebaseApiKey");
    config.BaseUrl = settings.GetString("FirebaseAuthBaseUrl");
    config.SecureTokenBaseUrl = settings.GetString("FirebaseSecureTokenBaseUrl");
    return config;
}

DependencyStatus FirebaseAuthConfig::Check() const {
    if (ApiKey.empty() || BaseUrl.empty() || SecureTokenBaseUrl.empty()) {
        return DependencyStatus::UnavailableMissing;
    }
    if (!IsUsableBase(BaseUrl) || !IsUsableBase(SecureTokenBaseUrl)) {
        return DependencyStatus::UnavailableInvalid;
    }
    return DependencyStatus::Available;
}

} // namespace sdk
