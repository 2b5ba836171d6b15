/*
 * Creates an e-mail account, or sends its verification mail again, through one shared attempt
 * routine. Both buttons pass through StartAttempt, which drops a press while an attempt runs;
 * RunAttempt then checks the fields, awaits the facade and shows the confirmation panel or an
 * error. _creatingAccount covers both kinds of attempt and is cleared by EndAttempt. A resend
 * reads the address and password from the input fields again, so they must keep their text after
 * the confirmation panel replaces the form.
 */
#include "game/UI/UserAuthentication/UserEmailSignUpView.h"

#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "engine/text/WhiteSpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/UI/UserAuthentication/EmailAddressCheck.h"
#include "game/UI/UserAuthentication/UserAuthenticationViewController.h"

#include <exception>

namespace game {

namespace {
std::string TextOf(const engine::scene::Handle<engine::ui::InputField>& field) {
    engine::ui::InputField* input = field.Get();
    return input ? input->GetText() : std::string();
}

void Clear(const engine::scene::Handle<engine::ui::InputField>& field) {
    if (engine::ui::InputField* input = field.Get()) {
        input->SetText("");
    }
}

void SetActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (engine::scene::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

// Rethrowing is the way to reach the exception inside the pointer, which must not be null. An
// exception not derived from std::exception has no message and gives empty text.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "";
    }
}
} // namespace

void UserEmailSignUpView::SetPanels(engine::scene::GameObject* createAccountPanel,
                                    engine::scene::GameObject* confirmationPanel) {
    _createAccountPanel = createAccountPanel;
    _confirmationPanel = confirmationPanel;
}

void UserEmailSignUpView::SetParts(engine::ui::InputField* emailField, engine::ui::InputField* passwordField,
                                   engine::ui::InputField* confirmPasswordField,
                                   engine::ui::Button* continueButton, engine::ui::Label* errorLabel,
                                   engine::ui::Label* confirmationLabel) {
    _emailField = emailField;
    _passwordField = passwordField;
    _confirmPasswordField = confirmPasswordField;
    _continueButton = continueButton;
    _errorLabel = errorLabel;
    _confirmationLabel = confirmationLabel;
}

void UserEmailSignUpView::Inject(engine::di::Injector& injector) {
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
    _userAuthenticationViewController = injector.Resolve<UserAuthenticationViewController>();
}

// Brings the form back to its first state, so a view enabled again does not show earlier input or
// a left-over confirmation panel.
void UserEmailSignUpView::OnEnable() {
    Clear(_emailField);
    Clear(_passwordField);
    Clear(_confirmPasswordField);
    if (engine::ui::Label* label = _errorLabel.Get()) {
        label->SetText("");
    }
    SetActive(_createAccountPanel, true);
    SetActive(_confirmationPanel, false);
}

void UserEmailSignUpView::CreateAccountButtonPressed() {
    StartAttempt(Attempt::CreateAccount);
}

void UserEmailSignUpView::ResendConfirmationButton() {
    StartAttempt(Attempt::ResendConfirmation);
}

// A resend pressed during a creation is dropped just like a second creation, as the flag does not
// tell them apart.
void UserEmailSignUpView::StartAttempt(Attempt attempt) {
    if (_creatingAccount) {
        return;
    }
    RunAttempt(this, attempt).Forget();
}

void UserEmailSignUpView::BackButtonPressed() {
    _userAuthenticationViewController->ShowDefaultScreen();
}

void UserEmailSignUpView::ContinueFromConfirmationPressed() {
    _userAuthenticationViewController->RequestedEmailSignIn();
}

// The tests run in the order address, length, match, so a short password that also differs from
// its confirmation is reported as short. The address test trims its input itself; the passwords
// are compared as typed.
std::string UserEmailSignUpView::CheckFields() const {
    const std::string password = TextOf(_passwordField);
    if (!IsValidEmailAddress(TextOf(_emailField))) {
        return InvalidEmailText;
    }
    // Counts code points, not bytes: "pässw" takes 6 bytes in UTF-8 but has 5 characters, so it is
    // refused as shorter than 6.
    if (engine::CountUtf8CodePoints(password) < static_cast<std::size_t>(MinimumPasswordLength)) {
        return ShortPasswordText;
    }
    if (TextOf(_confirmPasswordField) != password) {
        return PasswordMismatchText;
    }
    return "";
}

engine::Task<void> UserEmailSignUpView::RunAttempt(engine::scene::Handle<UserEmailSignUpView> self,
                                                   Attempt attempt) {
    self->_creatingAccount = true;
    if (engine::ui::Button* button = self->_continueButton.Get()) {
        button->SetEnabled(false);
    }
    if (const std::string refusal = self->CheckFields(); !refusal.empty()) {
        self->ShowError(refusal);
        self->EndAttempt();
        co_return;
    }
    // Copies taken before the wait: the confirmation later names the address that was sent, even
    // if the field is edited meanwhile.
    const std::string email = engine::Trim(TextOf(self->_emailField));
    const std::string password = TextOf(self->_passwordField);
    bool done = false;
    std::exception_ptr failure;
    try {
        if (attempt == Attempt::CreateAccount) {
            done = co_await self->_firebaseAuth->CreateUserAccount(email, password);
        } else {
            done = co_await self->_firebaseAuth->ResendVerificationEmail(email, password);
        }
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends: nothing to report
    } catch (...) {
        // Only stored here, because the view must be tested for existence before the error can be
        // shown.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Releases the flag and the button before the outcome is shown, so each of the outcomes below
    // leaves the view ready for another attempt.
    self->EndAttempt();
    if (failure) {
        self->ShowError(MessageOf(failure));
    } else if (done) {
        self->ShowConfirmation(email);
    } else if (attempt == Attempt::CreateAccount) {
        self->ShowError(CreationFailedText);
    }
    // A resend that sent nothing: the address is verified already, and the player goes on to sign in.
}

void UserEmailSignUpView::ShowConfirmation(const std::string& email) {
    SetActive(_createAccountPanel, false);
    SetActive(_confirmationPanel, true);
    if (engine::ui::Label* label = _confirmationLabel.Get()) {
        label->SetText("We've sent an email to " + email + " to confirm your email address.");
    }
}

// Undoes the two locks RunAttempt sets at its start: the flag, which blocks both kinds of attempt,
// and the disabled continue button.
void UserEmailSignUpView::EndAttempt() {
    _creatingAccount = false;
    if (engine::ui::Button* button = _continueButton.Get()) {
        button->SetEnabled(true);
    }
}

void UserEmailSignUpView::ShowError(const std::string& text) {
    if (engine::ui::Label* label = _errorLabel.Get()) {
        label->SetText("<color=red>" + text);
    }
}

} // namespace game
