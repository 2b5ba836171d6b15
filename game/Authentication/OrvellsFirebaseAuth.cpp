/*
 * Carries each sign-in from the chosen provider to the point where the player's data is loaded,
 * and reports the outcome as a result and as events. Guest, Google, Apple and Facebook sign-ins
 * share SignInWithProvider, while the email sign-in makes its own service call; both paths end in
 * CompleteSignIn. That method runs the post-authentication initialisers before success is
 * announced, so listeners to the success event find the initialisers finished. Creating an account
 * and resending the verification mail use a short-lived session that is closed again without
 * events.
 */
#include "game/Authentication/OrvellsFirebaseAuth.h"

#include "engine/async/Combinators.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "sdk/firebase/FirebaseAuthException.h"

namespace game {
namespace {

// Copies the view into an owned string, because the sign-in events carry std::string.
std::string NameOf(OrvellsAuthEvents value) {
    return std::string(ToName(value));
}

} // namespace

OrvellsFirebaseAuth::OrvellsFirebaseAuth(IFirebaseAppProvider& firebaseAppProvider,
                                         IGoogleSignInHandler& googleSignInHandler,
                                         IFacebookSignInHandler& facebookSignInHandler,
                                         IAppleSignInHandler& appleSignInHandler,
                                         IAnonymousSignInHandler& anonymousSignInHandler,
                                         std::vector<IInitializePostAuthentication*> postAuthInitializers)
    : _firebaseAppProvider(firebaseAppProvider), _googleSignInHandler(googleSignInHandler),
      _facebookSignInHandler(facebookSignInHandler), _appleSignInHandler(appleSignInHandler),
      _anonymousSignInHandler(anonymousSignInHandler),
      _postAuthInitializers(std::move(postAuthInitializers)) {}

// Only the pointer is kept here; nothing is resolved yet. The container must therefore stay alive
// until RunPostAuthInitializers has run for the first time.
void OrvellsFirebaseAuth::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
}

// Without a stored user there is nothing to load, so only the start-up event is raised. With one,
// the initialisers run first, and an exception from them leaves before either event is raised.
engine::Task<void> OrvellsFirebaseAuth::Initialize() {
    if (!Auth().CurrentUser()) {
        _startupAuthAttemptedEvent.Raise(this);
        co_return;
    }
    std::string restoredName;
    co_await OnAuthenticationSuccess(restoredName);
    // OnAuthenticationSuccess has already raised this event through RaiseSignInSucceeded, so
    // listeners must tolerate receiving it more than once.
    _startupAuthAttemptedEvent.Raise(this);
}

// Can already be true while the initialisers are still running, so it does not tell whether the
// player's data is loaded; SignInSuccessEvent does.
bool OrvellsFirebaseAuth::IsAuthenticated() const {
    return Auth().CurrentUser().has_value();
}

// An exception from an initialiser reaches the caller: CompleteSignIn turns it into a Failure,
// while Initialize lets it through.
engine::Task<void> OrvellsFirebaseAuth::RunPostAuthInitializers() {
    // The first run after Inject replaces the constructor's list with the container's bindings.
    // Clearing the pointer makes later sign-ins reuse that list, and it happens after ResolveAll
    // so that an exception there leaves the container available for the next attempt.
    if (_container) {
        _postAuthInitializers = _container->ResolveAll<IInitializePostAuthentication>();
        _container = nullptr;
    }
    // The tasks are collected and awaited together, so initialisers must not rely on an earlier
    // one in the list having finished.
    std::vector<engine::Task<void>> tasks;
    tasks.reserve(_postAuthInitializers.size());
    for (IInitializePostAuthentication* initializer : _postAuthInitializers) {
        tasks.push_back(initializer->Initialize());
    }
    co_await engine::WhenAll(std::move(tasks));
}

void OrvellsFirebaseAuth::RaiseSignInSucceeded(const std::string& name) {
    _startupAuthAttemptedEvent.Raise(this);
    _signInSuccessEvent.Raise(this, name);
}

