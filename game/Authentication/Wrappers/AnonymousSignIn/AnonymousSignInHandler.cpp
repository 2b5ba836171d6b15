/*
 * Signs a guest in through the authentication service and converts cancellation and standard
 * exceptions into Failure results. The details go to the log, while the player sees a fixed text.
 */
#include "game/Authentication/Wrappers/AnonymousSignIn/AnonymousSignInHandler.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"

namespace game {

engine::Task<SignInResult> AnonymousSignInHandler::SignIn(sdk::IFirebaseAuth& auth) {
    std::optional<std::string> failure;
    try {
        co_await auth.SignInAnonymouslyAsync();
    } catch (const engine::OperationCanceledException&) {
        engine::Log::Error("SignInAnonymouslyAsync was canceled.");
        failure = "Sign in failed: process was canceled";
    } catch (const std::exception& error) {
        engine::Log::Error("SignInAnonymouslyAsync encountered an error: {0}",
                           engine::DescribeException(error));
        failure = "Sign in failed, please try again later!";
    }
    co_return failure ? SignInResult::Failure(*failure) : SignInResult::Success();
}

} // namespace game
