#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine::ui {
class Button;
class InputField;
class Label;
} // namespace engine::ui

namespace game {

class IOrvellsFirebaseAuth;
class UserAuthenticationViewController;

// The e-mail sign-up: checks the fields, creates the account, then shows the confirmation panel, from
// which the verification mail can be sent again; the player signs in once the address is verified. One
// attempt (creation or resend) at a time; the address is sent trimmed, the password as typed. Errors
// show in red.
class UserEmailSignUpView : public engine::scene::Component {
public:
    static constexpr const char* InvalidEmailText = "Email is not valid.";
    static constexpr const char* ShortPasswordText = "Password is not long enough.";
    static constexpr const char* PasswordMismatchText = "Passwords do not match.";
    static constexpr const char* CreationFailedText = "Something unexpected happened. Try again in a bit.";
    static constexpr int MinimumPasswordLength = 6;

    // Editor values.
    void SetPanels(engine::scene::GameObject* createAccountPanel,
                   engine::scene::GameObject* confirmationPanel);
    void SetParts(engine::ui::InputField* emailField, engine::ui::InputField* passwordField,
                  engine::ui::InputField* confirmPasswordField, engine::ui::Button* continueButton,
                  engine::ui::Label* errorLabel, engine::ui::Label* confirmationLabel);

    // Bound to the buttons.
    void CreateAccountButtonPressed();
    // Sends the verification mail again for the fields' account (signs in and out through the facade).
    void ResendConfirmationButton();
    void BackButtonPressed();
    void ContinueFromConfirmationPressed();

    bool IsCreatingAccount() const { return _creatingAccount; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    enum class Attempt { CreateAccount, ResendConfirmation };

    void StartAttempt(Attempt attempt);
    static engine::Task<void> RunAttempt(engine::scene::Handle<UserEmailSignUpView> self, Attempt attempt);
    void ShowConfirmation(const std::string& email);
    // The first field check that fails, or "".
    std::string CheckFields() const;
    void EndAttempt();
    void ShowError(const std::string& text);

    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    UserAuthenticationViewController* _userAuthenticationViewController = nullptr;
    engine::scene::Handle<engine::scene::GameObject> _createAccountPanel;
    engine::scene::Handle<engine::scene::GameObject> _confirmationPanel;
    engine::scene::Handle<engine::ui::InputField> _emailField;
    engine::scene::Handle<engine::ui::InputField> _passwordField;
    engine::scene::Handle<engine::ui::InputField> _confirmPasswordField;
    engine::scene::Handle<engine::ui::Button> _continueButton;
    engine::scene::Handle<engine::ui::Label> _errorLabel;
    engine::scene::Handle<engine::ui::Label> _confirmationLabel;
    bool _creatingAccount = false;
};

} // namespace game