engine::Task<void> OrvellsFirebaseAuth::OnAuthenticationSuccess(std::string name) {
    co_await RunPostAuthInitializers();
    RaiseSignInSucceeded(name);
}

// The optional holds the failure, so std::nullopt means success. On failure this method has
// already signed out and raised SignInFailEvent, and callers must return the result without
// raising the event again.
engine::Task<std::optional<SignInResult>> OrvellsFirebaseAuth::CompleteSignIn(OrvellsAuthEvents successName,
                                                                              OrvellsAuthEvents failName) {
    std::exception_ptr failure;
    try {
        // The service already has its current user at this point, which is why a failure below has
        // to sign out.
        co_await RunPostAuthInitializers();
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: the session stays as it is
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Error("Loading the player's data after signing in failed; signing out again.");
        engine::Log::Exception(failure);
        // The sign-out comes before the event, so that a listener asking IsAuthenticated no longer
        // sees the rejected session.
        Auth().SignOut();
        _signInFailEvent.Raise(this, NameOf(failName));
        co_return SignInResult::Failure(DataLoadFailedMessage);
    }
    RaiseSignInSucceeded(NameOf(successName));
    co_return std::nullopt;
}

// The handler is taken by value so that the callable lives in the coroutine's frame while its task
// is pending; a reference to the caller's lambda would dangle. A Timeout result takes the same
// branch as a Failure, since only IsSuccess is tested.
engine::Task<SignInResult> OrvellsFirebaseAuth::SignInWithProvider(HandlerCall handler,
                                                                   OrvellsAuthEvents successName,
                                                                   OrvellsAuthEvents failName) {
    auto result = co_await handler(Auth());
    if (result.IsSuccess()) {
        // A data-loading failure replaces the provider's successful result.
        if (auto failure = co_await CompleteSignIn(successName, failName)) {
            co_return *failure;
        }
    } else {
        _signInFailEvent.Raise(this, NameOf(failName));
    }
    co_return result;
}

engine::Task<SignInResult> OrvellsFirebaseAuth::SignInAnonymous() {
    return SignInWithProvider(
        [this](sdk::IFirebaseAuth& auth) { return _anonymousSignInHandler.SignIn(auth); },
        OrvellsAuthEvents::GuestLoginSuccessful, OrvellsAuthEvents::GuestLoginFailed);
}

engine::Task<SignInResult> OrvellsFirebaseAuth::SignInWithGoogleAccount() {
    return SignInWithProvider([this](sdk::IFirebaseAuth& auth) { return _googleSignInHandler.SignIn(auth); },
                              OrvellsAuthEvents::GoogleLoginSuccessful, OrvellsAuthEvents::GoogleLoginFailed);
}

engine::Task<SignInResult> OrvellsFirebaseAuth::SignInWithAppleAccount() {
    return SignInWithProvider([this](sdk::IFirebaseAuth& auth) { return _appleSignInHandler.SignIn(auth); },
                              OrvellsAuthEvents::AppleLoginSuccessful, OrvellsAuthEvents::AppleLoginFailed);
}

engine::Task<SignInResult> OrvellsFirebaseAuth::SignInWithFacebookAccount() {
    return SignInWithProvider(
        [this](sdk::IFirebaseAuth& auth) { return _facebookSignInHandler.SignIn(auth); },
        OrvellsAuthEvents::FacebookLoginSuccessful, OrvellsAuthEvents::FacebookLoginFailed);
}

