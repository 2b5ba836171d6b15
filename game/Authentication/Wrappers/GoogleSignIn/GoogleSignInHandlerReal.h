#pragma once

#include "game/Authentication/Wrappers/GoogleSignIn/IGoogleSignInHandler.h"
#include "sdk/google/IGoogleSignIn.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// Google Sign-In, then a sign-in to the authentication service with the account's ID token.
class GoogleSignInHandlerReal : public IGoogleSignInHandler {
public:
    static constexpr const char* WebClientIdSetting = "GoogleWebClientId";

    // webClientId: the setting WebClientIdSetting.
    GoogleSignInHandlerReal(sdk::IGoogleSignIn& googleSignIn, std::string webClientId)
        : _googleSignIn(googleSignIn), _webClientId(std::move(webClientId)) {}

    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;

private:
    void TrySetConfiguration();
    // The account, or the error text to show.
    engine::Task<std::pair<std::optional<sdk::GoogleSignInUser>, std::string>> SignInToGoogleAccount();

    sdk::IGoogleSignIn& _googleSignIn;
    std::string _webClientId;
    bool _isConfigurationSet = false;
};

} // namespace game
