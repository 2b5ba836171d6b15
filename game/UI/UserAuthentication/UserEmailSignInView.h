#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine::ui {
class InputField;
class Label;
} // namespace engine::ui

namespace game {

class IOrvellsFirebaseAuth;
class UserAuthenticationViewController;

// The e-mail sign-in: one attempt at a time; an address that fails the address test is refused before
// the facade is asked, and the address is sent trimmed (the password as typed). Errors show in red.
class UserEmailSignInView : public engine::scene::Component {
public:
    static constexpr const char* InvalidEmailText = "Provided email is not valid";

    // Editor values.
    void SetParts(engine::ui::InputField* emailField, engine::ui::InputField* passwordField,
                  engine::ui::Label* errorLabel);

    // Bound to the buttons.
    void BackPressed();
    void SignUpPressed();
    void SignInPressed();

    bool IsSigningIn() const { return _signingIn; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;

private:
    static engine::Task<void> SignIn(engine::scene::Handle<UserEmailSignInView> self);
    void ShowError(const std::string& text);

    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    UserAuthenticationViewController* _userAuthenticationViewController = nullptr;
    engine::scene::Handle<engine::ui::InputField> _emailField;
    engine::scene::Handle<engine::ui::InputField> _passwordField;
    engine::scene::Handle<engine::ui::Label> _errorLabel;
    bool _signingIn = false;
};

} // namespace game
