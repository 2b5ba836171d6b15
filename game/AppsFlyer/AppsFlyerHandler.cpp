/*
 * Reports sign-ins to AppsFlyer once OnInjected has subscribed.
 */
#include "game/AppsFlyer/AppsFlyerHandler.h"

#include "engine/log/Log.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "sdk/appsflyer/IAppsFlyer.h"

namespace game {

void AppsFlyerHandler::OnInjected() {
    _signInSuccess = _auth.SignInSuccessEvent().Subscribe(
        [this](const void*, const std::string& name) { SignInSuccess(name); });
}

void AppsFlyerHandler::SignInSuccess(const std::string& /*name*/) {
    const std::optional<std::string> userId = _auth.GetUserId();
    // Without an id neither the user id nor the login event is sent.
    if (!userId || userId->empty()) {
        engine::Log::Error("User ID is null or empty. Unable to set AppsFlyer User ID.");
        return;
    }
    // Set before the event goes out, so that the login is recorded with this user id.
    _appsFlyer.SetCustomerUserId(*userId);
    _appsFlyer.SendEvent(LoginEvent, {});
    engine::Log::Info("AppsFlyer User ID set to: {0}", *userId);
}

} // namespace game
