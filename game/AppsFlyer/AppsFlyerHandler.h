#pragma once

#include "engine/events/Event.h"

#include <string>

namespace sdk {
class IAppsFlyer;
}

namespace game {

class IOrvellsFirebaseAuth;

// Gives the attribution service the user id and its login event at every successful sign-in (and at
// every start with a stored sign-in).
class AppsFlyerHandler {
public:
    static constexpr const char* LoginEvent = "af_login";

    AppsFlyerHandler(IOrvellsFirebaseAuth& auth, sdk::IAppsFlyer& appsFlyer)
        : _auth(auth), _appsFlyer(appsFlyer) {}
    AppsFlyerHandler(const AppsFlyerHandler&) = delete;
    AppsFlyerHandler& operator=(const AppsFlyerHandler&) = delete;

    // Subscribes to the sign-in successes.
    void OnInjected();

private:
    void SignInSuccess(const std::string& name);

    IOrvellsFirebaseAuth& _auth;
    sdk::IAppsFlyer& _appsFlyer;
    engine::Event<std::string>::ScopedConnection _signInSuccess;
};

} // namespace game
