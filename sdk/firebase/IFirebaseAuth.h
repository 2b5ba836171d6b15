#pragma once

#include "engine/async/Task.h"
#include "sdk/firebase/Credential.h"
#include "sdk/firebase/DependencyStatus.h"
#include "sdk/firebase/FirebaseUser.h"

#include <optional>
#include <string>

namespace sdk {

// The authentication service (Firebase Authentication). It keeps the signed-in user, across restarts of
// the game too. Operations that talk to the service resume on the frame loop; a refusal fails the task
// with FirebaseAuthException (an English message), a cancellation with engine::OperationCanceledException.
// A sign-in that succeeds makes its user the current user; a result without a user signs nobody in.
// Used from the frame-loop thread only.
class IFirebaseAuth {
public:
    virtual ~IFirebaseAuth() = default;

    // Whether the client can be used as configured.
    virtual engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    // The signed-in user, absent when signed out.
    virtual std::optional<FirebaseUser> CurrentUser() const = 0;

    virtual engine::Task<std::optional<FirebaseUser>>
    CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) = 0;
    virtual engine::Task<std::optional<FirebaseUser>>
    SignInWithEmailAndPasswordAsync(std::string email, std::string password) = 0;
    virtual engine::Task<std::optional<FirebaseUser>> SignInAnonymouslyAsync() = 0;
    virtual engine::Task<std::optional<FirebaseUser>> SignInWithCredentialAsync(Credential credential) = 0;

    // Sends the verification mail to the current user's address.
    virtual engine::Task<void> SendEmailVerificationAsync() = 0;
    virtual engine::Task<void> SendPasswordResetEmailAsync(std::string email) = 0;
    // Reads the current user from the service again (for example whether the address is now verified).
    virtual engine::Task<FirebaseUser> ReloadUserAsync() = 0;

    // The current user's ID token. Without forceRefresh a token that is still valid is returned as it is;
    // an expired one is refreshed first (one refresh at a time). Fails when nobody is signed in.
    virtual engine::Task<std::string> GetIdTokenAsync(bool forceRefresh) = 0;

    // Signs out at once and forgets the stored session.
    virtual void SignOut() = 0;
};

} // namespace sdk
