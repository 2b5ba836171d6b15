#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "sdk/firebase/IFirebaseAuth.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace sdk {

enum class FakeAuthCall {
    CreateUser,
    SignInWithEmail,
    SignInAnonymously,
    SignInWithCredential,
    SendEmailVerification,
    SendPasswordReset,
    ReloadUser,
    GetIdToken,
};

// An in-process authentication service for tests: e-mail accounts in memory, a current user, and a script
// for the next call of each kind. Like the real client, every operation ends in the next frame (step the
// loop), or when a hold is released. Refusals use the service's error codes and sentences
// (FirebaseAuthException::FromCode). Every call is listed in Calls(), in order.
class FakeFirebaseAuth final : public IFirebaseAuth {
public:
    struct Account {
        std::string UserId;
        std::string Password;
        bool IsEmailVerified = false;
    };

    DependencyStatus Status = DependencyStatus::Available;
    // The user that a credential sign-in signs in (its ProviderId is taken from the credential).
    FirebaseUser CredentialUser{"social-user", std::nullopt, false, false, {}};

    void AddAccount(const std::string& email, const std::string& password, bool verified);
    void SetEmailVerified(const std::string& email, bool verified);
    const Account* FindAccount(const std::string& email) const;
    // A session as restored at start-up.
    void SetCurrentUser(FirebaseUser user) { _current = std::move(user); }
    static std::string IdTokenFor(const std::string& userId) { return "id-token-" + userId; }

    // The next call of that kind fails with this exception.
    void FailNext(FakeAuthCall call, std::exception_ptr error);
    // The next call of that kind is cancelled (engine::OperationCanceledException).
    void CancelNext(FakeAuthCall call);
    // The next sign-in of that kind completes without a user and signs nobody in.
    void ReturnNoUserNext(FakeAuthCall call);
    // The next call of that kind waits until the returned source is completed (then goes on as scripted).
    engine::TaskCompletionSource<void> HoldNext(FakeAuthCall call);

    const std::vector<std::string>& Calls() const { return _calls; }
    const std::vector<std::string>& VerificationMailsSent() const { return _verificationMails; }
    const std::vector<std::string>& PasswordResetMailsSent() const { return _passwordResetMails; }
    const std::vector<Credential>& CredentialsReceived() const { return _credentials; }
    int SignOutCount() const { return _signOutCount; }

    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    std::optional<FirebaseUser> CurrentUser() const override { return _current; }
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

private:
    struct Script {
        std::exception_ptr Error;
        bool NoUser = false;
        std::optional<engine::TaskCompletionSource<void>> Hold;
    };
    Script Take(FakeAuthCall call);
    // Waits like the service would, then throws what the script says.
    static engine::Task<void> Run(Script script);
    FirebaseUser UserFor(const std::string& email, const Account& account) const;

    std::map<std::string, Account> _accounts;
    std::optional<FirebaseUser> _current;
    std::map<FakeAuthCall, Script> _scripts;
    std::vector<std::string> _calls;
    std::vector<std::string> _verificationMails;
    std::vector<std::string> _passwordResetMails;
    std::vector<Credential> _credentials;
    int _nextUser = 1;
    int _signOutCount = 0;
};

} // namespace sdk
