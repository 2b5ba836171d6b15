#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "game/Authentication/Wrappers/AppleSignIn/IAppleSignInHandler.h"
#include "sdk/apple/IAppleAuthManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// Sign in with Apple through the plug-in's authorisation manager, then a sign-in to the authentication
// service with the identity token, the raw nonce and the authorisation code. Not bound in this build.
class AppleSignInHandlerReal : public IAppleSignInHandler {
public:
    using RandomBlock = std::array<std::uint8_t, 16>;
    // The characters of a nonce, in order: digits, A to Z without W, a to z, "-", "." and "_".
    static constexpr std::string_view NonceAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    // The manager is pumped this often while a log-in is pending.
    static constexpr double UpdateIntervalSeconds = 0.125;

    explicit AppleSignInHandlerReal(sdk::IAppleAuthManager& appleAuthManager)
        : _appleAuthManager(appleAuthManager) {}

    engine::Task<SignInResult> SignIn(sdk::IFirebaseAuth& auth) override;

    // A nonce of `length` characters drawn from secure random bytes (bytes of 64 and above are skipped).
    // Throws std::invalid_argument "Expected nonce to have positive length" for a length below 1.
    static std::string GenerateRandomString(int length);
    static std::string GenerateRandomString(int length, const std::function<RandomBlock()>& randomBlock);
    // SHA-256 of the nonce's UTF-8 bytes in lower-case hexadecimal.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

    const std::string& AuthorizationErrorCode() const { return _authorizationErrorCode; }

private:
    engine::Task<std::optional<sdk::AppleIdCredential>> SignInToAppleAccount(std::string hashedNonce);
    engine::Task<void> UpdateLoop();

    sdk::IAppleAuthManager& _appleAuthManager;
    std::shared_ptr<engine::TaskCompletionSource<std::optional<sdk::AppleIdCredential>>> _completion;
    std::string _authorizationErrorCode;
    bool _inProgress = false;
};

} // namespace game
