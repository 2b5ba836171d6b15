#pragma once

#include "sdk/firebase/FirebaseAuthConfig.h"
#include "sdk/firebase/IFirebaseAuth.h"

#include <memory>

namespace engine {
class IPreferences;
namespace net {
class IHttpClient;
}
} // namespace engine

namespace sdk {

// IFirebaseAuth over the service's public REST API (account operations and the secure-token endpoint).
// - Every sign-in reads the user's record afterwards, so CurrentUser() tells whether the address is
//   verified.
// - The session survives a restart: the refresh token and the user's record are kept in the preference
//   store (an owner-only file) and read back when the client is made; sign-out deletes them. The ID token
//   stays in memory; after a restart the first GetIdTokenAsync refreshes it.
// - An ID token is refreshed when less than five minutes of it remain (by the frame loop's wall clock),
//   one refresh at a time: callers that ask meanwhile share it. A refresh the service refuses because the
//   session has ended (revoked, expired, deleted or disabled user) signs out.
// - Tokens, passwords and credentials are never logged and never appear in exception texts.
class FirebaseAuthRestClient final : public IFirebaseAuth {
public:
    // Preference keys of the stored session.
    static constexpr const char* RefreshTokenKey = "FirebaseAuth.RefreshToken";
    static constexpr const char* UserIdKey = "FirebaseAuth.UserId";
    static constexpr const char* EmailKey = "FirebaseAuth.Email";
    static constexpr const char* EmailVerifiedKey = "FirebaseAuth.EmailVerified";
    static constexpr const char* AnonymousKey = "FirebaseAuth.Anonymous";
    static constexpr const char* ProviderIdKey = "FirebaseAuth.ProviderId";
    // An ID token with less than this many seconds left is refreshed before use.
    static constexpr double RefreshMarginSeconds = 300;
    // Limit of one exchange with the service.
    static constexpr int RequestTimeoutSeconds = 30;

    FirebaseAuthRestClient(FirebaseAuthConfig config, std::shared_ptr<engine::net::IHttpClient> http,
                           std::shared_ptr<engine::IPreferences> preferences);
    ~FirebaseAuthRestClient() override;
    FirebaseAuthRestClient(const FirebaseAuthRestClient&) = delete;
    FirebaseAuthRestClient& operator=(const FirebaseAuthRestClient&) = delete;

    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::optional<FirebaseUser> CurrentUser() const override;
    engine::Task<std::optional<FirebaseUser>>
    CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) override;
    engine::Task<std::optional<FirebaseUser>> SignInWithEmailAndPasswordAsync(std::string email,
                                                                              std::string password) override;
    engine::Task<std::optional<FirebaseUser>> SignInAnonymouslyAsync() override;
    engine::Task<std::optional<FirebaseUser>> SignInWithCredentialAsync(Credential credential) override;
    engine::Task<void> SendEmailVerificationAsync() override;
    engine::Task<void> SendPasswordResetEmailAsync(std::string email) override;
    engine::Task<FirebaseUser> ReloadUserAsync() override;
    engine::Task<std::string> GetIdTokenAsync(bool forceRefresh) override;
    void SignOut() override;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace sdk
