#pragma once

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* SignInSelectViewTemplateName = "SignInSelectView";
inline constexpr const char* EmailSignInViewTemplateName = "EmailSignInView";
inline constexpr const char* EmailSignUpViewTemplateName = "EmailSignUpView";
inline constexpr const char* UserNameSelectionViewTemplateName = "UserNameSelectionView";

// Registers the root views of the sign-in screens:
// - "SignInSelectView" (SignInSelect): the buttons "GoogleButton", "FacebookButton", "AppleButton",
//   "GuestButton" and "EmailButton", the label "Error" and the overlay "Fade" shown while a sign-in is
//   pending;
// - "EmailSignInView" (EmailSignIn): the fields "EmailField" and "PasswordField", the buttons
//   "SignInButton", "SignUpButton" and "EmailSignInBackButton", the label "Error";
// - "EmailSignUpView" (EmailSignUp): the panel "CreateAccountPanel" with the fields "NewEmailField",
//   "NewPasswordField" and "ConfirmPasswordField" and the buttons "CreateAccountButton" and
//   "EmailSignUpBackButton"; the panel "ConfirmationPanel" with the label "ConfirmationText" and the
//   buttons "ContinueToSignInButton" and "ResendConfirmationButton"; the label "Error";
// the e-mail views' fields and buttons sit in "Layout/Form", centred and lifted above the on-screen
// keyboard while a field is edited;
// - "UserNameSelectionView" (UserNameSelection): the field "NameField" and the button "ConfirmButton".
void RegisterUserAuthenticationTemplates(engine::scene::TemplateRegistry& registry);

} // namespace scene
