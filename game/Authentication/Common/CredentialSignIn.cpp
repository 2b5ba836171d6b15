/*
 * Awaits the credential sign-in and turns each outcome into an optional text, so callers test one
 * value instead of catching exceptions.
 */
#include "game/Authentication/Common/CredentialSignIn.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"

namespace game {

const CredentialSignInTexts& CredentialSignIn::ProviderTexts() {
    static const CredentialSignInTexts texts{"Sign in failed: process was canceled",
                                             "Sign in failed, please try again later!",
                                             "Sign in failed: Firebase sign-in failed"};
    return texts;
}

// The credential and texts are taken by value and live in the coroutine across the wait; auth is a
// reference and must outlive the task.
engine::Task<std::optional<std::string>>
CredentialSignIn::Run(sdk::IFirebaseAuth& auth, sdk::Credential credential, CredentialSignInTexts texts) {
    std::optional<std::string> failure;
    try {
        auto user = co_await auth.SignInWithCredentialAsync(std::move(credential));
        // A call that completes without a user raises no exception, yet still counts as a failure.
        if (!user) {
            failure = texts.NoUser;
        }
    } catch (const engine::OperationCanceledException&) {
        engine::Log::Error("SignInWithCredentialAsync was canceled.");
        failure = texts.Canceled;
    } catch (const std::exception& error) {
        engine::Log::Error("SignInWithCredentialAsync encountered an error: {0}",
                           engine::DescribeException(error));
        failure = texts.Failed;
    }
    co_return failure;
}

} // namespace game
