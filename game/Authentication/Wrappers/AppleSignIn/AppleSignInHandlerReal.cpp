/*
 * Obtains an Apple credential and exchanges it for a session with the authentication service.
 * SignIn makes a raw nonce and its hash, then SignInToAppleAccount starts the log-in with the hash
 * and waits while UpdateLoop pumps the manager. The manager's callbacks complete that wait, and
 * the raw nonce then goes to the service along with the identity token.
 */
#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandlerReal.h"

#include "engine/async/Delay.h"
#include "game/Authentication/Common/CredentialSignIn.h"
#include "sdk/crypto/Crypto.h"

#include <algorithm>
#include <stdexcept>

namespace game {

// Supplies the other overload with fresh blocks of 16 secure random bytes.
std::string AppleSignInHandlerReal::GenerateRandomString(int length) {
    return GenerateRandomString(length, [] {
        RandomBlock block{};
        const auto bytes = sdk::SecureRandomBytes(block.size());
        std::copy(bytes.begin(), bytes.end(), block.begin());
        return block;
    });
}

// Takes the byte source as a parameter, so a fixed sequence gives a predictable nonce. The source
// must keep yielding some bytes below 64, or the loop does not end.
std::string AppleSignInHandlerReal::GenerateRandomString(int length,
                                                         const std::function<RandomBlock()>& randomBlock) {
    // Checked before the casts below, where a negative length would become a huge unsigned size.
    if (length < 1) {
        throw std::invalid_argument("Expected nonce to have positive length");
    }
    std::string result;
    result.reserve(static_cast<std::size_t>(length));
    while (result.size() < static_cast<std::size_t>(length)) {
        for (std::uint8_t byte : randomBlock()) {
            if (result.size() == static_cast<std::size_t>(length)) {
                break;
            }
            // The alphabet has 64 characters, so byte 10 gives "A", byte 63 gives "_" and byte 64
            // is skipped. With uniform bytes each character is equally likely and about a quarter
            // of the bytes are used: some 4 characters per block, or 8 blocks for a 32-character
            // nonce.
            if (byte < NonceAlphabet.size()) {
                result.push_back(NonceAlphabet[byte]);
            }
        }
    }
    return result;
}

std::string AppleSignInHandlerReal::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return sdk::Sha256Hex(rawNonce);
}

// The flag is tested before each delay, so one more Update can follow after the log-in has
// finished.
engine::Task<void> AppleSignInHandlerReal::UpdateLoop() {
    while (_inProgress) {
        co_await engine::Delay(UpdateIntervalSeconds);
        _appleAuthManager.Update();
    }
}

engine::Task<std::optional<sdk::AppleIdCredential>>
AppleSignInHandlerReal::SignInToAppleAccount(std::string hashedNonce) {
    _completion = std::make_shared<engine::TaskCompletionSource<std::optional<sdk::AppleIdCredential>>>();
    // The callbacks hold this local copy, so they complete their own log-in even if the member has
    // since been replaced.
    auto completion = _completion;
    // Must be set before UpdateLoop starts, as the loop ends at once when it finds the flag false.
    _inProgress = true;
    UpdateLoop().Forget();
    sdk::AppleLoginArgs args;
    args.Options = sdk::AppleLoginIncludeFullName | sdk::AppleLoginIncludeEmail;
    args.Nonce = std::move(hashedNonce);
    _appleAuthManager.LoginWithAppleId(
        std::move(args),
        [completion](std::optional<sdk::AppleIdCredential> credential) {
            completion->TrySetResult(std::move(credential));
        },
        [this, completion](sdk::AppleAuthorizationErrorCode code) {
            _authorizationErrorCode = std::string(sdk::ToName(code));
            completion->TrySetResult(std::optional<sdk::AppleIdCredential>());
        });
    auto credential = co_await completion->GetTask();
    _inProgress = false;
    co_return credential;
}

engine::Task<SignInResult> AppleSignInHandlerReal::SignIn(sdk::IFirebaseAuth& auth) {
    // Apple receives the hash and puts it in the identity token; Firebase receives the raw nonce,
    // hashes it and compares. Exchanging the two would make that check fail.
    const auto rawNonce = GenerateRandomString(32);
    const auto hashedNonce = GenerateSHA256NonceFromRawNonce(rawNonce);
    auto credential = co_await SignInToAppleAccount(hashedNonce);
    if (!credential) {
        co_return SignInResult::Failure("Apple Sign in failed: no user returned");
    }
    // The token and the code arrive as bytes and are copied unchanged into strings.
    std::string identityToken(credential->IdentityToken.begin(), credential->IdentityToken.end());
    std::string authorizationCode(credential->AuthorizationCode.begin(), credential->AuthorizationCode.end());
    if (identityToken.empty()) {
        co_return SignInResult::Failure("Apple Sign in failed: empty token");
    }
    auto appleCredential = sdk::Credential::OAuth(sdk::Credential::AppleProviderId, std::move(identityToken),
                                                  rawNonce, std::move(authorizationCode));
    CredentialSignInTexts texts{"Apple Sign in failed: process was canceled",
                                "Apple Sign in failed, please try again later!",
                                "Sign in failed: Firebase sign-in returned null result"};
    // (Arguments are built first: temporaries inside a co_await expression are not safe with this compiler.)
    auto failure = co_await CredentialSignIn::Run(auth, std::move(appleCredential), std::move(texts));
    // Run gives back a failure text, so an empty optional means success.
    co_return failure ? SignInResult::Failure(*failure) : SignInResult::Success();
}

} // namespace game
