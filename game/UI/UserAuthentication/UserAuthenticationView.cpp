/*
 * Runs the sign-in chosen by button and turns its outcome into navigation or an error text. Each
 * provider button makes the facade call first and hands the task to AwaitSignIn, which lets one
 * attempt at a time own the overlay, the error label and the pending flag. E-mail takes another
 * path: it only asks the view controller for the next screen. Injection has to come before a
 * button press, because both injected pointers are used unchecked.
 */
#include "game/UI/UserAuthentication/UserAuthenticationView.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"
#include "game/Utils/CodeStatics.h"

#include <optional>

namespace game {

namespace {
// Does nothing for an unset or destroyed object, which lets the parts be left unset.
void SetActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (engine::scene::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}
} // namespace

void UserAuthenticationView::SetParts(engine::scene::GameObject* developerButton,
                                      engine::scene::GameObject* googleButton,
                                      engine::scene::GameObject* appleButton,
                                      engine::scene::GameObject* facebookButton,
                                      engine::ui::Label* errorLabel, engine::scene::GameObject* fade) {
    _developerButton = developerButton;
    _googleButton = googleButton;
    _appleButton = appleButton;
    _facebookButton = facebookButton;
    _errorLabel = errorLabel;
    _fade = fade;
}

void UserAuthenticationView::Inject(engine::di::Injector& injector) {
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
    _userAuthenticationViewController = injector.Resolve<UserAuthenticationViewController>();
}

void UserAuthenticationView::OnEnable() {
    SetActive(_fade, false);
    SetErrorText("");
    SetActive(_developerButton, CodeStatics::IsDebugVersion);
    SetActive(_appleButton, false);
    SetActive(_googleButton, true);
    SetActive(_facebookButton, true);
}

void UserAuthenticationView::ContinueWithGoogle() {
    AwaitSignIn(this, _firebaseAuth->SignInWithGoogleAccount()).Forget();
}

void UserAuthenticationView::ContinueWithFacebook() {
    AwaitSignIn(this, _firebaseAuth->SignInWithFacebookAccount()).Forget();
}

void UserAuthenticationView::ContinueWithApple() {
    AwaitSignIn(this, _firebaseAuth->SignInWithAppleAccount()).Forget();
}

void UserAuthenticationView::ContinueWithGuest() {
    AwaitSignIn(this, _firebaseAuth->SignInAnonymous()).Forget();
}

void UserAuthenticationView::ContinueWithEmail() {
    _userAuthenticationViewController->RequestedEmailSignIn();
}

// Static, with a handle instead of this, because the view can be destroyed while the sign-in is
// awaited.
engine::Task<void> UserAuthenticationView::AwaitSignIn(engine::scene::Handle<UserAuthenticationView> self,
                                                       engine::Task<SignInResult> signIn) {
    // The caller has already made the facade call, so a second task is let go here, not prevented,
    // and the first attempt's state stays untouched.
    if (self->_pendingSignIn) {
        signIn.Forget();
        co_return;
    }
    SetActive(self->_fade, true);
    self->SetErrorText("");
    self->_pendingSignIn = true;
    std::optional<SignInResult> result;
    try {
        result = co_await signIn;
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: nothing to report
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    // The handle is tested again after the wait, before the first use of the view's members.
    if (!self) {
        co_return;
    }
    SetActive(self->_fade, false);
    self->_pendingSignIn = false;
    if (result && result->IsSuccess()) {
        self->_userAuthenticationViewController->AuthenticationSuccess();
        co_return;
    }
    // Three cases end in the general text: a thrown error, which left result empty, a failure
    // without a reason, and one with an empty reason.
    const std::optional<std::string> reason = result ? result->FailureReasonToDisplay() : std::nullopt;
    self->SetErrorText(reason && !reason->empty() ? *reason : std::string(UnexpectedFailureText));
}

void UserAuthenticationView::SetErrorText(const std::string& text) {
    if (engine::ui::Label* label = _errorLabel.Get()) {
        label->SetText(text);
    }
}

} // namespace game
