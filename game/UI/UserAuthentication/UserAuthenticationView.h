#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Authentication/SignInResult.h"

namespace engine::ui {
class Label;
}

namespace game {

class IOrvellsFirebaseAuth;
class UserAuthenticationViewController;

// The sign-in choice: continue with Google, Facebook, Apple (never shown), as a guest, or by e-mail. While
// a sign-in is pending the overlay covers the buttons; a sign-in started anyway meanwhile runs on through
// the facade and its result is ignored. A success leads on; a failure shows its text.
class UserAuthenticationView : public engine::scene::Component {
public:
    static constexpr const char* UnexpectedFailureText = "Something unexpected happened, try again.";

    // Editor values; any may be left unset.
    void SetParts(engine::scene::GameObject* developerButton, engine::scene::GameObject* googleButton,
                  engine::scene::GameObject* appleButton, engine::scene::GameObject* facebookButton,
                  engine::ui::Label* errorLabel, engine::scene::GameObject* fade);

    // Bound to the buttons.
    void ContinueWithGoogle();
    void ContinueWithFacebook();
    void ContinueWithApple();
    void ContinueWithGuest();
    void ContinueWithEmail();

    bool IsSignInPending() const { return _pendingSignIn; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    static engine::Task<void> AwaitSignIn(engine::scene::Handle<UserAuthenticationView> self,
                                          engine::Task<SignInResult> signIn);
    void SetErrorText(const std::string& text);

    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    UserAuthenticationViewController* _userAuthenticationViewController = nullptr;
    engine::scene::Handle<engine::scene::GameObject> _developerButton;
    engine::scene::Handle<engine::scene::GameObject> _googleButton;
    engine::scene::Handle<engine::scene::GameObject> _appleButton;
    engine::scene::Handle<engine::scene::GameObject> _facebookButton;
    engine::scene::Handle<engine::ui::Label> _errorLabel;
    engine::scene::Handle<engine::scene::GameObject> _fade;
    bool _pendingSignIn = false;
};

} // namespace game
