#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/Authentication/SignInResult.h"

#include <optional>
#include <string>

namespace game {

// The single door to the user's identity.
class IOrvellsFirebaseAuth {
public:
    virtual ~IOrvellsFirebaseAuth() = default;

    // Start-up sign-in check: runs the post-authentication step when a user is already signed in.
    virtual engine::Task<void> Initialize() = 0;
    virtual bool IsAuthenticated() const = 0;
    // Creates an e-mail account, sends the verification mail and signs out again. False when the service
    // made no user; a refusal (address in use, weak password, no connection) faults the task.
    virtual engine::Task<bool> CreateUserAccount(std::string email, std::string password) = 0;
    // Signs in with the address and password, sends the verification mail again when the address is not
    // verified yet, and signs out. True when a mail was sent, false when the address is already verified;
    // a refusal (wrong password, no connection) faults the task. Raises no event.
    virtual engine::Task<bool> ResendVerificationEmail(std::string email, std::string password) = 0;
    virtual engine::Task<SignInResult> SignInWithEmail(std::string email, std::string password) = 0;
    virtual engine::Task<SignInResult> SignInAnonymous() = 0;
    virtual engine::Task<SignInResult> SignInWithGoogleAccount() = 0;
    virtual engine::Task<SignInResult> SignInWithAppleAccount() = 0;
    virtual engine::Task<SignInResult> SignInWithFacebookAccount() = 0;
    // Absent when signed out; "" for a signed-in user without an address.
    virtual std::optional<std::string> GetUserEmail() const = 0;
    virtual std::optional<std::string> GetUserId() const = 0;
    // The ID token without a forced refresh, or "" when signed out.
    virtual engine::Task<std::string> GetAuthToken() = 0;
    virtual engine::Task<void> SignOut() = 0;

    // Argument: the sign-in name (the Successful name of OrvellsAuthEvents, "" for a restored sign-in).
    virtual engine::Event<std::string>& SignInSuccessEvent() = 0;
    // Argument: the Failed name of OrvellsAuthEvents.
    virtual engine::Event<std::string>& SignInFailEvent() = 0;
    virtual engine::Event<engine::EmptyArgs>& StartupAuthAttemptedEvent() = 0;
};

} // namespace game
