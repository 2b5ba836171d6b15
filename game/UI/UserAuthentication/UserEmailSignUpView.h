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

// The e-mail sign-up: checks the fields, creates the account (one attempt at a time), then shows the
// confirmation panel; the player signs in once the address is verified. Errors show in red.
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
    void BackButtonPressed();
    void ContinueFromConfirmationPressed();

    bool IsCreatingAccount() const { return _creatingAccount; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    static engine::Task<void> CreateAccount(engine::scene::Handle<UserEmailSignUpView> self);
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
