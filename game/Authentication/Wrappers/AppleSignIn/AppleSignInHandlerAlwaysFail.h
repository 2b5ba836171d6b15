#pragma once

#include "game/Authentication/Wrappers/AppleSignIn/IAppleSignInHandler.h"

namespace game {

// A Sign in with Apple that always refuses.
class AppleSignInHandlerAlwaysFail : public IAppleSignInHandler {
public:
    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;
};

} // namespace game
