#pragma once

#include "engine/async/Task.h"
#include "game/Authentication/SignInResult.h"
#include "sdk/firebase/IFirebaseAuth.h"

namespace game {

// Sign-in through Facebook Login. Expected failures come back as a Failure result, never as an exception.
class IFacebookSignInHandler {
public:
    virtual ~IFacebookSignInHandler() = default;
    virtual engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) = 0;
};

} // namespace game
