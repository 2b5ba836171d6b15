/*
 * Hands the user's id to Smartlook on each sign-in success once OnInjected has subscribed.
 */
#include "game/Analytics/SmartlookOrvellsInitializer.h"

#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "sdk/smartlook/ISmartlook.h"

namespace game {

void SmartlookOrvellsInitializer::OnInjected() {
    _signInSuccess = _auth.SignInSuccessEvent().Subscribe(
        [this](const void*, const std::string& name) { SignInSuccess(name); });
}

void SmartlookOrvellsInitializer::SignInSuccess(const std::string& /*name*/) {
    // The id comes from the authentication service, not from the event; a missing one becomes an
    // empty string.
    _smartlook.SetUserIdentifier(_auth.GetUserId().value_or(std::string()));
}

} // namespace game
