/*
 * Runs the Facebook log-in, then signs in to the authentication service with the resulting access
 * token. SignInToFacebookAccount turns the SDK's callback into an awaitable result, and SignIn
 * rules out error, missing result, cancellation and missing token in that order before it contacts
 * the service.
 */
#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandlerReal.h"

#include "engine/log/Log.h"
#include "game/Authentication/Common/CredentialSignIn.h"

namespace game {

engine::Task<FacebookSignInHandlerReal::LoginOutcome> FacebookSignInHandlerReal::SignInToFacebookAccount() {
    _completion = std::make_shared<engine::TaskCompletionSource<std::optional<sdk::FacebookLoginResult>>>();
    // The callback keeps this copy alive, so a later sign-in that replaces the member does not
    // take the completion away from it.
    auto completion = _completion;
    _facebook.LogInWithReadPermissions({"public_profile", "email"},
                                       [completion](std::optional<sdk::FacebookLoginResult> result) {
                                           completion->TrySetResult(std::move(result));
                                       });
    auto result = co_await completion->GetTask();
    // The error is copied out before the result is moved into the pair. A missing result gives an
    // empty error, which SignIn then recognises by the empty optional.
    std::string error = result ? result->Error : std::string();
    co_return LoginOutcome{std::move(result), std::move(error)};
}

engine::Task<SignInResult> FacebookSignInHandlerReal::SignIn(sdk::IFirebaseAuth& auth) {
    auto [result, error] = co_await SignInToFacebookAccount();
    // The SDK's own error text becomes the reason shown to the player.
    if (!error.empty()) {
        co_return SignInResult::Failure(error);
    }
    if (!result) {
        co_return SignInResult::Failure("Sign in failed: no user returned");
    }
    if (result->Cancelled) {
        co_return SignInResult::Failure("Sign in process canceled");
    }
    // The token is read from the SDK's current state, while the result must also carry one; if
    // either is missing or the string is empty, the sign-in stops here.
    auto token = _facebook.CurrentAccessToken();
    if (!result->AccessToken || !token || token->TokenString.empty()) {
        engine::Log::Error("Facebook login failed {0}", error);
        co_return SignInResult::Failure("Sign in failed: empty token.");
    }
    auto credential = sdk::Credential::Facebook(token->TokenString);
    auto texts = CredentialSignIn::ProviderTexts();
    // Returns a text only on failure, so an empty optional means that the service accepted the
    // credential.
    auto failure = co_await CredentialSignIn::Run(auth, std::move(credential), std::move(texts));
    co_return failure ? SignInResult::Failure(*failure) : SignInResult::Success();
}

} // namespace game
