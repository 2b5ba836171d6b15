/*
 * Declares the guest sign-in that calls the service directly, without a provider credential.
 */
#pragma once

#include "game/Authentication/Wrappers/AnonymousSignIn/IAnonymousSignInHandler.h"

namespace game {

class AnonymousSignInHandler final : public IAnonymousSignInHandler {
public:
    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;
};

} // namespace game
