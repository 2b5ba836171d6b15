#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "game/Authentication/Wrappers/FacebookSignIn/IFacebookSignInHandler.h"
#include "sdk/facebook/IFacebookSdk.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game {

// Facebook Login with the read permissions "public_profile" and "email", then a sign-in to the
// authentication service with the SDK's access token (never logged).
class FacebookSignInHandlerReal : public IFacebookSignInHandler {
public:
    explicit FacebookSignInHandlerReal(sdk::IFacebookSdk& facebook) : _facebook(facebook) {}

    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;

private:
    using LoginOutcome = std::pair<std::optional<sdk::FacebookLoginResult>, std::string>;
    engine::Task<LoginOutcome> SignInToFacebookAccount();

    sdk::IFacebookSdk& _facebook;
    // The pending log-in; a new sign-in replaces it.
    std::shared_ptr<engine::TaskCompletionSource<std::optional<sdk::FacebookLoginResult>>> _completion;
};

} // namespace game
