/*
 * Signs the player in by two stages: the Google account first, then the authentication service
 * with a credential made from that account's ID token. SignIn awaits SignInToGoogleAccount, whose
 * pair holds a user or an error text, and turns each outcome into a SignInResult. A cancelled
 * Google sign-in is the exception: it passes through to the caller as a throw.
 */
#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandlerReal.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "game/Authentication/Common/CredentialSignIn.h"

namespace game {

// The flag makes later sign-ins skip this, so one handler configures the SDK object once.
void GoogleSignInHandlerReal::TrySetConfiguration() {
    if (_isConfigurationSet) {
        return;
    }
    sdk::GoogleSignInConfiguration configuration;
    configuration.RequestEmail = true;
    configuration.RequestIdToken = true;
    configuration.WebClientId = _webClientId;
    configuration.UseGameSignIn = false;
    configuration.EnableDebugLogging = true;
    _googleSignIn.SetConfiguration(std::move(configuration));
    _isConfigurationSet = true;
}

engine::Task<std::pair<std::optional<sdk::GoogleSignInUser>, std::string>>
GoogleSignInHandlerReal::SignInToGoogleAccount() {
    std::pair<std::optional<sdk::GoogleSignInUser>, std::string> outcome;
    try {
        auto user = co_await _googleSignIn.SignIn();
        if (user) {
            engine::Log::Info("Google sign-in succeeded.");
            outcome.first = std::move(user);
        } else {
            engine::Log::Info("Google sign-in returned no user.");
            outcome.second = "Sign in failed";
        }
    } catch (const engine::OperationCanceledException&) {
        // Cancellation travels on to the awaiting caller instead of becoming an error text that
        // SignIn would report as a failure.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("Google sign-in failed. \nException: {0}", engine::DescribeException(error));
        outcome.second = error.what();
    }
    co_return outcome;
}

engine::Task<SignInResult> GoogleSignInHandlerReal::SignIn(sdk::IFirebaseAuth& auth) {
    TrySetConfiguration();
    auto [user, error] = co_await SignInToGoogleAccount();
    if (!error.empty()) {
        co_return SignInResult::Failure(error);
    }
    // Still needed after the error check: an exception with an empty text leaves both halves of
    // the pair empty.
    if (!user) {
        co_return SignInResult::Failure("Sign in failed: no user returned");
    }
    if (user->IdToken.empty()) {
        co_return SignInResult::Failure("Sign in failed: empty token");
    }
    auto credential = sdk::Credential::Google(user->IdToken);
    auto texts = CredentialSignIn::ProviderTexts();
    auto failure = co_await CredentialSignIn::Run(auth, std::move(credential), std::move(texts));
    // Run's answer holds a text only on failure, so no value means success.
    co_return failure ? SignInResult::Failure(*failure) : SignInResult::Success();
}

} // namespace game
