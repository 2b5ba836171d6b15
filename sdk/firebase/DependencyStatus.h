#pragma once

#include <string_view>

namespace sdk {

// Whether the authentication client can be used as configured.
enum class DependencyStatus {
    Available = 0,
    // A setting it needs (API key, service address) is empty.
    UnavailableMissing = 1,
    // A service address it cannot use (not http(s), or plain http to a host other than loopback).
    UnavailableInvalid = 2,
};

std::string_view ToName(DependencyStatus status);

} // namespace sdk
