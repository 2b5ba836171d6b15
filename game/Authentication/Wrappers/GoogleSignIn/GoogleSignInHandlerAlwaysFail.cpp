/*
 * Refuses each Google sign-in with an already completed Failure, leaving the authentication
 * service untouched.
 */
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandlerAlwaysFail.h"

namespace game {

engine::Task<SignInResult> GoogleSignInHandlerAlwaysFail::SignIn(sdk::IFirebaseAuth& /*auth*/) {
    return engine::Task<SignInResult>::FromResult(SignInResult::Failure("Google Sign In not implemented"));
}

} // namespace game
