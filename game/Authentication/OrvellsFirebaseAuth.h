#pragma once

#include "game/Authentication/IFirebaseAppProvider.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Authentication/OrvellsAuthEvents.h"
#include "game/Authentication/Wrappers/AnonymousSignIn/IAnonymousSignInHandler.h"
#include "game/Authentication/Wrappers/AppleSignIn/IAppleSignInHandler.h"
#include "game/Authentication/Wrappers/FacebookSignIn/IFacebookSignInHandler.h"
#include "game/Authentication/Wrappers/GoogleSignIn/IGoogleSignInHandler.h"
#include "game/GameKernel/IInitializePostAuthentication.h"

#include <functional>
#include <vector>

namespace engine::di {
class Container;
class Injector;
} // namespace engine::di

namespace game {

// The sign-in facade over the authentication service. It keeps no user state of its own: a user is
// signed in exactly when the service has a current user.
//
// After every successful sign-in (and at start-up with a stored sign-in) it runs every
// IInitializePostAuthentication together, then raises StartupAuthAttemptedEvent and SignInSuccessEvent.
// When that step fails after a sign-in made by the player, the player is signed out again and the sign-in
// ends as a Failure with DataLoadFailedMessage (and SignInFailEvent), so that nobody plays signed in without
// their data. At start-up the step's exception ends Initialize and the stored sign-in is kept for a retry.
class OrvellsFirebaseAuth final : public IOrvellsFirebaseAuth {
public:
    static constexpr const char* DataLoadFailedMessage =
        "Sign in failed: could not load your data, please try again!";

    OrvellsFirebaseAuth(IFirebaseAppProvider& firebaseAppProvider, IGoogleSignInHandler& googleSignInHandler,
                        IFacebookSignInHandler& facebookSignInHandler,
                        IAppleSignInHandler& appleSignInHandler,
                        IAnonymousSignInHandler& anonymousSignInHandler,
                        std::vector<IInitializePostAuthentication*> postAuthInitializers = {});

    // The container's injection. The post-authentication initialisers are every bound
    // IInitializePostAuthentication, in binding order, taken from the container when the step first runs:
    // they use the facade themselves, and may be made before it.
    void Inject(engine::di::Injector& injector);

    engine::Task<void> Initialize() override;
    bool IsAuthenticated() const override;
    engine::Task<bool> CreateUserAccount(std::string email, std::string password) override;
    engine::Task<bool> ResendVerificationEmail(std::string email, std::string password) override;
    engine::Task<SignInResult> SignInWithEmail(std::string email, std::string password) override;
    engine::Task<SignInResult> SignInAnonymous() override;
    engine::Task<SignInResult> SignInWithGoogleAccount() override;
    engine::Task<SignInResult> SignInWithAppleAccount() override;
    engine::Task<SignInResult> SignInWithFacebookAccount() override;
    std::optional<std::string> GetUserEmail() const override;
    std::optional<std::string> GetUserId() const override;
    engine::Task<std::string> GetAuthToken() override;
    engine::Task<void> SignOut() override;

    engine::Event<std::string>& SignInSuccessEvent() override { return _signInSuccessEvent; }
    engine::Event<std::string>& SignInFailEvent() override { return _signInFailEvent; }
    engine::Event<engine::EmptyArgs>& StartupAuthAttemptedEvent() override {
        return _startupAuthAttemptedEvent;
    }

    // Sends the service's password-reset mail to the address; a refusal faults the task.
    engine::Task<void> SendPasswordRecoveryEmail(std::string email);

private:
    using HandlerCall = std::function<engine::Task<SignInResult>(sdk::IFirebaseAuth&)>;

    sdk::IFirebaseAuth& Auth() const { return _firebaseAppProvider.GetFirebaseApp(); }
    engine::Task<void> RunPostAuthInitializers();
    void RaiseSignInSucceeded(const std::string& name);
    engine::Task<void> OnAuthenticationSuccess(std::string name);
    // The post-authentication step of a sign-in made by the player: a Failure when it did not succeed.
    engine::Task<std::optional<SignInResult>> CompleteSignIn(OrvellsAuthEvents successName,
                                                             OrvellsAuthEvents failName);
    engine::Task<SignInResult> SignInWithProvider(HandlerCall handler, OrvellsAuthEvents successName,
                                                  OrvellsAuthEvents failName);

    IFirebaseAppProvider& _firebaseAppProvider;
    IGoogleSignInHandler& _googleSignInHandler;
    IFacebookSignInHandler& _facebookSignInHandler;
    IAppleSignInHandler& _appleSignInHandler;
    IAnonymousSignInHandler& _anonymousSignInHandler;
    std::vector<IInitializePostAuthentication*> _postAuthInitializers;
    engine::di::Container* _container = nullptr;
    engine::Event<std::string> _signInSuccessEvent;
    engine::Event<std::string> _signInFailEvent;
    engine::Event<engine::EmptyArgs> _startupAuthAttemptedEvent;
};

} // namespace game
