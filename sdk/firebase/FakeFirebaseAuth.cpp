/*
 * Simulates an authentication service whose state is a map of accounts, one current user and one
 * pending script per kind of call. A scriptable operation records itself, removes its script with
 * Take, waits in Run, and only then looks at accounts or the current user. Changes made during a
 * hold therefore count in the outcome. A scripted error comes before a scripted missing user, and
 * both come before the ordinary checks. Scripts have to be set before the call they are meant for.
 */
#include "sdk/firebase/FakeFirebaseAuth.h"

#include "engine/async/Delay.h"
#include "sdk/firebase/FirebaseAuthException.h"

namespace sdk {

void FakeFirebaseAuth::AddAccount(const std::string& email, const std::string& password, bool verified) {
    // Adding an address again replaces the account and gives it a new user id.
    _accounts[email] = Account{"user-" + std::to_string(_nextUser++), password, verified};
}

void FakeFirebaseAuth::SetEmailVerified(const std::string& email, bool verified) {
    // An unknown address throws std::out_of_range instead of creating an account.
    _accounts.at(email).IsEmailVerified = verified;
}

const FakeFirebaseAuth::Account* FakeFirebaseAuth::FindAccount(const std::string& email) const {
    auto it = _accounts.find(email);
    // Points into the map, whose nodes do not move, so adding other accounts leaves it valid;
    // replacing this one changes what it shows.
    return it == _accounts.end() ? nullptr : &it->second;
}

void FakeFirebaseAuth::FailNext(FakeAuthCall call, std::exception_ptr error) {
    // Error, missing user and hold share one script per kind, so they can be combined: HoldNext
    // followed by FailNext waits first and then fails. A second FailNext before the call replaces
    // the first error.
    _scripts[call].Error = std::move(error);
}

void FakeFirebaseAuth::CancelNext(FakeAuthCall call) {
    FailNext(call, std::make_exception_ptr(engine::OperationCanceledException()));
}

void FakeFirebaseAuth::ReturnNoUserNext(FakeAuthCall call) {
    // Read only by account creation and the three sign-ins; other kinds use up the script without
    // looking at this flag.
    _scripts[call].NoUser = true;
}

engine::TaskCompletionSource<void> FakeFirebaseAuth::HoldNext(FakeAuthCall call) {
    engine::TaskCompletionSource<void> hold;
    _scripts[call].Hold = hold;
    return hold;
}

// Erasing the script makes it apply to one call only. Callers take it before their first wait, so
// a second call of the same kind started meanwhile does not get it.
FakeFirebaseAuth::Script FakeFirebaseAuth::Take(FakeAuthCall call) {
    auto it = _scripts.find(call);
    if (it == _scripts.end()) {
        return {};
    }
    auto script = std::move(it->second);
    _scripts.erase(it);
    return script;
}

// The script is taken by value because the coroutine needs it after resuming, when a caller's
// temporary could be gone.
engine::Task<void> FakeFirebaseAuth::Run(Script script) {
    if (script.Hold) {
        // The hold replaces the one-frame wait rather than adding to it.
        co_await script.Hold->GetTask();
    } else {
        co_await engine::NextFrame();
    }
    if (script.Error) {
        std::rethrow_exception(script.Error);
    }
}

FirebaseUser FakeFirebaseAuth::UserFor(const std::string& email, const Account& account) const {
    return FirebaseUser{account.UserId, email, account.IsEmailVerified, false, "password"};
}

engine::Task<DependencyStatus> FakeFirebaseAuth::CheckAndFixDependenciesAsync() {
    _calls.push_back("CheckAndFixDependencies");
    co_await engine::NextFrame();
    co_return Status;
}

engine::Task<std::optional<FirebaseUser>>
FakeFirebaseAuth::CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) {
    _calls.push_back("CreateUser " + email);
    auto script = Take(FakeAuthCall::CreateUser);
    // Read before the script is moved into Run.
    const bool noUser = script.NoUser;
    co_await Run(std::move(script));
    if (noUser) {
        co_return std::nullopt;
    }
    if (_accounts.contains(email)) {
        throw FirebaseAuthException::FromCode("EMAIL_EXISTS");
    }
    // Five characters are refused and six accepted. The duplicate check comes first, so a taken
    // address with a short password reports EMAIL_EXISTS.
    if (password.size() < 6) {
        throw FirebaseAuthException::FromCode("WEAK_PASSWORD");
    }
    AddAccount(email, password, false);
    // Creating an account also signs it in, still unverified.
    _current = UserFor(email, _accounts.at(email));
    co_return _current;
}

