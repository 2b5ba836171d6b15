/*
 * Answers with an already completed Failure, without touching the authentication service or
 * showing any log-in.
 */
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandlerAlwaysFail.h"

namespace game {

engine::Task<SignInResult> AppleSignInHandlerAlwaysFail::SignIn(sdk::IFirebaseAuth& /*auth*/) {
    return engine::Task<SignInResult>::FromResult(SignInResult::Failure("Apple Sign is not implemented"));
}

} // namespace game
