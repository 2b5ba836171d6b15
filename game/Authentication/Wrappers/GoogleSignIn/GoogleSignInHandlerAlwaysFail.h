#pragma once

#include "game/Authentication/Wrappers/GoogleSignIn/IGoogleSignInHandler.h"

namespace game {

// A Google sign-in that always refuses.
class GoogleSignInHandlerAlwaysFail : public IGoogleSignInHandler {
public:
    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;
};

} // namespace game
