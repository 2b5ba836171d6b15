#pragma once

#include "engine/async/Task.h"
#include "game/Authentication/SignInResult.h"
#include "sdk/firebase/IFirebaseAuth.h"

namespace game {

// Guest sign-in. Expected failures come back as a Failure result, never as an exception.
class IAnonymousSignInHandler {
public:
    virtual ~IAnonymousSignInHandler() = default;
    virtual engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) = 0;
};

} // namespace game
