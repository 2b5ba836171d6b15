/*
 * Takes the typed address and password through one sign-in attempt and shows either the next
 * screen or a red error. SignInPressed drops presses while an attempt runs; SignIn checks the
 * address, awaits the facade and looks at the result. The two share the _signingIn flag, which is
 * cleared when the address is refused and again before a result is judged. The other buttons only
 * ask the view controller for another screen.
 */
#include "game/UI/UserAuthentication/UserEmailSignInView.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/text/WhiteSpace.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/UI/UserAuthentication/EmailAddressCheck.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"

#include <optional>

namespace game {

namespace {
// An unset or destroyed field reads as empty text; for the e-mail field the address test then
// refuses it.
std::string TextOf(const engine::scene::Handle<engine::ui::InputField>& field) {
    engine::ui::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}
} // namespace

void UserEmailSignInView::SetParts(engine::ui::InputField* emailField, engine::ui::InputField* passwordField,
                                   engine::ui::Label* errorLabel) {
    _emailField = emailField;
    _passwordField = passwordField;
    _errorLabel = errorLabel;
}

void UserEmailSignInView::Inject(engine::di::Injector& injector) {
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
    _userAuthenticationViewController = injector.Resolve<UserAuthenticationViewController>();
}

void UserEmailSignInView::OnEnable() {
    if (engine::ui::Label* label = _errorLabel.Get()) {
        label->SetText("");
    }
}

void UserEmailSignInView::BackPressed() {
    _userAuthenticationViewController->ShowDefaultScreen();
}

void UserEmailSignInView::SignUpPressed() {
    _userAuthenticationViewController->RequestedEmailSignUp();
}

void UserEmailSignInView::SignInPressed() {
    if (_signingIn) {
        return;
    }
    SignIn(this).Forget();
}

engine::Task<void> UserEmailSignInView::SignIn(engine::scene::Handle<UserEmailSignInView> self) {
    self->_signingIn = true;
    // Trimmed here as well because the address test trims only its own copy and returns a bool;
    // the facade gets this string.
    const std::string email = engine::Trim(TextOf(self->_emailField));
    if (!IsValidEmailAddress(email)) {
        self->ShowError(InvalidEmailText);
        self->_signingIn = false;
        co_return;
    }
    std::optional<SignInResult> result;
    try {
        result = co_await self->_firebaseAuth->SignInWithEmail(email, TextOf(self->_passwordField));
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: nothing to report
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    // The view may have been destroyed during the wait, so its members are off limits until this
    // test passes.
    if (!self) {
        co_return;
    }
    self->_signingIn = false;
    if (!result) {
        co_return; // only a failing post-authentication step throws; the facade has logged it
    }
    if (result->IsSuccess()) {
        self->_userAuthenticationViewController->AuthenticationSuccess();
        co_return;
    }
    self->ShowError(result->FailureReasonToDisplay().value_or(""));
}

// The colour tag is added here, so callers pass plain text.
void UserEmailSignInView::ShowError(const std::string& text) {
    if (engine::ui::Label* label = _errorLabel.Get()) {
        label->SetText("<color=red>" + text);
    }
}

} // namespace game