engine::Task<std::optional<FirebaseUser>>
FakeFirebaseAuth::SignInWithEmailAndPasswordAsync(std::string email, std::string password) {
    _calls.push_back("SignInWithEmail " + email);
    auto script = Take(FakeAuthCall::SignInWithEmail);
    const bool noUser = script.NoUser;
    co_await Run(std::move(script));
    if (noUser) {
        co_return std::nullopt;
    }
    const Account* account = FindAccount(email);
    if (!account) {
        throw FirebaseAuthException::FromCode("EMAIL_NOT_FOUND");
    }
    if (account->Password != password) {
        throw FirebaseAuthException::FromCode("INVALID_PASSWORD");
    }
    // Refusals throw before this point, so a failed sign-in keeps the previous user.
    _current = UserFor(email, *account);
    co_return _current;
}

engine::Task<std::optional<FirebaseUser>> FakeFirebaseAuth::SignInAnonymouslyAsync() {
    _calls.push_back("SignInAnonymously");
    auto script = Take(FakeAuthCall::SignInAnonymously);
    const bool noUser = script.NoUser;
    co_await Run(std::move(script));
    if (noUser) {
        co_return std::nullopt;
    }
    // Shares its counter with AddAccount: after "user-1" the next anonymous id is "anonymous-2".
    // Nothing is added to the accounts, and each call makes a new user.
    _current =
        FirebaseUser{"anonymous-" + std::to_string(_nextUser++), std::nullopt, false, true, "anonymous"};
    co_return _current;
}

engine::Task<std::optional<FirebaseUser>> FakeFirebaseAuth::SignInWithCredentialAsync(Credential credential) {
    _calls.push_back("SignInWithCredential " + credential.ProviderId);
    _credentials.push_back(credential);
    auto script = Take(FakeAuthCall::SignInWithCredential);
    const bool noUser = script.NoUser;
    co_await Run(std::move(script));
    if (noUser) {
        co_return std::nullopt;
    }
    // Copied after the wait, so CredentialUser may still be changed during a hold. Only the
    // provider id comes from the credential; its tokens are recorded but not checked.
    _current = CredentialUser;
    _current->ProviderId = credential.ProviderId;
    co_return _current;
}

engine::Task<void> FakeFirebaseAuth::SendEmailVerificationAsync() {
    _calls.push_back("SendEmailVerification");
    auto script = Take(FakeAuthCall::SendEmailVerification);
    co_await Run(std::move(script));
    // Tested after the wait, so a SignOut during a hold ends in this error.
    if (!_current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    _verificationMails.push_back(_current->Email.value_or(""));
}

engine::Task<void> FakeFirebaseAuth::SendPasswordResetEmailAsync(std::string email) {
    _calls.push_back("SendPasswordReset " + email);
    auto script = Take(FakeAuthCall::SendPasswordReset);
    co_await Run(std::move(script));
    if (!_accounts.contains(email)) {
        throw FirebaseAuthException::FromCode("EMAIL_NOT_FOUND");
    }
    _passwordResetMails.push_back(email);
}

engine::Task<FirebaseUser> FakeFirebaseAuth::ReloadUserAsync() {
    _calls.push_back("ReloadUser");
    auto script = Take(FakeAuthCall::ReloadUser);
    co_await Run(std::move(script));
    if (!_current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    if (_current->Email) {
        // The current user is a copy, so SetEmailVerified does not show in it until a reload or a
        // new sign-in. Users without an address or a matching account come back unchanged.
        if (const Account* account = FindAccount(*_current->Email)) {
            _current->IsEmailVerified = account->IsEmailVerified;
        }
    }
    co_return *_current;
}

engine::Task<std::string> FakeFirebaseAuth::GetIdTokenAsync(bool forceRefresh) {
    // Forcing a refresh changes only the recorded text; the token depends on the user id alone.
    _calls.push_back(forceRefresh ? "GetIdToken forced" : "GetIdToken");
    auto script = Take(FakeAuthCall::GetIdToken);
    co_await Run(std::move(script));
    if (!_current) {
        throw FirebaseAuthException::FromCode("NO_SIGNED_IN_USER");
    }
    co_return IdTokenFor(_current->UserId);
}

// Takes effect at once, without a script or a wait, and counts even when nobody is signed in.
void FakeFirebaseAuth::SignOut() {
    _calls.push_back("SignOut");
    ++_signOutCount;
    _current.reset();
}

} // namespace sdk
