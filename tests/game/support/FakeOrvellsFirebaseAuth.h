/*
 * Answers sign-in calls from fields that a test sets, without a network. UserId alone decides
 * whether someone is signed in: IsAuthenticated, GetUserEmail and GetAuthToken all look at it. The
 * sign-in methods return NextSignInResult and leave UserId as it is, so a test that wants a
 * signed-in user calls SignIn itself. The events are handed out but not raised here; a test can
 * raise them through the accessors.
 */
#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"

#include <memory>

namespace testsupport {

// A sign-in facade for tests of the facade's users: a settable user, id token and sign-in outcomes.
class FakeOrvellsFirebaseAuth : public game::IOrvellsFirebaseAuth {
public:
    std::optional<std::string> UserId;
    std::optional<std::string> Email;
    std::string Token;
    game::SignInResult NextSignInResult = game::SignInResult::Success();
    int SignOutCount = 0;
    int ResendCount = 0;
    // When set, GetAuthToken waits for it, then gives the token of whoever is signed in by then.
    std::shared_ptr<engine::TaskCompletionSource<void>> TokenGate;

    void SignIn(std::string userId, std::string token) {
        UserId = std::move(userId);
        Token = std::move(token);
    }

    engine::Task<void> Initialize() override { co_return; }
    bool IsAuthenticated() const override { return UserId.has_value(); }
    engine::Task<bool> CreateUserAccount(std::string, std::string) override { co_return true; }
    engine::Task<bool> ResendVerificationEmail(std::string, std::string) override {
        ++ResendCount;
        co_return true;
    }
    engine::Task<game::SignInResult> SignInWithEmail(std::string, std::string) override {
        co_return NextSignInResult;
    }
    engine::Task<game::SignInResult> SignInAnonymous() override { co_return NextSignInResult; }
    engine::Task<game::SignInResult> SignInWithGoogleAccount() override { co_return NextSignInResult; }
    engine::Task<game::SignInResult> SignInWithAppleAccount() override { co_return NextSignInResult; }
    engine::Task<game::SignInResult> SignInWithFacebookAccount() override { co_return NextSignInResult; }
    std::optional<std::string> GetUserEmail() const override {
        // A signed-in user without an Email gives an empty string; nullopt means that nobody is
        // signed in, even if Email is set.
        return UserId ? std::optional<std::string>(Email.value_or("")) : std::nullopt;
    }
    std::optional<std::string> GetUserId() const override { return UserId; }
    engine::Task<std::string> GetAuthToken() override {
        if (TokenGate) {
            const engine::Task<void> gate = TokenGate->GetTask();
            co_await gate;
        }
        // UserId and Token are read after the wait, so a SignOut while the gate is closed makes
        // the waiting call give an empty string.
        co_return UserId ? Token : std::string();
    }
    engine::Task<void> SignOut() override {
        ++SignOutCount;
        // Email is kept: GetUserEmail hides it while UserId is empty and gives it again after the
        // next SignIn.
        UserId.reset();
        Token.clear();
        co_return;
    }
    engine::Event<std::string>& SignInSuccessEvent() override { return _success; }
    engine::Event<std::string>& SignInFailEvent() override { return _fail; }
    engine::Event<engine::EmptyArgs>& StartupAuthAttemptedEvent() override { return _startup; }

private:
    engine::Event<std::string> _success;
    engine::Event<std::string> _fail;
    engine::Event<engine::EmptyArgs> _startup;
};

} // namespace testsupport
