/*
 * Turns each sign-in event value into the text of its enumerator, which is the form the sign-in
 * events carry. Renaming an enumerator without its literal here leaves listeners with the old
 * text.
 */
#include "game/Authentication/OrvellsAuthEvents.h"

namespace game {

// The returned view points at a string literal, so it stays valid for the whole run. The switch
// has no default label, which lets a compiler with switch warnings point out an enumerator that
// lacks a case.
std::string_view ToName(OrvellsAuthEvents value) {
    switch (value) {
    case OrvellsAuthEvents::GuestLoginClicked:
        return "GuestLoginClicked";
    case OrvellsAuthEvents::GuestLoginSuccessful:
        return "GuestLoginSuccessful";
    case OrvellsAuthEvents::GuestLoginFailed:
        return "GuestLoginFailed";
    case OrvellsAuthEvents::EmailLoginClicked:
        return "EmailLoginClicked";
    case OrvellsAuthEvents::EmailLoginSuccessful:
        return "EmailLoginSuccessful";
    case OrvellsAuthEvents::EmailLoginFailed:
        return "EmailLoginFailed";
    case OrvellsAuthEvents::GoogleLoginClicked:
        return "GoogleLoginClicked";
    case OrvellsAuthEvents::GoogleLoginSuccessful:
        return "GoogleLoginSuccessful";
    case OrvellsAuthEvents::GoogleLoginFailed:
        return "GoogleLoginFailed";
    case OrvellsAuthEvents::FacebookLoginClicked:
        return "FacebookLoginClicked";
    case OrvellsAuthEvents::FacebookLoginSuccessful:
        return "FacebookLoginSuccessful";
    case OrvellsAuthEvents::FacebookLoginFailed:
        return "FacebookLoginFailed";
    case OrvellsAuthEvents::AppleLoginClicked:
        return "AppleLoginClicked";
    case OrvellsAuthEvents::AppleLoginSuccessful:
        return "AppleLoginSuccessful";
    case OrvellsAuthEvents::AppleLoginFailed:
        return "AppleLoginFailed";
    }
    // Reached only for a value outside the enumerators, such as a cast integer; the result is then
    // an empty view.
    return {};
}

} // namespace game