// Service errors become Failure results, whereas the end of the task scope is rethrown. The
// outcome is stored first and handled after the try block, so errors from CompleteSignIn are not
// caught by these handlers.
engine::Task<SignInResult> OrvellsFirebaseAuth::SignInWithEmail(std::string email, std::string password) {
    sdk::IFirebaseAuth& auth = Auth();
    std::optional<SignInResult> result;
    try {
        auto user = co_await auth.SignInWithEmailAndPasswordAsync(email, password);
        if (!user) {
            result = SignInResult::Failure("General failure");
        } else if (user->IsEmailVerified) {
            result = SignInResult::Success();
        } else {
            // The service accepts the password before the address is verified, so the session it
            // opened must be closed again.
            result = SignInResult::Failure("Email not verified");
            auth.SignOut();
        }
    } catch (const sdk::FirebaseAuthException& error) {
        result = SignInResult::Failure(error.what());
    } catch (const engine::TaskScopeEndedException&) {
        throw; // the scene ends; a sign-in the service itself cancelled is a failure like any other
    } catch (const std::exception& error) {
        result = SignInResult::Failure(engine::DescribeException(error));
    }
    if (result->IsSuccess()) {
        if (auto failure = co_await CompleteSignIn(OrvellsAuthEvents::EmailLoginSuccessful,
                                                   OrvellsAuthEvents::EmailLoginFailed)) {
            co_return *failure;
        }
    } else {
        _signInFailEvent.Raise(this, NameOf(OrvellsAuthEvents::EmailLoginFailed));
    }
    co_return *result;
}

// True means that the account exists and the mail was sent; false means that the service returned
// no user. If the mail fails, its exception is rethrown although the account was created, and
// ResendVerificationEmail can then be used.
engine::Task<bool> OrvellsFirebaseAuth::CreateUserAccount(std::string email, std::string password) {
    sdk::IFirebaseAuth& auth = Auth();
    auto user = co_await auth.CreateUserWithEmailAndPasswordAsync(email, password);
    if (!user) {
        co_return false;
    }
    std::exception_ptr mailFailure;
    try {
        co_await auth.SendEmailVerificationAsync();
    } catch (...) {
        mailFailure = std::current_exception();
    }
    // Firebase signs a newly created user in. The mail error is held back until after this call,
    // so the unverified session is closed on both paths.
    auth.SignOut();
    if (mailFailure) {
        std::rethrow_exception(mailFailure);
    }
    co_return true;
}

// Sending the mail needs a current user, hence the temporary sign-in. The result is false both
// when no user comes back and when the address is already verified, as no mail is sent in either
// case.
engine::Task<bool> OrvellsFirebaseAuth::ResendVerificationEmail(std::string email, std::string password) {
    sdk::IFirebaseAuth& auth = Auth();
    auto user = co_await auth.SignInWithEmailAndPasswordAsync(email, password);
    if (!user) {
        co_return false;
    }
    bool sent = false;
    std::exception_ptr mailFailure;
    if (!user->IsEmailVerified) {
        try {
            co_await auth.SendEmailVerificationAsync();
            sent = true;
        } catch (...) {
            mailFailure = std::current_exception();
        }
    }
    // Runs for verified users and after a failed mail too, so this method does not leave the
    // player signed in.
    auth.SignOut();
    if (mailFailure) {
        std::rethrow_exception(mailFailure);
    }
    co_return sent;
}

// std::nullopt means that nobody is signed in; a signed-in user without an address, such as a
// guest, gives an empty string.
std::optional<std::string> OrvellsFirebaseAuth::GetUserEmail() const {
    auto user = Auth().CurrentUser();
    if (!user) {
        return std::nullopt;
    }
    return user->Email.value_or(std::string());
}

std::optional<std::string> OrvellsFirebaseAuth::GetUserId() const {
    auto user = Auth().CurrentUser();
    if (!user) {
        return std::nullopt;
    }
    return user->UserId;
}

// An empty string means that nobody is signed in. The false argument does not force a refresh, so
// Firebase may answer with its cached token while that is still valid.
engine::Task<std::string> OrvellsFirebaseAuth::GetAuthToken() {
    sdk::IFirebaseAuth& auth = Auth();
    if (!auth.CurrentUser()) {
        co_return std::string();
    }
    co_return co_await auth.GetIdTokenAsync(false);
}

// The sign-out has happened by the time this returns, and the task is already complete. No event
// is raised.
engine::Task<void> OrvellsFirebaseAuth::SignOut() {
    Auth().SignOut();
    return engine::CompletedTask();
}

engine::Task<void> OrvellsFirebaseAuth::SendPasswordRecoveryEmail(std::string email) {
    return Auth().SendPasswordResetEmailAsync(std::move(email));
}

} // namespace game
