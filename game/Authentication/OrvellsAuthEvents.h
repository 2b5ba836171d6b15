#pragma once

#include <string_view>

namespace game {

// Sign-in event names; the enumerator's name travels with the sign-in events as text.
enum class OrvellsAuthEvents {
    GuestLoginClicked = 0,
    GuestLoginSuccessful = 1,
    GuestLoginFailed = 2,
    EmailLoginClicked = 3,
    EmailLoginSuccessful = 4,
    EmailLoginFailed = 5,
    GoogleLoginClicked = 6,
    GoogleLoginSuccessful = 7,
    GoogleLoginFailed = 8,
    FacebookLoginClicked = 9,
    FacebookLoginSuccessful = 10,
    FacebookLoginFailed = 11,
    AppleLoginClicked = 12,
    AppleLoginSuccessful = 13,
    AppleLoginFailed = 14,
};

std::string_view ToName(OrvellsAuthEvents value);

} // namespace game
